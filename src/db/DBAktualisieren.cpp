// Opening check of a local file, version and schema rows, ID counter of a database.
#include "DBAktualisieren.h"

#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "core/ZeitUtils.h"
#include "sql/Connection.h"
#include "db/DBAktualisierenSchritte.h"
#include "db/DBError.h"
#include "sql/RecordSet.h"
#include "db/Schema.h"
#include "db/Unversehrtheit.h"

#include <QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace DBAktualisieren {

namespace {

// A settings value counts only when exactly one row holds it.
enum class Lesung { Fehlt, Eindeutig, Mehrdeutig, Fehler };

struct Gelesen {
    Lesung lesung;
    QString wert;
};

Gelesen LeseWert(Connection &db, const QString &sql)
{
    const std::unique_ptr<RecordSet> rs = db.select(sql);
    if (!rs)
        return {Lesung::Fehler, {}};
    if (rs->recordCount() == 0)
        return {Lesung::Fehlt, {}};
    if (rs->recordCount() > 1)
        return {Lesung::Mehrdeutig, {}};
    return {Lesung::Eindeutig, rs->text(QStringLiteral("Wert"))};
}

// Deletes the row (Feld, 1) and inserts it with the value; errors are logged.
bool ErsetzeZeile(Connection &db, const QString &feld, const QString &wert)
{
    db.execute(QStringLiteral("Delete from Voreinstellung where Feld = ? and Nummer = 1"), {feld});
    bool fehler = Debug::DBErrorDebug(&db);
    db.execute(QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES (?, ?, ?)"), {feld, 1, wert});
    fehler = Debug::DBErrorDebug(&db) || fehler;
    return !fehler;
}

struct Version {
    int major = 0;
    int minor = 0;
};

// "4.10.2" -> 4, 10; a part that is no number counts as 0.
Version LeseVersion(const QString &text)
{
    const QStringList teile = text.trimmed().split(u'.');
    return {teile.value(0).toInt(), teile.value(1).toInt()};
}

bool IstUnveraenderlich(const QString &pfad)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    const bool gelesen = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return gelesen && (flags & FS_IMMUTABLE_FL);
}

// Never guess an old schema: a database whose layout is not current and
// whose schema row cannot be read would have every step run over it. A
// schema above ours is a newer version's, which we must not set back.
Pruefung PruefeSchema(Connection &db)
{
    const std::optional<int> gespeichert = GetDBSchema(db);
    if (gespeichert && *gespeichert > Schema::AktuellesSchema)
        return {ResFehlerNeuer()};
    return {WirksamesSchema(db) ? QString() : ResSchemaUnlesbar()};
}

constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;

// A file whose last session did not end cleanly, that is shorter than its
// header says, that is about to be migrated or that is small enough to read
// at once is read whole first: a damaged one is refused before anything is
// written to it. A larger one is left to the background check when the
// caller can wait for it. A copy that was interrupted is refused too.
Pruefung PruefeUnversehrt(Connection &db, const QString &pfad, bool hintergrund)
{
    const std::optional<int> schema = WirksamesSchema(db);
    const bool verdacht = Unversehrtheit::SitzungOffen(db) || Unversehrtheit::DateiGekuerzt(pfad) || !schema
        || *schema < Schema::AktuellesSchema;
    Pruefung spaeter;
    if (verdacht || !hintergrund || QFileInfo(pfad).size() <= Unversehrtheit::PruefGrenze()) {
        QString befund;
        if (!Unversehrtheit::QuickCheck(db, &befund))
            return {StringUtils::ErsetzeText(Unversehrtheit::ResBeschaedigt(), pfad, befund), true};
    } else {
        spaeter.spaeterPruefen = true;
    }
    if (Unversehrtheit::KopieUnterbrochen(db))
        return {StringUtils::ErsetzeText(Unversehrtheit::ResKopieUnterbrochen(), pfad), true};
    return spaeter;
}

} // namespace

QString ResSchreibGeschuetzt()
{
    return StringUtils::ErsetzeText(Lokalisiert("DBAktualisieren.ResSchreibGeschuetzt",
                                   QStringLiteral("The database is write protected.\n\n^P cannot use it therefore. "
                                                  "Please remove the write protection and start ^P again.")));
}

QString ResSchreibGesperrt()
{
    return StringUtils::ErsetzeText(Lokalisiert("DBAktualisieren.ResSchreibGesperrt",
                                   QStringLiteral("The database is locked.\n\n^P cannot use it therefore. "
                                                  "Please remove the write protection and start ^P again.")));
}

