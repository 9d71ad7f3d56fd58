// The record-ID counter: loading, storing, drawing, and the serial-number proposal.
#include "UniqueID.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "core/ZeitUtils.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "db/Schema.h"
#include "db/Voreinstellungen.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Hilfsroutinen {

namespace {

const QString Schluessel = u"LastUniqueID"_s;
// The advisory lock that guards the first insert of the counter row on PostgreSQL.
constexpr qint64 ZaehlerSperre = 0x4d51'4944; // "MQID"

double SekundenJetzt()
{
    return std::floor(ZeitUtils::Sekunden1904(QDateTime::currentDateTime()));
}

QString AlsText(double zaehler)
{
    return QString::number(qint64(zaehler));
}

// A stored counter counts only as 1 to 15 digits (exact as a double); any
// other text ("inf", "1e300", "-5") counts as 0.
double GespeicherterZaehler(const QString &text)
{
    const bool ziffern = !text.isEmpty() && text.size() <= 15
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return ziffern ? text.toDouble() : 0;
}

// The collection whose largest ID is still to be raised into the counter.
// Finding it reads the IDs of every table, a fifth of a second with 100,000
// models: loading leaves it to the first ID drawn, so start-up doesn't wait.
const Connection *g_groessteIdOffen = nullptr;

void HoleGroessteIdNach()
{
    Connection *db = GlobaleDaten::Datenbank.get();
    const bool offen = g_groessteIdOffen && db == g_groessteIdOffen && db->isConnected();
    g_groessteIdOffen = nullptr;
    if (offen)
        GlobaleDaten::LastUniqueID = std::max(GlobaleDaten::LastUniqueID, GroessteNumerischeID(*db));
}

bool IstServer(const Connection *db)
{
    return db && db->kind() > DbKind::Local;
}

// The second connection of a server kind, kept for the run and opened anew
// when the open database changes.
struct ZweiteVerbindung {
    std::unique_ptr<Connection> db;
    QString schluessel;
};

ZweiteVerbindung &Zweite()
{
    static ZweiteVerbindung zweite;
    return zweite;
}

QString VerbindungsSchluessel(const Connection &db)
{
    const ServerSettings &s = db.serverSettings();
    return QString::number(db.kind()) + u'|' + db.path() + u'|' + s.host + u'|' + QString::number(s.port) + u'|'
        + s.database + u'|' + s.user;
}

Connection *ZaehlerVerbindung(const Connection &haupt)
{
    ZweiteVerbindung &zweite = Zweite();
    const QString schluessel = VerbindungsSchluessel(haupt);
    if (zweite.db && zweite.schluessel == schluessel && zweite.db->isConnected())
        return zweite.db.get();
    if (haupt.kind() == DbKind::PostgreSql)
        zweite.db = Connection::createPostgres(haupt.serverSettings());
    else if (!haupt.path().isEmpty())
        zweite.db = Connection::createCubeSqlStandIn(haupt.path());
    else
        zweite.db = Connection::createCubeSql(haupt.serverSettings());
    zweite.schluessel = schluessel;
    if (!zweite.db->connect()) {
        Debug::SchreibeDebug(u"GetUniqueID: no second connection: "_s + zweite.db->errorMessage());
        zweite.db.reset();
        return nullptr;
    }
    zweite.db->setBusyTimeout(10000);
    return zweite.db.get();
}

QString ErhoeheSql(const Connection &db)
{
    if (db.kind() == DbKind::PostgreSql)
        return u"UPDATE Voreinstellung SET Wert = CAST(GREATEST(CASE WHEN Wert ~ '^[0-9]{1,15}$' "
               "THEN CAST(Wert AS bigint) ELSE 0 END, CAST(? AS bigint)) + ? AS varchar) "
               "WHERE Feld = 'LastUniqueID' AND Nummer = 1 RETURNING Wert"_s;
    return u"UPDATE Voreinstellung SET Wert = CAST(max(CASE WHEN length(Wert) BETWEEN 1 AND 15 "
           "AND Wert NOT GLOB '*[^0-9]*' THEN CAST(Wert AS INTEGER) ELSE 0 END, ?) + ? AS TEXT) "
           "WHERE Feld = 'LastUniqueID' AND Nummer = 1 RETURNING Wert"_s;
}

// Raises the stored counter to at least mindestens, adds schritt, and returns
// the new stored value; 0 when the statement failed or found no row.
double ErhoeheGespeichert(Connection &db, double mindestens, int schritt)
{
    const std::unique_ptr<RecordSet> rs = db.select(ErhoeheSql(db), {qint64(mindestens), schritt});
    double wert = 0;
    for (; rs && !rs->eof(); rs->moveNext())
        wert = std::max(wert, rs->value(0).toString().toDouble());
    db.commit();
    return wert;
}

// The counter row does not exist yet: insert it, guarded so that two
// desktops starting at once make one row.
double LegeZaehlerAn(Connection &db, double mindestens, int schritt)
{
    const bool pg = db.kind() == DbKind::PostgreSql;
    if (pg)
        db.select(u"SELECT pg_advisory_lock(?)"_s, {ZaehlerSperre});
    double wert = ErhoeheGespeichert(db, mindestens, schritt);
    if (wert == 0) {
        wert = mindestens + schritt;
        db.execute(u"INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES (?, 1, ?)"_s, {Schluessel, AlsText(wert)});
        if (db.error() || !db.commit())
            wert = 0;
    }
    if (pg)
        db.select(u"SELECT pg_advisory_unlock(?)"_s, {ZaehlerSperre});
    return wert;
}

// The atomic step of the server kinds; false when the database could not be reached.
bool ZieheAmServer(const Connection &haupt, int schritt)
{
    Connection *db = ZaehlerVerbindung(haupt);
    if (!db)
        return false;
    const double wert = ZieheAtomar(*db, std::max(GlobaleDaten::LastUniqueID, SekundenJetzt()), schritt);
    if (wert == 0) {
        Debug::SchreibeDebug(u"GetUniqueID: "_s + db->errorMessage());
        db->rollback();
        return false;
    }
    GlobaleDaten::LastUniqueID = std::max(GlobaleDaten::LastUniqueID, wert);
    return true;
}

QString NumerischeMaxSql(const Connection &db, const char *tabelle)
{
    const QString name = QString::fromLatin1(tabelle);
    if (db.kind() == DbKind::PostgreSql)
        return u"SELECT max(CAST(ID AS bigint)) FROM "_s + name + u" WHERE ID ~ '^[0-9]{1,15}$'"_s;
    return u"SELECT max(CAST(ID AS INTEGER)) FROM "_s + name
        + u" WHERE length(ID) BETWEEN 1 AND 15 AND ID NOT GLOB '*[^0-9]*'"_s;
}

} // namespace

