// Copying tables between a local file and a server database.
#include "DatenbankKopie.h"

#include "core/Debug.h"
#include "core/DoEvents.h"
#include "core/Lokalisierung.h"
#include "db/BildSpeicher.h"
#include "sql/Connection.h"
#include "db/DBError.h"
#include "sql/RecordSet.h"
#include "sql/TransactionScope.h"
#include "sql/RecordSet.h"
#include "sql/TransactionScope.h"
#include "db/Unversehrtheit.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace DatenbankKopie {

namespace {

enum class Art { Text, Ganzzahl, Kommazahl, Datum, Wahrheit, Bild };

struct Spalte {
    QString name;
    Art art;
};

// Rows read from the source at once, so a collection of large pictures is
// never held whole in memory.
constexpr int Seite = 500;
// Parameters of one insert statement stay well below every kind's limit.
constexpr int MaxParameter = 20000;

Art ArtVon(const char *typ)
{
    const QString t = QString::fromLatin1(typ);
    auto ist = [&](const char *w) { return t.compare(QLatin1StringView(w), Qt::CaseInsensitive) == 0; };
    if (ist("Blob"))
        return Art::Bild;
    if (ist("Integer") || ist("SmallInt") || ist("Int64"))
        return Art::Ganzzahl;
    if (ist("Double"))
        return Art::Kommazahl;
    if (ist("Date"))
        return Art::Datum;
    if (ist("Boolean"))
        return Art::Wahrheit;
    return Art::Text;
}

bool IstPg(const Connection &db)
{
    return db.kind() == DbKind::PostgreSql;
}

// The schema's columns that the source has; a migrated file may lack some or
// hold more (ListenAusgabe.iPhone), which no target has.
QList<Spalte> SpaltenPlan(Connection &quelle, const Schema::Tabelle &tabelle)
{
    QSet<QString> vorhanden;
    for (const ColumnInfo &c : quelle.columns(QString::fromLatin1(tabelle.name)))
        vorhanden.insert(c.name.toLower());
    QList<Spalte> plan;
    for (const Schema::Spalte &s : tabelle.spalten) {
        const QString name = QString::fromLatin1(s.name);
        if (vorhanden.contains(name.toLower()))
            plan.append({name, ArtVon(s.typ)});
    }
    return plan;
}

// The column as the select reads it. A server's picture column gives the
// object's bytes in the same select; a number that names no object makes
// lo_get fail, so the checked form, which reads such a number as none, is
// kept for a page that failed (testing every number costs a lookup each).
QString Ausdruck(const Connection &quelle, const QString &tabelle, const Spalte &s, bool geprueft)
{
    if (s.art != Art::Bild || !IstPg(quelle))
        return s.name;
    const QString c = tabelle + u'.' + s.name;
    if (geprueft)
        return u"CASE WHEN EXISTS (SELECT 1 FROM pg_largeobject_metadata m WHERE m.oid = "_s + c
            + u") THEN lo_get("_s + c + u") END"_s;
    return u"CASE WHEN "_s + c + u" <> 0 THEN lo_get("_s + c + u") END"_s;
}

// Reads the source page by page, so a collection of large pictures is never
// held whole in memory.
class Leser
{
public:
    Leser(Connection &quelle, const Schema::Tabelle &tabelle, const QList<Spalte> &plan)
        : m_quelle(quelle)
        , m_name(QString::fromLatin1(tabelle.name))
        , m_plan(plan)
    {
        if (!IstPg(quelle))
            m_schluessel = u"rowid"_s;
        else if (tabelle.hatId)
            m_schluessel = u"ID"_s;
        m_sql = select(false);
        if (const QString geprueft = select(true); geprueft != m_sql)
            m_sqlGeprueft = geprueft;
    }

    bool fertig() const { return m_fertig; }

    // The next page; nullptr when the select failed.
    std::unique_ptr<RecordSet> naechsteSeite()
    {
        std::unique_ptr<RecordSet> rs = lies();
        if (!rs && !m_sqlGeprueft.isEmpty()) {
            Debug::SchreibeDebug(u"Copy: a picture of "_s + m_name + u" names no object; reading with checks"_s);
            m_sql = std::exchange(m_sqlGeprueft, QString());
            rs = lies();
        }
        if (!rs || m_schluessel.isEmpty() || rs->recordCount() < Seite)
            m_fertig = true;
        if (rs && rs->recordCount() > 0 && !m_schluessel.isEmpty()) {
            for (; !rs->eof(); rs->moveNext())
                m_letzter = rs->value(0);
            rs->moveFirst();
        }
        return rs;
    }

private:
    QString select(bool geprueft) const
    {
        QStringList ausdruecke;
        for (const Spalte &s : m_plan)
            ausdruecke << Ausdruck(m_quelle, m_name, s, geprueft);
        const QString liste = ausdruecke.join(u", "_s);
        if (m_schluessel == u"rowid")
            return u"SELECT rowid, "_s + liste + u" FROM "_s + m_name;
        if (m_schluessel == u"ID")
            return u"SELECT ID AS mq_schluessel, "_s + liste + u" FROM "_s + m_name;
        return u"SELECT 0, "_s + liste + u" FROM "_s + m_name;
    }

