#include "BenutzerEinstellungen.h"

#include "Debug.h"
#include "GlobaleDaten.h"
#include "Lokalisierung.h"
#include "StringUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>

namespace BenutzerEinstellungen {

namespace {

const QString Gruppe = QStringLiteral("Benutzer/");

// Values kept for this run while no preferences folder is chosen.
QHash<QString, QString> &Laufwerte()
{
    static QHash<QString, QString> werte;
    return werte;
}

// Values a file refused, kept for this run: file -> key -> value.
QHash<QString, QHash<QString, QString>> &Abgelehnt()
{
    static QHash<QString, QHash<QString, QString>> werte;
    return werte;
}

QSet<QString> &Gemeldet()
{
    static QSet<QString> dateien;
    return dateien;
}

Melder &AktuellerMelder()
{
    static Melder melder;
    return melder;
}

// Once per run and file: a user who saves ten settings hears it once.
void MeldeEinmal(const QString &datei, const QString &text)
{
    Debug::SchreibeDebug(text);
    if (Gemeldet().contains(datei))
        return;
    Gemeldet().insert(datei);
    if (AktuellerMelder())
        AktuellerMelder()(text);
}

// Renames the unreadable file to a name of its own beside it, with the time
// it was put aside; empty when it could not be renamed.
QString StelleBeiseite(const QString &datei)
{
    const QString stamm = datei + QDateTime::currentDateTime().toString(QStringLiteral(".yyyyMMdd-HHmmss"));
    for (int n = 1; n <= 20; ++n) {
        const QString ziel = n == 1 ? stamm : stamm + u'-' + QString::number(n);
        if (!QFile::exists(ziel) && QFile::rename(datei, ziel))
            return ziel;
    }
    return {};
}

// Whether Qt's reader takes the file as settings. Read from a copy of its
// own: QSettings keeps a file it has read and does not report it again.
bool AlsEinstellungenLesbar(const QString &datei)
{
    QFile original(datei);
    if (!original.exists() || !original.open(QIODevice::ReadOnly))
        return true; // nothing to keep; the write says whether it can go there
    QTemporaryFile kopie;
    if (!kopie.open() || kopie.write(original.readAll()) < 0 || !kopie.flush())
        return true;
    return QSettings(kopie.fileName(), QSettings::IniFormat).status() != QSettings::FormatError;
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
    const QHash<QString, QString> &lauf = datei.isEmpty() ? Laufwerte() : Abgelehnt()[datei];
    if (const auto it = lauf.constFind(key); it != lauf.cend())
        return *it;
    if (datei.isEmpty())
        return std::nullopt;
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
    // QSettings writes nothing back to a file it could not parse, or drops
    // what it could not read of it.
    if (!AlsEinstellungenLesbar(datei)) {
        if (const QString beiseite = StelleBeiseite(datei); !beiseite.isEmpty())
            MeldeEinmal(datei, StringUtils::ErsetzeText(ResBeiseite(), QDir::toNativeSeparators(datei),
                                                        QDir::toNativeSeparators(beiseite)));
    }
    QSettings einstellungen(datei, QSettings::IniFormat);
    einstellungen.setValue(Gruppe + key, wert);
    einstellungen.sync();
    if (einstellungen.status() != QSettings::NoError) {
        Abgelehnt()[datei].insert(key, wert);
        MeldeEinmal(datei, StringUtils::ErsetzeText(ResNichtGespeichert(), QDir::toNativeSeparators(datei)));
        return false;
    }
    Abgelehnt()[datei].remove(key);
    return true;
}

void SetzeMelder(Melder melder)
{
    AktuellerMelder() = std::move(melder);
}

QString ResBeiseite()
{
    return Lokalisiert("BenutzerEinstellungen.ResBeiseite",
                       QStringLiteral("Your settings file \"^1\" could not be read. It was kept as \"^2\", and a "
                                      "new one was started: the print-spooler and update settings you chose "
                                      "before need to be chosen again."));
}

QString ResNichtGespeichert()
{
    return Lokalisiert("BenutzerEinstellungen.ResNichtGespeichert",
                       QStringLiteral("Your settings cannot be stored in \"^1\": the file cannot be read or "
                                      "written. The print-spooler and update settings you change hold until "
                                      "^P quits."));
}

void VergissLaufwerte()
{
    Laufwerte().clear();
    Abgelehnt().clear();
    Gemeldet().clear();
}

} // namespace BenutzerEinstellungen