double ZieheAtomar(Connection &db, double mindestens, int schritt)
{
    const double wert = ErhoeheGespeichert(db, mindestens, schritt);
    if (wert == 0 && !db.error())
        return LegeZaehlerAn(db, mindestens, schritt);
    return wert;
}

double GroessteNumerischeID(Connection &db)
{
    double groesste = 0;
    const QStringList vorhanden = db.tableNames();
    for (const Schema::Tabelle &t : Schema::Tabellen()) {
        if (!t.hatId || !vorhanden.contains(QString::fromLatin1(t.name), Qt::CaseInsensitive))
            continue;
        const std::unique_ptr<RecordSet> rs = db.select(NumerischeMaxSql(db, t.name));
        if (rs && !rs->eof())
            groesste = std::max(groesste, rs->value(0).toDouble());
    }
    return groesste;
}

void LadeUniqueID()
{
    double zaehler = std::max(GlobaleDaten::LastUniqueID, SekundenJetzt());
    if (GlobaleDaten::VorEin) {
        QString gespeichert;
        if (GlobaleDaten::VorEin->LadeFeld(Schluessel, 1, gespeichert))
            zaehler = std::max(zaehler, GespeicherterZaehler(gespeichert.trimmed()));
    }
    GlobaleDaten::LastUniqueID = zaehler;
    g_groessteIdOffen = GlobaleDaten::Datenbank.get();
}

void SpeichereUniqueID()
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (IstServer(db)) {
        ZieheAmServer(*db, 0);
        return;
    }
    if (!GlobaleDaten::VorEin)
        return;
    // A counter never loaded in this run (a start that failed early) must not
    // lower the stored one.
    QString gespeichert;
    if (GlobaleDaten::VorEin->LadeFeld(Schluessel, 1, gespeichert))
        GlobaleDaten::LastUniqueID = std::max(GlobaleDaten::LastUniqueID, GespeicherterZaehler(gespeichert.trimmed()));
    GlobaleDaten::VorEin->SpeichereFeld(Schluessel, 1, AlsText(GlobaleDaten::LastUniqueID));
}

QString GetUniqueID()
{
    HoleGroessteIdNach();
    const Connection *db = GlobaleDaten::Datenbank.get();
    if (IstServer(db) && ZieheAmServer(*db, 1))
        return AlsText(GlobaleDaten::LastUniqueID);
    // The local kind, or a server that cannot be reached.
    return GetUniqueIDLokal();
}

QStringList GetUniqueIDs(int anzahl)
{
    QStringList ids;
    HoleGroessteIdNach();
    const Connection *db = GlobaleDaten::Datenbank.get();
    if (anzahl > 0 && IstServer(db) && ZieheAmServer(*db, anzahl)) {
        for (int i = anzahl - 1; i >= 0; --i)
            ids.append(AlsText(GlobaleDaten::LastUniqueID - i));
        return ids;
    }
    // One look at the clock for the block: the IDs count up from there.
    if (anzahl > 0)
        GlobaleDaten::LastUniqueID = std::max(GlobaleDaten::LastUniqueID, SekundenJetzt());
    for (int i = 0; i < anzahl; ++i)
        ids.append(AlsText(++GlobaleDaten::LastUniqueID));
    return ids;
}

QString GetUniqueIDLokal()
{
    HoleGroessteIdNach();
    GlobaleDaten::LastUniqueID = std::max(GlobaleDaten::LastUniqueID, SekundenJetzt()) + 1;
    return AlsText(GlobaleDaten::LastUniqueID);
}

void TrenneZaehlerVerbindung()
{
    Zweite() = {};
}

QString GetNaechstSerNr()
{
    QString an;
    if (!GlobaleDaten::VorEin || !GlobaleDaten::VorEin->LadeFeld(u"AutoSeriennummer"_s, 1, an) || an != u"1")
        return {};
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return {};
    qint64 groesste = 0;
    const std::unique_ptr<RecordSet> rs = db->select(u"SELECT SerienNummer FROM Modelle"_s);
    for (; rs && !rs->eof(); rs->moveNext())
        if (const auto wert = SerienNummerWert(rs->value(0).toString()))
            groesste = std::max(groesste, *wert);
    return QString::number(groesste + 1);
}

std::optional<qint64> SerienNummerWert(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18 || t.startsWith(u'+') || t.startsWith(u'-'))
        return std::nullopt;
    bool zahl = false;
    const qint64 wert = t.toLongLong(&zahl);
    return zahl ? std::optional<qint64>(wert) : std::nullopt;
}

} // namespace Hilfsroutinen
