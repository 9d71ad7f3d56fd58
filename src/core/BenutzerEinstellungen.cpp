#include "BenutzerEinstellungen.h"

#include "Debug.h"
#include "GlobaleDaten.h"

#include <QDir>
#include <QHash>
#include <QSettings>

namespace BenutzerEinstellungen {

namespace {

const QString Gruppe = QStringLiteral("Benutzer/");

QHash<QString, QString> &Laufwerte()
{
    static QHash<QString, QString> werte;
    return werte;
}

} // namespace

QString Datei()
{
    if (GlobaleDaten::PrefOrdner.isEmpty())
        return {};
    return QDir(GlobaleDaten::PrefOrdner).filePath(QStringLiteral("Mac-Quil.conf"));
}

std::optional<QString> Lese(const QString &key)
{
    const QString datei = Datei();
    if (datei.isEmpty()) {
        const auto it = Laufwerte().constFind(key);
        return it == Laufwerte().cend() ? std::nullopt : std::optional<QString>(*it);
    }
    const QSettings einstellungen(datei, QSettings::IniFormat);
    const QVariant wert = einstellungen.value(Gruppe + key);
    return wert.isValid() ? std::optional<QString>(wert.toString()) : std::nullopt;
}

bool Schreibe(const QString &key, const QString &wert)
{
    const QString datei = Datei();
    if (datei.isEmpty()) {
        Laufwerte().insert(key, wert);
        return true;
    }
    QSettings einstellungen(datei, QSettings::IniFormat);
    einstellungen.setValue(Gruppe + key, wert);
    einstellungen.sync();
    if (einstellungen.status() != QSettings::NoError) {
        Debug::SchreibeDebug(QStringLiteral("Cannot write ") + datei);
        return false;
    }
    return true;
}

void VergissLaufwerte()
{
    Laufwerte().clear();
}

} // namespace BenutzerEinstellungen
