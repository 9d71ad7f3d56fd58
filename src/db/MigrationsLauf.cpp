/*
 * Carries out one schema migration run on one connection. Every schema step first checks whether
 * the table, column or index already exists. A column or table created in this run is recorded in
 * m_neu under a lower-case key, so fuelleNeue fills only those and leaves existing data untouched.
 * Record IDs come from the database's own counter, which is loaded in the constructor, advanced in
 * memory by neueId, and written back only when speichereZaehler is called. The catalogue steps
 * rebuild ListenAusgabe through ListenKatalog, using this run's IDs.
 */
#include "MigrationsLauf.h"

#include "sql/Connection.h"
#include "db/DBAktualisieren.h"
#include "db/DBError.h"
#include "db/ListenKatalog.h"
#include "sql/RecordSet.h"
#include "db/Schema.h"

using namespace Qt::StringLiterals;

MigrationsLauf::MigrationsLauf(Connection &db, int kind)
    : m_db(db)
    , m_kind(kind)
    , m_zaehler(DBAktualisieren::LadeDBUniqueID(db))
{
    // The no-date value uses 1 January 1715 with the current time to whole seconds; milliseconds
    // are dropped. Any year below 1716 counts as no date elsewhere.
    const QTime jetzt = QTime::currentTime();
    m_keinDatum = QDateTime(QDate(1715, 1, 1), QTime(jetzt.hour(), jetzt.minute(), jetzt.second()));
}

QString MigrationsLauf::schluessel(const QString &tabelle, const QString &spalte)
{
    // Keys are lower case, so istNeu matches regardless of case: "Modelle", "Preis" becomes
    // "modelle.preis".
    return spalte.isEmpty() ? tabelle.toLower() : tabelle.toLower() + u'.' + spalte.toLower();
}

bool MigrationsLauf::hatTabelle(const QString &name)
{
    return m_db.tableNames().contains(name, Qt::CaseInsensitive);
}

QStringList MigrationsLauf::spalten(const QString &tabelle)
{
    QStringList namen;
    for (const ColumnInfo &c : m_db.columns(tabelle))
        namen.append(c.name);
    return namen;
}

bool MigrationsLauf::hatSpalte(const QString &tabelle, const QString &spalte)
{
    return spalten(tabelle).contains(spalte, Qt::CaseInsensitive);
}

bool MigrationsLauf::tabelle(const QString &name, const QString &spalten, bool primaerschluessel)
{
    if (hatTabelle(name))
        return true;
    // Only the created table is recorded; one that already existed never counts as new.
    if (!ausfuehren(Schema::SetDBTyp(m_kind, u"Create Table "_s + name + u" ("_s + spalten + u')')))
        return false;
    m_neu.insert(schluessel(name));
    bool fehler = false;
    // The table stays recorded as new even when adding the primary key fails and false is
    // returned.
    if (primaerschluessel)
        Schema::AddPrimaryKey(m_db, m_kind, name, fehler);
    return !fehler;
}

bool MigrationsLauf::spalte(const QString &tabelle, const QString &name, const QString &typ)
{
    if (hatSpalte(tabelle, name))
        return true;
    // Only this statement and the create-table statement have their type words adapted to the
    // database kind; the index statement is sent as written.
    const QString sql = u"ALTER TABLE "_s + tabelle + u" ADD COLUMN "_s + name + u' ' + typ;
    if (!ausfuehren(Schema::SetDBTyp(m_kind, sql)))
        return false;
    m_neu.insert(schluessel(tabelle, name));
    return true;
}

bool MigrationsLauf::index(const QString &name, const QString &tabelle, const QString &spalten)
{
    if (m_db.indexNames(tabelle).contains(name, Qt::CaseInsensitive))
        return true;
    return ausfuehren(u"Create Index "_s + name + u" on "_s + tabelle + u" ("_s + spalten + u')');
}

bool MigrationsLauf::loescheTabelle(const QString &name)
{
    // A missing table counts as success, so the step can be repeated.
    return !hatTabelle(name) || ausfuehren(u"Drop Table "_s + name);
}

bool MigrationsLauf::istNeu(const QString &tabelle) const
{
    return m_neu.contains(schluessel(tabelle));
}

bool MigrationsLauf::istNeu(const QString &tabelle, const QString &spalte) const
{
    return m_neu.contains(schluessel(tabelle, spalte));
}

bool MigrationsLauf::ausfuehren(const QString &sql, const QVariantList &werte)
{
    // Success is judged by whether an error was logged after the statement, not by what execute
    // returns.
    m_db.execute(sql, werte);
    return !Debug::DBErrorDebug(&m_db);
}

QString MigrationsLauf::neueId()
{
    // The counter is raised before use, so a counter of 41 gives "42". The 'f', 0 format prints
    // the double without decimals.
    m_zaehler += 1;
    return QString::number(m_zaehler, 'f', 0);
}

