#include "BenutzerEinstellungen.h"

#include "Debug.h"
#include "EigeneDatei.h"
#include "GlobaleDaten.h"
#include "Lokalisierung.h"
#include "StringUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>

#include <memory>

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

constexpr qint64 HoechstGroesse = 1024 * 1024;

// Keeps the unreadable file under a name of its own beside it, with the time
// it was put aside, and says so; false when it could not be renamed.
bool StelleBeiseite(const QString &datei)
{
    const QString stamm = datei + QDateTime::currentDateTime().toString(QStringLiteral(".yyyyMMdd-HHmmss"));
    for (int n = 1; n <= 20; ++n) {
        const QString ziel = n == 1 ? stamm : stamm + u'-' + QString::number(n);
        if (!QFile::exists(ziel) && QFile::rename(datei, ziel)) {
            MeldeEinmal(datei, StringUtils::ErsetzeText(ResBeiseite(), QDir::toNativeSeparators(datei),
                                                        QDir::toNativeSeparators(ziel)));
            return true;
        }
    }
    return false;
}

// A line beginning with "#" is a comment, as one beginning with ";" is.
QByteArray MitKommentaren(QByteArray inhalt)
{
    for (qsizetype anfang = 0; anfang < inhalt.size();) {
        qsizetype i = anfang;
        while (i < inhalt.size() && (inhalt[i] == ' ' || inhalt[i] == '\t'))
            ++i;
        if (i < inhalt.size() && inhalt[i] == '#')
            inhalt[i] = ';';
        const qsizetype ende = inhalt.indexOf('\n', anfang);
        anfang = ende < 0 ? inhalt.size() : ende + 1;
    }
    return inhalt;
}

// The settings of the bytes that were judged, as Qt reads them, from a
// private copy: what is read and what is written back are the same parse.
struct Stand {
    QString echterPfad;
    QTemporaryFile kopie;
    std::unique_ptr<QSettings> werte;
    bool beschaedigt = false;
};

std::unique_ptr<Stand> Parse(const QString &echterPfad, const QByteArray &inhalt)
{
    auto stand = std::make_unique<Stand>();
    stand->echterPfad = echterPfad;
    const QByteArray text = MitKommentaren(inhalt);
    if (!stand->kopie.open() || stand->kopie.write(text) != text.size() || !stand->kopie.flush())
        return nullptr;
    stand->werte = std::make_unique<QSettings>(stand->kopie.fileName(), QSettings::IniFormat);
    stand->werte->allKeys(); // Qt reads a group's lines only when a key is asked for
    stand->beschaedigt = stand->werte->status() == QSettings::FormatError;
    return stand;
}

// Judged at every use, so that a file mended while the program runs is used
// again. A file others can change (or replace, through a folder) names the
// programs printing runs and the server updates come from: it is not read.
// A file that cannot be read as settings is kept aside and a new one
// started. Nothing when the user's values cannot be used; said once.
std::unique_ptr<Stand> Lade(const QString &datei)
{
    EigeneDatei::Ergebnis ergebnis = EigeneDatei::Lies(datei, HoechstGroesse);
    if (ergebnis.urteil == EigeneDatei::Urteil::Gelesen) {
        std::unique_ptr<Stand> stand = Parse(ergebnis.echterPfad, ergebnis.inhalt);
        if (stand && !stand->beschaedigt)
            return stand;
        if (stand && StelleBeiseite(datei))
            ergebnis = EigeneDatei::Lies(datei, HoechstGroesse);
    }
    if (ergebnis.urteil == EigeneDatei::Urteil::Fehlt)
        return Parse(ergebnis.echterPfad, {});
    if (ergebnis.urteil == EigeneDatei::Urteil::NichtVertraut)
        MeldeEinmal(datei, StringUtils::ErsetzeText(ResNichtVertraut(),
                                                    QDir::toNativeSeparators(ergebnis.echterPfad)));
    else
        MeldeEinmal(datei, StringUtils::ErsetzeText(ResNichtLesbar(), QDir::toNativeSeparators(datei)));
    return nullptr;
}

// Replaces the judged file at once with the settings as changed: other keys
// and groups stay, its mode stays, and no reader sees half a file.
bool Ersetze(Stand &stand)
{
    stand.werte->sync();
    QFile geaendert(stand.kopie.fileName());
    if (stand.werte->status() != QSettings::NoError || !geaendert.open(QIODevice::ReadOnly))
        return false;
    QSaveFile ziel(stand.echterPfad);
    return ziel.open(QIODevice::WriteOnly) && ziel.write(geaendert.readAll()) >= 0 && ziel.commit();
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
    const std::unique_ptr<Stand> stand = datei.isEmpty() ? nullptr : Lade(datei);
    if (!stand)
        return std::nullopt;
    const QVariant wert = stand->werte->value(Gruppe + key);
    return wert.isValid() ? std::optional<QString>(wert.toString()) : std::nullopt;
}

bool Schreibe(const QString &key, const QString &wert)
{
    const QString datei = Datei();
    if (datei.isEmpty()) {
        Laufwerte().insert(key, wert);
        return true;
    }
    QLockFile sperre(datei + QStringLiteral(".lock")); // another run of the program writing at the same time
    sperre.tryLock(1000);
    const std::unique_ptr<Stand> stand = Lade(datei);
    if (!stand) {
        Abgelehnt()[datei].insert(key, wert); // nothing is written through it
        return false;
    }
    stand->werte->setValue(Gruppe + key, wert);
    if (!Ersetze(*stand))
        return NurFuerDiesenLauf(datei, key, wert);
    Abgelehnt()[datei].remove(key);
    return true;
}

bool Verwendbar()
{
    const QString datei = Datei();
    return datei.isEmpty() || Lade(datei);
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
