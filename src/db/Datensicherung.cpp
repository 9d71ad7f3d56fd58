// Backup of the local database file: naming, copying, pruning.
#include "Datensicherung.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "core/ZeitUtils.h"
#include "db/Arbeitsanzeige.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "sql/RecordSet.h"
#include "db/Unversehrtheit.h"
#include "db/Voreinstellungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Datensicherung {

namespace {

// Seconds that must have passed since the last backup, indexed by interval setting 1 to 3. Index 0
// is never read, because IstFaellig handles 0 itself.
constexpr double Intervalle[] = {0, 86400, 604800, 2592000};

QString Lese(const QString &feld, int nummer = 1)
{
    QString wert;
    if (GlobaleDaten::VorEin)
        GlobaleDaten::VorEin->LadeFeld(feld, nummer, wert);
    return wert;
}

double JetztSekunden()
{
    // Whole seconds only, the same form SichereUndRaeume stores as LetztDatensicherung.
    return std::floor(ZeitUtils::Sekunden1904(QDateTime::currentDateTime()));
}

// A copy is good when SQLite reads it whole.
bool KopieGueltig(const QString &pfad, qint64 groesse)
{
    // The size check catches a short copy cheaply before the full read.
    return QFileInfo(pfad).size() == groesse && Unversehrtheit::DateiUnversehrt(pfad);
}

bool KopiereGeprueft(const QString &quelle, const QString &ziel)
{
    // The copy is written under a ".part" name first, so a failed copy never takes the target's
    // name. Any leftover part is removed beforehand, because QFile::copy does not overwrite.
    const QString teil = ziel + u".part"_s;
    QFile::remove(teil);
    const qint64 groesse = QFileInfo(quelle).size();
    bool ok = QFile::copy(quelle, teil) && KopieGueltig(teil, groesse);
    if (ok) {
        // Replaces a copy made in the same minute only now that the new one is good.
        QFile::remove(ziel);
        // QFile::rename does not overwrite either, hence the removal just before.
        ok = QFile::rename(teil, ziel);
    }
    if (!ok)
        QFile::remove(teil);
    return ok;
}

Ergebnis SichereUndRaeume(const QString &ordner, const QString &dateiName, bool raeumen, Arbeitsanzeige &anzeige)
{
    // The new copy's path is also passed to pruning so that it is never deleted itself.
    const QString ziel = QDir(ordner).filePath(GetZielname(dateiName));
    const Ergebnis e = SichereDatei(ziel, anzeige);
    if (e != Ergebnis::Gesichert)
        return e;
    // Only the configured folder is pruned; a folder chosen in the dialog is not.
    if (raeumen)
        LoeschAltSicherungen(dateiName, ordner, LeseEinstellungen().maxBackup, ziel);
    // Recorded only after a successful copy, so a failed backup stays due.
    if (GlobaleDaten::VorEin)
        GlobaleDaten::VorEin->SpeichereFeld(u"LetztDatensicherung"_s, 1, QString::number(qint64(JetztSekunden())));
    return e;
}

} // namespace

QString ResBackupTitel()
{
    return Lokalisiert("Datensicherung.ResBackupTitel", u"Backup"_s);
}

QString ResBackupPrompt()
{
    return Lokalisiert("Datensicherung.ResBackupPrompt", u"Please choose the folder for the backup."_s);
}

QString OrdnerFehlt()
{
    return u"Der Backup-Ordner wurde nicht gefunden.\r\rBitte überprüfen Sie in den Voreinstellungen die "
           "Einstellung des Backup-Ordners."_s;
}

QString Hinweis()
{
    return u"Daten werden gesichert..."_s;
}

QString ResSicherungFehler()
{
    return Lokalisiert("Datensicherung.ResSicherungFehler",
                       u"The backup copy could not be written. No backup was made."_s);
}

QString ResKeineVerbindung()
{
    return Lokalisiert("Datensicherung.ResKeineVerbindung",
                       u"After the backup the database could not be opened again. ^P will quit now."_s);
}

Einstellungen LeseEinstellungen()
{
    Einstellungen e;
    bool zahl = false;
    // A value that is not a number leaves the default interval untouched.
    const int intervall = Lese(u"Datensicherung"_s).toInt(&zahl);
    if (zahl)
        e.intervall = intervall;
    e.letzte = Lese(u"LetztDatensicherung"_s).toDouble();
    e.ordnerAn = Lese(u"BackupOrdner"_s) == u"1";
    if (GlobaleDaten::VorEin)
        e.ordnerPfad = GlobaleDaten::VorEin->GetBackupOrdnerPfad();
    const int max = Lese(u"MaxBackup"_s).toInt(&zahl);
    // A missing or non-numeric MaxBackup keeps 10; a number below 1 becomes 1.
    e.maxBackup = zahl ? std::max(1, max) : 10;
    return e;
}

QString Basis(const QString &dateiName)
{
    // Everything before the first dot: "a.b.rsd" gives "a".
    return dateiName.section(u'.', 0, 0);
}