QString ResFehlerNeuer()
{
    return StringUtils::ErsetzeText(Lokalisiert(
        "DBAktualisieren.ResFehlerNeuer",
        QStringLiteral("Die Datenbank wurde zuletzt mit einer neueren Version von ^P benutzt.\n\nSie kann mit "
                       "dieser Version nicht bearbeitet werden. ^P wird deshalb sofort beendet.")));
}

QString ResBackupAusgewaehlt()
{
    return StringUtils::ErsetzeText(Lokalisiert("DBAktualisieren.ResBackupAusgew\xC3\xA4hlt",
                                   QStringLiteral("You selected a backup file of ^P.\n\nPlease select a valid "
                                                  "database file or remove the date (Format: -YYMMDDHHMM) from "
                                                  "the file.")));
}

QString ResSchemaUnlesbar()
{
    return StringUtils::ErsetzeText(Lokalisiert("DBAktualisieren.ResSchemaUnlesbar",
                                   QStringLiteral("The schema number of the database cannot be read.\n\n^P cannot "
                                                  "bring it up to date therefore and leaves it unchanged.")));
}

QString ResMigrationFehlgeschlagen(int schritt, int schema, const QString &fehler)
{
    return StringUtils::ErsetzeText(Lokalisiert("DBAktualisieren.ResMigrationFehlgeschlagen",
                                                QStringLiteral("The database could not be brought up to date: step "
                                                               "^1 failed (^3).\n\n^P has left the database at "
                                                               "schema ^2, as it was before that step, and cannot "
                                                               "use it therefore.")),
                                    QString::number(schritt), QString::number(schema))
        .replace(QLatin1StringView("^3"), fehler); // last, so nothing in the database's text is replaced
}

Dateirechte EchteDateirechte()
{
    return {[](const QString &pfad) {
                const QFileInfo datei(pfad);
                return datei.isWritable() && QFileInfo(datei.absolutePath()).isWritable();
            },
            IstUnveraenderlich};
}

bool IstNeuer(const QString &programmVersion, const QString &gespeicherteVersion)
{
    const Version v = LeseVersion(programmVersion);
    const Version d = LeseVersion(gespeicherteVersion);
    return d.major != v.major ? d.major > v.major : d.minor > v.minor;
}

Pruefung TesteNeuer(const QString &programmVersion, const QString &gespeicherteVersion)
{
    return {IstNeuer(programmVersion, gespeicherteVersion) ? ResFehlerNeuer() : QString()};
}

Pruefung TesteBackup(const QString &pfad)
{
    const QFileInfo datei(pfad);
    const QString name = datei.fileName();
    const qsizetype strich = name.indexOf(u'-');
    if (strich < 0)
        return {};
    const bool backup = name.mid(strich + 1, 6) == datei.lastModified().toString(QStringLiteral("yyMMdd"));
    return {backup ? ResBackupAusgewaehlt() : QString()};
}

Pruefung PruefeDatenbank(Connection &db, const QString &programmVersion)
{
    if (Unversehrtheit::KopieUnterbrochen(db))
        return {StringUtils::ErsetzeText(Unversehrtheit::ResKopieUnterbrochen(),
                                         db.kind() <= DbKind::Local ? db.path() : db.serverSettings().database),
                true};
    const Pruefung p = TesteNeuer(programmVersion, GetDBVersion(db));
    return p.ok() ? PruefeSchema(db) : p;
}

Pruefung Versionspruefung(const QString &pfad, const QString &programmVersion, const Dateirechte &rechte,
                          bool hintergrund)
{
    // A missing file is no database at all: the caller's connect fails and says so.
    if (pfad.isEmpty() || !QFileInfo::exists(pfad))
        return {};
    if (!rechte.schreibbar(pfad))
        return {rechte.gesperrt(pfad) ? ResSchreibGesperrt() : ResSchreibGeschuetzt()};
    if (rechte.gesperrt(pfad))
        return {ResSchreibGesperrt()};

    // The tests see the file as it was found, before anything writes to it.
    const std::unique_ptr<Connection> db = Connection::createLocal(pfad);
    const bool verbunden = db->connect();
    // Another program holding the file is the caller's to report.
    if (!verbunden && db->errorCode() != SqliteBusy && db->errorCode() != SqliteLocked)
        return {StringUtils::ErsetzeText(Unversehrtheit::ResKeineSammlung(), pfad, db->errorMessage()), true};
    if (verbunden) {
        const Pruefung unversehrt = PruefeUnversehrt(*db, pfad, hintergrund);
        Pruefung p = unversehrt;
        if (p.ok())
            p = TesteNeuer(programmVersion, GetDBVersion(*db));
        if (p.ok())
            p = TesteBackup(pfad);
        if (p.ok())
            p = PruefeSchema(*db);
        // Unread yet: nothing is written before the check has passed.
        if (!p.ok() || unversehrt.spaeterPruefen) {
            db->close();
            return p.ok() ? unversehrt : p;
        }
    }
    const Pruefung migration = AktualisiereDBFile(pfad, programmVersion);
    if (!migration.ok()) {
        if (verbunden)
            db->close();
        return migration;
    }
    if (verbunden) {
        SetDBVersion(*db, programmVersion);
        SetDBSchema(*db);
        Unversehrtheit::MarkiereSitzung(*db, true);
        db->commit();
        db->close();
    }
    return {};
}