bool MigrationsLauf::speichereZaehler()
{
    const QString wert = QString::number(m_zaehler, 'f', 0);
    const auto rs = m_db.select(u"select Wert from Voreinstellung where (Feld = ?) and (Nummer = 1)"_s,
                                {u"LastUniqueID"_s});
    // When the select fails, the logged error decides the result, and neither write is attempted.
    if (!rs)
        return !Debug::DBErrorDebug(&m_db);
    // The counter row is updated if it exists and inserted otherwise, so repeated calls never
    // duplicate it.
    if (rs->recordCount() > 0)
        return ausfuehren(u"UPDATE Voreinstellung SET Wert = ? WHERE Feld = ? AND Nummer = 1"_s,
                          {wert, u"LastUniqueID"_s});
    return ausfuehren(u"INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES (?, ?, ?)"_s,
                      {u"LastUniqueID"_s, 1, wert});
}

bool MigrationsLauf::legeAn(std::span<const NeueTabelle> tabellen)
{
    for (const NeueTabelle &t : tabellen)
        if (!tabelle(QString::fromLatin1(t.name), QString::fromLatin1(t.spalten), t.primaerschluessel))
            return false;
    return true;
}

bool MigrationsLauf::legeAn(std::span<const NeueSpalte> spalten)
{
    for (const NeueSpalte &s : spalten)
        if (!spalte(QString::fromLatin1(s.tabelle), QString::fromLatin1(s.name), QString::fromLatin1(s.typ)))
            return false;
    return true;
}

bool MigrationsLauf::legeAn(std::span<const NeuerIndex> indexe)
{
    for (const NeuerIndex &i : indexe)
        if (!index(QString::fromLatin1(i.name), QString::fromLatin1(i.tabelle), QString::fromLatin1(i.spalten)))
            return false;
    return true;
}

bool MigrationsLauf::fuelleNeue(std::span<const NeueSpalte> spalten)
{
    for (const NeueSpalte &s : spalten) {
        const QString tabelle = QString::fromLatin1(s.tabelle);
        const QString name = QString::fromLatin1(s.name);
        // Columns that existed before this run keep their values. Only columns added now get a
        // start value.
        if (s.start == Startwert::Keiner || !istNeu(tabelle, name))
            continue;
        QVariant wert;
        switch (s.start) {
        case Startwert::LeererText:
            wert = QString(u""_s);
            break;
        case Startwert::KeinDatum:
            wert = m_keinDatum;
            break;
        case Startwert::Null:
            // Null means the number zero, written as a double.
            wert = 0.0;
            break;
        case Startwert::KeinJahr:
            wert = KeinJahr;
            break;
        case Startwert::Wahr:
            wert = true;
            break;
        case Startwert::Eins:
            wert = 1;
            break;
        case Startwert::Keiner:
            break;
        }
        // No WHERE clause: every existing row of the table gets the start value.
        if (!ausfuehren(u"UPDATE "_s + tabelle + u" SET "_s + name + u" = ?"_s, {wert}))
            return false;
    }
    return true;
}

bool MigrationsLauf::schreibeListe(const QString &art, const QString &liste)
{
    const auto rs = m_db.select(u"select ID from Vorgabewerte where Art = ?"_s, {art});
    if (!rs)
        return !Debug::DBErrorDebug(&m_db);
    // Any existing row of this Art blocks the whole list, so entries are never merged or
    // duplicated.
    if (rs->recordCount() > 0)
        return true;
    // Only the columns every schema since the first has; the change marks
    // come with a later step, which gives every row its marks.
    for (const QString &eintrag : liste.split(u';'))
        if (!ausfuehren(u"INSERT INTO Vorgabewerte (ID, Art, Wert) VALUES (?, ?, ?)"_s, {neueId(), art, eintrag}))
            return false;
    return true;
}

bool MigrationsLauf::fuelleKatalog()
{
    // The catalogue is deleted before the refill, since ListenInit only appends. The new IDs come
    // from this run's counter.
    return ausfuehren(u"Delete From ListenAusgabe"_s)
           && ListenKatalog::ListenInit(m_db, [this] { return neueId(); });
}

bool MigrationsLauf::pruefeKatalog()
{
    const auto rs = m_db.select(u"select FeldDeutsch from ListenAusgabe"_s);
    if (!rs)
        return !Debug::DBErrorDebug(&m_db);
    QSet<QString> vorhanden;
    for (; !rs->eof(); rs->moveNext())
        vorhanden.insert(rs->text(u"FeldDeutsch"_s));
    // The German titles are compared case-sensitively. Extra rows never trigger a refill; one
    // missing title refills the whole catalogue.
    for (const ListenKatalog::Feld &feld : ListenKatalog::Felder())
        if (!vorhanden.contains(QString::fromUtf16(feld.deutsch)))
            return fuelleKatalog();
    return true;
}