QString GetZielname(const QString &dateiName, const QDateTime &zeit)
{
    // The base, a dash, ten digits of time, then ".rsd".
    return Basis(dateiName) + u'-' + zeit.toString(u"yyMMddHHmm"_s) + u".rsd"_s;
}

bool IsDBDatei(const QString &basis, const QString &eintrag)
{
    if (!eintrag.startsWith(basis, Qt::CaseInsensitive))
        return false;
    QString name = eintrag;
    if (name.endsWith(u".rsd"_s, Qt::CaseInsensitive) || name.endsWith(u".vdb"_s, Qt::CaseInsensitive))
        name.chop(4);
    // After dropping ".rsd" or ".vdb", the name must be the base plus 11 characters, with the last
    // ten being digits. For base "Sammlung" (8) that makes 19. The character between base and
    // digits is not checked.
    if (name.size() != basis.size() + 11)
        return false;
    const QString ziffern = name.right(10);
    return std::all_of(ziffern.begin(), ziffern.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QStringList LoeschAltSicherungen(const QString &dateiName, const QString &ordner, int behalten,
                                 const QString &neueKopie)
{
    const QString basis = Basis(dateiName);
    const QString neu = QFileInfo(neueKopie).absoluteFilePath();
    QStringList alte;
    for (const QFileInfo &f : QDir(ordner).entryInfoList(QDir::Files)) {
        if (IsDBDatei(basis, f.fileName()) && f.absoluteFilePath() != neu)
            alte << f.absoluteFilePath();
    }
    // Names sharing one base sort by their ten-digit stamp, so the oldest come first.
    alte.sort();
    // The new copy counts as one of those kept.
    const qsizetype zuviel = alte.size() - (std::max(1, behalten) - 1);
    QStringList geloescht;
    for (qsizetype i = 0; i < zuviel; ++i) {
        if (QFile::remove(alte[i]))
            geloescht << alte[i];
    }
    return geloescht;
}

bool IstFaellig(int intervall, double letzte, double jetzt)
{
    // Setting 0 makes a backup due every time; values outside 0 to 3 never make one due. With
    // setting 1, a last backup at 1000 and now at 90000, 89000 > 86400 means it is due.
    if (intervall == 0)
        return true;
    if (intervall < 1 || intervall > 3)
        return false;
    return jetzt - letzte > Intervalle[intervall];
}

Ergebnis SichereDatei(const QString &ziel, Arbeitsanzeige &anzeige)
{
    const QString pfad = GlobaleDaten::DatenbankPfad;
    anzeige.Start(Hinweis(), 0);
    if (GlobaleDaten::Datenbank) {
        // The open connection is committed and closed first so the file on disk is complete when
        // copied.
        GlobaleDaten::Datenbank->commit();
        GlobaleDaten::Datenbank->close();
    }
    const bool kopiert = KopiereGeprueft(pfad, ziel);
    auto neu = Connection::createLocal(pfad);
    const bool verbunden = neu->connect();
    // If reconnecting fails, no database is open at all; this case is reported before a failed
    // copy.
    GlobaleDaten::Datenbank = verbunden ? std::move(neu) : nullptr;
    anzeige.Ende();
    if (!verbunden) {
        Debug::SchreibeDebug(u"Backup: the database could not be opened again"_s);
        anzeige.Meldung(StringUtils::ErsetzeText(ResKeineVerbindung()));
        return Ergebnis::OhneDatenbank;
    }
    if (!kopiert) {
        Debug::SchreibeDebug(u"Backup failed: "_s + ziel);
        anzeige.Meldung(ResSicherungFehler());
        return Ergebnis::Fehlgeschlagen;
    }
    return Ergebnis::Gesichert;
}

Ergebnis Datensicherung(Arbeitsanzeige &anzeige)
{
    // Server databases, and a local kind without a path, are not backed up here.
    if (GlobaleDaten::DatenbankTyp > DbKind::Local || GlobaleDaten::DatenbankPfad.isEmpty())
        return Ergebnis::NichtLokal;
    const QString dateiName = QFileInfo(GlobaleDaten::DatenbankPfad).fileName();
    const Einstellungen e = LeseEinstellungen();
    if (e.ordnerAn) {
        if (!e.ordnerPfad.isEmpty() && QFileInfo(e.ordnerPfad).isDir())
            return SichereUndRaeume(e.ordnerPfad, dateiName, true, anzeige);
        // After this message the user is asked for a folder instead, and that run skips pruning.
        anzeige.Meldung(OrdnerFehlt());
    }
    const QString ordner = anzeige.WaehleOrdner(ResBackupTitel(), ResBackupPrompt());
    if (ordner.isEmpty())
        return Ergebnis::Abgebrochen;
    return SichereUndRaeume(ordner, dateiName, false, anzeige);
}

Ergebnis AutoDatensicherung(Arbeitsanzeige &anzeige)
{
    const Einstellungen e = LeseEinstellungen();
    if (!IstFaellig(e.intervall, e.letzte, JetztSekunden()))
        return Ergebnis::NichtFaellig;
    return Datensicherung(anzeige);
}

} // namespace Datensicherung