Pruefung Freigeben(Connection &db, const QString &programmVersion)
{
    Pruefung p;
    if (!Unversehrtheit::SchreibSperre(db, false)) {
        p.meldung = db.errorMessage();
        return p;
    }
    // The schema is current (else the file was read at opening): this stamps.
    AktualisiereDB(db, DbKind::CubeSql, programmVersion, &p.meldung);
    Unversehrtheit::MarkiereSitzung(db, true);
    db.commit();
    return p;
}

Pruefung AktualisiereDBFile(const QString &pfad, const QString &programmVersion)
{
    if (!QFileInfo(pfad).isWritable())
        return {};
    const std::unique_ptr<Connection> db = Connection::createLocal(pfad);
    if (!db->connect())
        return {};
    // Only the last step distinguishes PostgreSQL; a file acts like any non-server kind.
    Pruefung p;
    AktualisiereDB(*db, DbKind::CubeSql, programmVersion, &p.meldung);
    db->commit();
    db->close();
    return p;
}

bool AktualisiereDB(Connection &db, int kind, const QString &programmVersion, QString *meldung)
{
    const Pruefung p = PruefeDatenbank(db, programmVersion);
    if (!p.ok()) {
        if (meldung)
            *meldung = p.meldung;
        return false;
    }
    const Migrationsergebnis ergebnis = FuehreSchritteAus(db, kind, *WirksamesSchema(db));
    if (!ergebnis.ok) {
        if (meldung)
            *meldung = ResMigrationFehlgeschlagen(ergebnis.fehlerSchritt, ergebnis.schema, ergebnis.fehlerMeldung);
        return false;
    }
    SetDBSchema(db);
    SetDBVersion(db, programmVersion);
    return true;
}

QString GetDBVersion(Connection &db)
{
    const Gelesen g = LeseWert(db, QStringLiteral("select Wert from Voreinstellung where Feld = 'Version' and Nummer = 1"));
    return g.lesung == Lesung::Eindeutig ? g.wert : QStringLiteral("1.0");
}

bool SetDBVersion(Connection &db, const QString &version)
{
    if (IstNeuer(version, GetDBVersion(db)))
        return false;
    const bool ok = ErsetzeZeile(db, QStringLiteral("Version"), version);
    db.commit();
    return ok;
}

std::optional<int> GetDBSchema(Connection &db)
{
    const Gelesen g = LeseWert(db, QStringLiteral("select Wert from Voreinstellung where Feld = 'Schema' and Nummer = 1"));
    switch (g.lesung) {
    case Lesung::Fehlt:
        return 2;
    case Lesung::Eindeutig: {
        bool zahl = false;
        const double schema = g.wert.trimmed().toDouble(&zahl);
        if (zahl && schema >= 0 && schema <= 1e6)
            return int(schema);
        return std::nullopt;
    }
    case Lesung::Mehrdeutig:
    case Lesung::Fehler:
        break;
    }
    return std::nullopt;
}

std::optional<int> WirksamesSchema(Connection &db)
{
    if (Schema::HatAktuellesLayout(db))
        return Schema::AktuellesSchema;
    return GetDBSchema(db);
}

bool SchreibeDBSchema(Connection &db, int schema)
{
    return ErsetzeZeile(db, QStringLiteral("Schema"), QString::number(schema));
}

void SetDBSchema(Connection &db)
{
    SchreibeDBSchema(db);
    db.commit();
}

double LadeDBUniqueID(Connection &db)
{
    double zaehler = ZeitUtils::Sekunden1904(QDateTime::currentDateTime());
    const std::unique_ptr<RecordSet> rs =
        db.select(QStringLiteral("select * from Voreinstellung where (Feld = 'LastUniqueID')"));
    if (rs && rs->recordCount() == 1) {
        bool zahl = false;
        const double gespeichert = rs->text(QStringLiteral("Wert")).toDouble(&zahl);
        if (zahl && gespeichert > zaehler)
            zaehler = gespeichert;
    }
    return zaehler;
}

} // namespace DBAktualisieren
