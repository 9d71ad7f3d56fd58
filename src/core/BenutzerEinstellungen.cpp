#include "BenutzerEinstellungen.h"

#include "Debug.h"
#include "GlobaleDaten.h"
#include "Lokalisierung.h"
#include "StringUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>

#include <unistd.h>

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

// Whether Qt's reader takes the whole file as settings. Read from a copy of
// its own: QSettings keeps a file it has read and does not report it again.
// Qt reads a group's lines only when a key is asked for, and a line it
// cannot read is otherwise reported after a write has dropped it.
bool AlsEinstellungenLesbar(const QString &datei)
{
    QFile original(datei);
    if (!original.exists() || !original.open(QIODevice::ReadOnly))
        return true; // nothing to keep; the write says whether it can go there
    QTemporaryFile kopie;
    if (!kopie.open() || kopie.write(original.readAll()) < 0 || !kopie.flush())
        return true;
    const QSettings gelesen(kopie.fileName(), QSettings::IniFormat);
    gelesen.allKeys(); // reads every group
    return gelesen.status() != QSettings::FormatError;
}

// The file the settings are really read from and written to: the one a
// symbolic link leads to, also when it does not exist yet.
QFileInfo Ziel(const QString &datei)
{
    QFileInfo ziel(datei);
    for (int n = 0; n < 32 && ziel.isSymLink(); ++n)
        ziel.setFile(ziel.symLinkTarget());
    return ziel;
}

// Only the user can change it: theirs, and not writable by others.
bool NurDesBenutzers(const QFileInfo &info)
{
    return info.ownerId() == ::geteuid() && !info.permissions().testFlag(QFileDevice::WriteOther);
}

enum class Zustand { Brauchbar, NichtLesbar, NichtVertraut };

// Judged at every use, so that a file mended while the program runs is used
// again. A file others can change (or replace, through its folder) names the
// programs printing runs and the server updates come from: it is not read.
Zustand Beurteile(const QString &datei)
{
    const QFileInfo ziel = Ziel(datei);
    const QFileInfo ordner(ziel.absolutePath());
    if ((ordner.exists() && !NurDesBenutzers(ordner)) || (ziel.exists() && !NurDesBenutzers(ziel)))
        return Zustand::NichtVertraut;
    if (ziel.isSymLink() || (ziel.exists() && (!ziel.isFile() || !ziel.isReadable())))
        return Zustand::NichtLesbar;
    return Zustand::Brauchbar;
}

// Whether the file's values can be used; says once when they cannot.
bool Brauchbar(const QString &datei)
{
    const Zustand zustand = Beurteile(datei);
    if (zustand == Zustand::NichtVertraut)
        MeldeEinmal(datei, StringUtils::ErsetzeText(ResNichtVertraut(),
                                                    QDir::toNativeSeparators(Ziel(datei).absoluteFilePath())));
    else if (zustand == Zustand::NichtLesbar)
        MeldeEinmal(datei, StringUtils::ErsetzeText(ResNichtLesbar(), QDir::toNativeSeparators(datei)));
    return zustand == Zustand::Brauchbar;
}

// Keeps the value for this run when the file cannot take it; says so once.
bool NurFuerDiesenLauf(const QString &datei, const QString &key, const QString &wert)
{
    Abgelehnt()[datei].insert(key, wert);
    MeldeEinmal(datei, StringUtils::ErsetzeText(ResNichtGespeichert(), QDir::toNativeSeparators(datei)));
    return false;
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
    if (datei.isEmpty() || !Brauchbar(datei))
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
    if (!Brauchbar(datei)) {
        Abgelehnt()[datei].insert(key, wert); // nothing is written through it
        return false;
    }
    // Judged before anything rewrites it: a rewrite drops what Qt cannot
    // read, so the damaged file is kept as it was.
    if (!AlsEinstellungenLesbar(datei)) {
        const QString beiseite = StelleBeiseite(datei);
        if (beiseite.isEmpty())
            return NurFuerDiesenLauf(datei, key, wert);
        MeldeEinmal(datei, StringUtils::ErsetzeText(ResBeiseite(), QDir::toNativeSeparators(datei),
                                                    QDir::toNativeSeparators(beiseite)));
    }
    QSettings einstellungen(datei, QSettings::IniFormat);
    einstellungen.setValue(Gruppe + key, wert);
    einstellungen.sync();
    // A format error is about what was read; the value was written all the same.
    if (einstellungen.status() == QSettings::AccessError)
        return NurFuerDiesenLauf(datei, key, wert);
    Abgelehnt()[datei].remove(key);
    return true;
}

bool Verwendbar()
{
    const QString datei = Datei();
    return datei.isEmpty() || Brauchbar(datei);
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

QString ResNichtLesbar()
{
    return Lokalisiert("BenutzerEinstellungen.ResNichtLesbar",
                       QStringLiteral("Your settings file \"^1\" cannot be read. Until it can, ^P uses its built-in "
                                      "print-spooler and update settings and checks for updates only when you "
                                      "ask; the settings you change hold until ^P quits."));
}

QString ResNichtVertraut()
{
    return Lokalisiert("BenutzerEinstellungen.ResNichtVertraut",
                       QStringLiteral("Your settings file \"^1\" is not used: it or its folder belongs to someone "
                                      "else or can be changed by other users of this computer. Until only you can "
                                      "change it, ^P uses its built-in print-spooler and update settings and "
                                      "checks for updates only when you ask; the settings you change hold until "
                                      "^P quits."));
}

void VergissLaufwerte()
{
    Laufwerte().clear();
    Abgelehnt().clear();
    Gemeldet().clear();
}

} // namespace BenutzerEinstellungen