    // SQLite by rowid, PostgreSQL by the primary key ID, page by page; a
    // PostgreSQL table without one is small and read whole.
    std::unique_ptr<RecordSet> lies()
    {
        if (m_schluessel.isEmpty())
            return m_quelle.select(m_sql);
        const QString ordnung = u" ORDER BY "_s + m_schluessel + u" LIMIT "_s + QString::number(Seite);
        return m_letzter.isValid()
            ? m_quelle.select(m_sql + u" WHERE "_s + m_schluessel + u" > ?"_s + ordnung, {m_letzter})
            : m_quelle.select(m_sql + ordnung);
    }

    Connection &m_quelle;
    QString m_name;
    QList<Spalte> m_plan;
    QString m_sql;
    QString m_sqlGeprueft; // the checked form while it is still to be tried
    QString m_schluessel;
    QVariant m_letzter;
    bool m_fertig = false;
};

// Picture bytes as a local file holds them: PNG. Other pictures are turned
// into PNG; bytes that do not decode are kept as they are, never lost.
QByteArray AlsPng(const QByteArray &daten)
{
    static const QByteArray signatur("\x89PNG\r\n\x1a\n", 8);
    if (daten.isEmpty() || daten.startsWith(signatur))
        return daten;
    const QImage bild = Hilfsroutinen::DekodiereBild(daten);
    const QByteArray png = bild.isNull() ? QByteArray() : Hilfsroutinen::KodiereBild(bild, "PNG");
    return png.isEmpty() ? daten : png;
}

QVariant Wert(const RecordSet &rs, int index, Art art, bool zuLokal)
{
    const QVariant v = rs.value(index);
    if (v.isNull())
        return {};
    switch (art) {
    case Art::Text:
        return v.toString();
    case Art::Ganzzahl:
        return v.toLongLong();
    case Art::Kommazahl:
        return v.toDouble();
    case Art::Wahrheit:
        return rs.boolean(rs.fieldName(index));
    case Art::Datum: {
        const QDateTime d = rs.date(rs.fieldName(index));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case Art::Bild: {
        const QByteArray daten = v.toByteArray();
        if (daten.isEmpty())
            return {};
        return zuLokal ? AlsPng(daten) : daten;
    }
    }
    return {};
}

// Inserts rows in batches; a batch that fails is retried row by row, so
// every failing row is counted.
class Einfueger
{
public:
    Einfueger(Connection &ziel, const QString &tabelle, const QList<Spalte> &plan)
        : m_ziel(ziel)
    {
        QStringList namen;
        for (const Spalte &s : plan) {
            namen << s.name;
            m_platz << (s.art == Art::Bild && IstPg(ziel) ? u"lo_from_bytea(0, ?)"_s : u"?"_s);
        }
        m_kopf = u"INSERT INTO "_s + tabelle + u" ("_s + namen.join(u", "_s) + u") VALUES "_s;
        m_stapel = std::max(1, std::min(100, MaxParameter / std::max(1, int(plan.size()))));
        m_einzeln = ziel.prepare(m_kopf + zeilenPlatz(1));
        m_voll = m_stapel > 1 ? ziel.prepare(m_kopf + zeilenPlatz(m_stapel)) : nullptr;
    }

    void fuegeEin(QVariantList &&zeile)
    {
        m_puffer.append(std::move(zeile));
        if (m_puffer.size() >= m_stapel)
            leere();
    }

    void leere()
    {
        if (m_puffer.isEmpty())
            return;
        QVariantList alle;
        for (const QVariantList &z : std::as_const(m_puffer))
            alle += z;
        const bool ok = m_voll && m_puffer.size() == m_stapel
            ? m_voll->execute(alle)
            : m_ziel.execute(m_kopf + zeilenPlatz(int(m_puffer.size())), alle);
        if (ok) {
            m_eingefuegt += m_puffer.size();
        } else {
            for (const QVariantList &z : std::as_const(m_puffer)) {
                if (m_einzeln && m_einzeln->execute(z)) {
                    ++m_eingefuegt;
                } else {
                    ++m_fehler;
                    Debug::DBErrorDebug(&m_ziel);
                }
            }
        }
        m_puffer.clear();
    }

    qint64 eingefuegt() const { return m_eingefuegt; }
    qint64 fehler() const { return m_fehler; }

private:
    QString zeilenPlatz(int zeilen) const
    {
        const QString eine = u'(' + m_platz.join(u", "_s) + u')';
        QStringList alle;
        for (int i = 0; i < zeilen; ++i)
            alle << eine;
        return alle.join(u", "_s);
    }

    Connection &m_ziel;
    QString m_kopf;
    QStringList m_platz;
    int m_stapel = 1;
    std::unique_ptr<PreparedStatement> m_einzeln;
    std::unique_ptr<PreparedStatement> m_voll; // a whole batch, prepared once
    QList<QVariantList> m_puffer;
    qint64 m_eingefuegt = 0;
    qint64 m_fehler = 0;
};

bool ZeileFilter(const Connection &ziel, const Schema::Tabelle &tabelle, const QList<Spalte> &plan,
                 const QVariantList &zeile)
{
    // Empty settings are not uploaded to a server.
    if (ziel.kind() <= DbKind::Local || QLatin1StringView(tabelle.name) != "Voreinstellung"_L1)
        return true;
    for (int i = 0; i < plan.size(); ++i) {
        if (plan[i].name == u"Wert")
            return !zeile[i].toString().isEmpty();
    }
    return true;
}

} // namespace

Ergebnis KopiereTabelle(Connection &quelle, Connection &ziel, const Schema::Tabelle &tabelle)
{
    Ergebnis e;
    const QString name = QString::fromLatin1(tabelle.name);
    const QList<Spalte> plan = SpaltenPlan(quelle, tabelle);
    const bool zuLokal = !IstPg(ziel);
    TransactionScope scope(&ziel);
    ziel.execute(u"DELETE FROM "_s + name);
    if (scope.check() || plan.isEmpty()) {
        e.fehlerTabelle = name;
        return e;
    }
    Einfueger einfueger(ziel, name, plan);
    Leser leser(quelle, tabelle, plan);
    while (!leser.fertig()) {
        const std::unique_ptr<RecordSet> seite = leser.naechsteSeite();
        if (!seite) {
            Debug::DBErrorDebug(&quelle);
            e.fehlerTabelle = name;
            break;
        }
        for (; !seite->eof(); seite->moveNext()) {
            QVariantList zeile;
            zeile.reserve(plan.size());
            for (int i = 0; i < plan.size(); ++i)
                zeile.append(Wert(*seite, i + 1, plan[i].art, zuLokal));
            if (ZeileFilter(ziel, tabelle, plan, zeile))
                einfueger.fuegeEin(std::move(zeile));
            DoEvents();
        }
    }
    einfueger.leere();
    e.zeilen = einfueger.eingefuegt();
    e.fehler = einfueger.fehler();
    if (!e.ok()) {
        e.fehlerTabelle = name;
        scope.setFailed();
    }
    if (!scope.end() && e.fehlerTabelle.isEmpty())
        e.fehlerTabelle = name;
    if (e.ok())
        e.tabellen = 1;
    return e;
}

namespace {

bool SetzeKopieMarke(Connection &ziel, bool setzen)
{
    const QString marke = QString::fromUtf16(Unversehrtheit::KopieMarke);
    ziel.execute(u"DELETE FROM Voreinstellung WHERE Feld = ?"_s, {marke});
    if (setzen)
        ziel.execute(u"INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES (?, 1, ?)"_s, {marke, u"1"_s});
    return !Debug::DBErrorDebug(&ziel);
}

Ergebnis KopiereTabellen(Connection &quelle, Connection &ziel)
{
    Ergebnis gesamt;
    const QStringList vorhanden = quelle.tableNames();
    for (const Schema::Tabelle &t : Schema::Tabellen()) {
        if (!vorhanden.contains(QString::fromLatin1(t.name), Qt::CaseInsensitive))
            continue;
        const Ergebnis e = KopiereTabelle(quelle, ziel, t);
        gesamt.tabellen += e.tabellen;
        gesamt.zeilen += e.zeilen;
        gesamt.fehler += e.fehler;
        if (!e.ok()) {
            gesamt.fehlerTabelle = e.fehlerTabelle;
            Debug::SchreibeDebug(u"Copy stopped at table "_s + e.fehlerTabelle + u": "_s
                                 + QString::number(e.fehler) + u" rows failed"_s);
            break;
        }
    }
    return gesamt;
}

} // namespace

Ergebnis KopiereAlle(Connection &quelle, Connection &ziel)
{
    // The mark stands, committed, while the copy runs; the copy removes it
    // in its own transaction, so a copy cut short by a crash or a kill leaves
    // it and the database is refused at opening, never taken for a collection.
    if (!SetzeKopieMarke(ziel, true) || !ziel.commit()) {
        ziel.rollback();
        return {0, 0, 0, u"Voreinstellung"_s};
    }
    Ergebnis gesamt;
    {
        TransactionScope scope(&ziel);
        gesamt = KopiereTabellen(quelle, ziel);
        if (!gesamt.ok())
            scope.setFailed();
        else if (!SetzeKopieMarke(ziel, false))
            scope.setFailed();
        if (!scope.end() && gesamt.fehlerTabelle.isEmpty())
            gesamt.fehlerTabelle = u"Voreinstellung"_s;
    }
    if (!gesamt.ok()) {
        // Nothing of the copy stands: the database is as it was before, without the mark.
        gesamt.tabellen = 0;
        gesamt.zeilen = 0;
        if (SetzeKopieMarke(ziel, false))
            ziel.commit();
    }
    return gesamt;
}

} // namespace DatenbankKopie
