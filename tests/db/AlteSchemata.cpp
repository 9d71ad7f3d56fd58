/*
 * Builds collection databases in the layouts of older schemas and fills them with a sample
 * collection. BaueLayout walks the current tables from Schema::Tabellen, keeps what Vorhanden says
 * existed in the asked schema, re-adds dropped columns that Verlauf gives a type, creates Notiz by
 * hand, stamps the schema number and commits once. Vorhanden checks Modelle02 first, then the
 * first Verlauf entry Passt matches; a table or column with neither counts as present in every
 * schema. FuelleBeispiel writes through one Zeilen, which asks each table's columns once and drops
 * values the layout lacks, so the same sample fits every schema; absent tables are skipped as
 * success.
 */
#include "AlteSchemata.h"

#include "sql/Connection.h"
#include "db/Schema.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>

using namespace Qt::StringLiterals;

namespace AlteSchemata {

namespace {

// A column whose life differs from "since schema 2, still there".
struct Geschichte {
    // "*" matches any table in Passt; other names compare case-insensitively.
    const char *tabelle;
    const char *spalte; // nullptr: the table itself
    int ab;             // first schema that has it
    // With the default 99 the entry has no upper end among the schemas built here.
    int bis = 99;       // last schema that has it
    // Only entries with a type are re-added by BaueLayout, and only on an exact, case-sensitive
    // table name match, so "*" entries never add columns.
    const char *typ = nullptr; // for columns the current layout has no more
};

// The first entry Passt matches decides; e.g. Notiz has ab 4 and bis 12, so Vorhanden(12, "Notiz")
// is true and Vorhanden(13, "Notiz") false.
constexpr Geschichte Verlauf[] = {
    {"Lebenslauf", nullptr, 4},
    {"ListenAusgabe", nullptr, 4},
    {"Notiz", nullptr, 4, 12},
    {"Dokumente", nullptr, 8},
    {"Funktionen", nullptr, 9},
    {"Zugbildung", nullptr, 9},
    {"Eingearbeitet", nullptr, 15},
    {"Geloescht", nullptr, 15},
    {"Kategorien", "Laenge", 4, 8, "Boolean"},
    {"Kategorien", "Bewertung", 4, 8, "Boolean"},
    {"Kategorien", "Ort", 4, 8, "Boolean"},
    {"Kategorien", "OriginalVerpackung", 4, 8, "Boolean"},
    {"Kategorien", "Farbe", 2, 8, "VarChar"}, // a column the first versions had
    {"Modelle", "Umbau", 2, 8, "VarChar"},
    {"ListenAusgabe", "ExportHTML", 6},
    {"ListenAusgabe", "iPhone", 12, 99, "Boolean"},
    {"Lebenslauf", "BildPfad", 6},
    {"Vorgabewerte", "Zusatz", 7},
    {"Historie", "TextStyled", 13},
    {"Dokumente", "TextStyled", 13},
    {"Funktionen", "TextStyled", 13},
    {"Lebenslauf", "TextStyled", 13},
    {"Zugbildung", "TextStyled", 13},
    {"ErsatzTeile", "TextStyled", 13},
    {"ErsatzTeile", "Hersteller", 13},
    {"ErsatzTeile", "Anzahl", 13},
    {"Modelle", "NotizPlain", 13},
    {"Modelle", "NotizStyled", 13},
    {"Modelle", "Bauart", 9},
    {"Modelle", "Gattung", 9},
    {"Modelle", "Gesupert", 9},
    {"Modelle", "Tender", 9},
    {"Modelle", "Sound", 8},
    {"Modelle", "Rauchgenerator", 8},
    {"Modelle", "NEMSchacht", 8},
    {"Modelle", "Lackierung", 8},
    {"Modelle", "Decoder", 8},
    {"Modelle", "DSSSchnittstelle", 8},
    {"Modelle", "DigiFunktion", 8, 8, "Boolean"}, // DigiFunktion1 to 16
    {"Modelle", "Pfad", 6},                       // Bild1Pfad to Bild4Pfad
    {"Modelle", "ProduktJahr", 6},
    {"*", "Eingearbeitet", 15}, // every change and picture mark
    {"*", "Geaendert", 15},
    {"Modelle", "Gleissystem", 15},
    {"Modelle", "Stromsystem", 15},
    {"Modelle", "ZStellung", 15},
    {"Modelle", "Baujahr", 15},
    {"Zugbildung", "WagenNr", 15},
};

// The columns step 02 added to the models.
const QStringList Modelle02 = {
    u"Abnahme"_s, u"Antrieb"_s, u"Anzug"_s, u"Ausmusterung"_s, u"Bild3Pict"_s, u"Bild3JPEG"_s, u"Bild4Pict"_s,
    u"Bild4JPEG"_s, u"ErstBaujahr"_s, u"Gewicht"_s, u"Leistung"_s, u"LetztBaujahr"_s, u"Lieferant"_s,
    u"LieferNr"_s, u"LueP"_s, u"Motor"_s, u"Geschwindigkeit1"_s, u"Geschwindigkeit2"_s, u"Geschwindigkeit3"_s,
    u"GeschwindigkeitArt1"_s, u"GeschwindigkeitArt2"_s, u"GeschwindigkeitArt3"_s, u"Getriebe"_s, u"OrgText"_s,
    u"Verschrottung"_s};

// Matches a history entry against a table, or a column when spalte is non-empty.
bool Passt(const Geschichte &g, const QString &tabelle, const QString &spalte)
{
    const QLatin1StringView gTabelle(g.tabelle);
    if (gTabelle != u"*" && tabelle.compare(gTabelle, Qt::CaseInsensitive) != 0)
        return false;
    // A table entry answers only the table question and never a column of that table.
    if (!g.spalte)
        return spalte.isEmpty();
    if (spalte.isEmpty())
        return false;
    const QLatin1StringView teil(g.spalte);
    // Marks and the numbered groups are matched by the part of the name they share.
    if (teil == u"Pfad")
        return spalte.size() == 9 && spalte.startsWith(u"Bild"_s) && spalte.endsWith(u"Pfad"_s);
    // A substring match, so prefixed marks such as Bild1Eingearbeitet fall under the "*"
    // Eingearbeitet entry.
    if (teil == u"Eingearbeitet" || teil == u"Geaendert" || teil == u"ProduktJahr" || teil == u"Zusatz")
        return spalte.contains(teil, Qt::CaseInsensitive);
    // A prefix match covers DigiFunktion1 to DigiFunktion16 with one entry.
    if (teil == u"DigiFunktion")
        return spalte.startsWith(teil, Qt::CaseInsensitive);
    return spalte.compare(teil, Qt::CaseInsensitive) == 0;
}

// With an empty spalte the table itself is asked about; a Modelle02 column answers before Verlauf
// is consulted.
bool Vorhanden(int schema, const QString &tabelle, const QString &spalte = {})
{
    if (tabelle == u"Modelle" && Modelle02.contains(spalte, Qt::CaseInsensitive))
        return schema >= 4;
    for (const Geschichte &g : Verlauf)
        if (Passt(g, tabelle, spalte))
            return schema >= g.ab && schema <= g.bis;
    // No entry: the table or column exists in every schema.
    return true;
}

QString Typ(const char *typ)
{
    return QString::fromLatin1(typ);
}

// Column names and types are joined unquoted into a Create Table statement, which is passed
// through Schema::SetDBTyp for the kind before it runs.
bool Anlegen(Connection &db, int kind, const QString &tabelle, const QStringList &spalten)
{
    return db.execute(Schema::SetDBTyp(kind, u"Create Table "_s + tabelle + u" ("_s + spalten.join(u", "_s) + u')'));
}

} // namespace

// Stops at the first failing statement and returns false before the commit; the commit happens
// only after all tables and the schema row.
bool BaueLayout(Connection &db, int kind, int schema)
{
    for (const Schema::Tabelle &t : Schema::Tabellen()) {
        const QString tabelle = QString::fromLatin1(t.name);
        // A table missing in this schema is skipped together with all its columns.
        if (!Vorhanden(schema, tabelle))
            continue;
        QStringList spalten;
        for (const Schema::Spalte &s : t.spalten)
            if (Vorhanden(schema, tabelle, QString::fromLatin1(s.name)))
                spalten.append(QString::fromLatin1(s.name) + u' ' + Typ(s.typ));
        // Re-adds dropped columns for this table and schema; e.g. schema 8 gives Kategorien
        // Laenge, Bewertung, Ort and OriginalVerpackung as Boolean and Farbe as VarChar, schema 9
        // none of them.
        for (const Geschichte &g : Verlauf) {
            if (!g.typ || tabelle != QLatin1StringView(g.tabelle) || schema < g.ab || schema > g.bis)
                continue;
            // The single DigiFunktion entry expands into sixteen Boolean columns.
            if (QLatin1StringView(g.spalte) == u"DigiFunktion") {
                for (int n = 1; n <= 16; ++n)
                    spalten.append(u"DigiFunktion%1 Boolean"_s.arg(n));
            } else {
                spalten.append(QString::fromLatin1(g.spalte) + u' ' + Typ(g.typ));
            }
        }
        if (!Anlegen(db, kind, tabelle, spalten))
            return false;
    }
    // Notiz is created here with fixed columns and only where Verlauf has it (schemas 4 to 12).
    if (Vorhanden(schema, u"Notiz"_s)
        && !Anlegen(db, kind, u"Notiz"_s,
                    {u"ID VarChar"_s, u"ModellID VarChar"_s, u"Nummer Integer"_s, u"Bold Boolean"_s,
                     u"Font VarChar"_s, u"Italic Boolean"_s, u"Size Integer"_s, u"Textfeld VarChar"_s,
                     u"Red Integer"_s, u"Green Integer"_s, u"Blue Integer"_s, u"Underline Boolean"_s}))
        return false;
    // Schemas above 2 get the row Feld "Schema", Nummer 1, with the number as text in Wert.
    if (schema > 2
        && !db.execute(u"INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES (?, ?, ?)"_s,
                       {u"Schema"_s, 1, QString::number(schema)}))
        return false;
    return db.commit();
}

// Builds a fresh Zeilen per call, so the table's columns are asked again each time; use one Zeilen
// for many rows.
bool Zeile(Connection &db, const QString &tabelle, const QVariantMap &werte)
{
    return Zeilen(db)(tabelle, werte);
}

// Caches the column list per table name as given, including an empty list, so an absent table is
// not asked about again; keys not among the columns (compared case-insensitively) are dropped,
// e.g. Umbau reaches Modelle only in schemas 2 to 8.
bool Zeilen::operator()(const QString &tabelle, const QVariantMap &werte)
{
    auto bekannt = m_spalten.constFind(tabelle);
    if (bekannt == m_spalten.cend()) {
        QStringList spalten;
        for (const ColumnInfo &c : m_db.columns(tabelle))
            spalten.append(c.name);
        bekannt = m_spalten.insert(tabelle, spalten);
    }
    const QStringList &vorhanden = *bekannt;
    if (vorhanden.isEmpty())
        return true; // the layout has no such table yet
    QStringList namen, platzhalter;
    QVariantList parameter;
    // QVariantMap iterates in key order; names, placeholders and parameters are appended in the
    // same step so their positions line up.
    for (auto it = werte.begin(); it != werte.end(); ++it) {
        if (!vorhanden.contains(it.key(), Qt::CaseInsensitive))
            continue;
        namen.append(it.key());
        platzhalter.append(u"?"_s);
        // A server keeps pictures as large objects and the row their number.
        if (m_db.kind() == DbKind::PostgreSql && it.value().typeId() == QMetaType::QByteArray)
            parameter.append(qint64(m_db.largeObjectWrite(it.value().toByteArray())));
        else
            parameter.append(it.value());
    }
    // Table and column names are concatenated into the statement; only the values are bound as
    // parameters.
    return m_db.execute(u"INSERT INTO "_s + tabelle + u" ("_s + namen.join(u", "_s) + u") VALUES ("_s
                            + platzhalter.join(u", "_s) + u')',
                        parameter);
}

// Encodes an 8 by 6 red image as JPEG into an in-memory byte array.
QByteArray Jpeg()
{
    QImage bild(8, 6, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPEG");
    return daten;
}

QByteArray Pict()
{
    return QByteArray(512, '\0') + QByteArray("\x00\x11\x02\xff\x0c\x00 old picture", 24);
}

// Every row goes through one Zeilen, so each table's columns are asked once for the whole sample.
bool FuelleBeispiel(Connection &db)
{
    const QDateTime kauf(QDate(1999, 5, 1), QTime(0, 0));
    bool ok = true;
    Zeilen schreibe(db);
    // Once a row fails, ok stays false and the short-circuit skips all later writes.
    auto zeile = [&](const QString &tabelle, const QVariantMap &werte) { ok = ok && schreibe(tabelle, werte); };

    // Carries a dropped column (Umbau), picture bytes in both formats, which Zeilen turns into
    // large objects on PostgreSQL, and three set digital functions.
    zeile(u"Modelle"_s, {{u"ID"_s, u"100"_s}, {u"Baureihe"_s, u"BR 01"_s}, {u"Hersteller"_s, u"201"_s},
                        {u"KaufPreis"_s, 12995}, {u"KaufDatum"_s, kauf}, {u"Laenge"_s, 24.2},
                        {u"Beleuchtung"_s, true}, {u"Umbau"_s, u"dropped"_s}, {u"Bild1Pict"_s, Pict()},
                        {u"Bild2JPEG"_s, Jpeg()}, {u"DigiFunktion2"_s, true}, {u"DigiFunktion5"_s, true},
                        {u"DigiFunktion7"_s, true}, {u"Textfeld"_s, u"Plain text"_s}});
    // An ID with an apostrophe, which any later statement must quote or bind.
    zeile(u"Modelle"_s, {{u"ID"_s, u"O'Brien"_s}, {u"Baureihe"_s, u"V 200"_s}, {u"DigiFunktion3"_s, false}});
    zeile(u"Modelle"_s, {{u"ID"_s, u"102"_s}, {u"Baureihe"_s, u"E 10"_s}});

    zeile(u"Kategorien"_s, {{u"ID"_s, u"1"_s}, {u"Ebene"_s, 1}, {u"MotherNummer"_s, u""_s}, {u"Nummer"_s, u"A"_s},
                           {u"Wert"_s, u"Lokomotive"_s}, {u"Farbe"_s, u"rot"_s}});
    zeile(u"Kategorien"_s, {{u"ID"_s, u"2"_s}, {u"Ebene"_s, 2}, {u"MotherNummer"_s, u"A"_s}, {u"Nummer"_s, u"AA"_s},
                           {u"Wert"_s, u"Dampf"_s}});

    zeile(u"Vorgabewerte"_s, {{u"ID"_s, u"201"_s}, {u"Art"_s, u"Hersteller"_s}, {u"Wert"_s, u"Märklin"_s}});
    zeile(u"Vorgabewerte"_s, {{u"ID"_s, u"202"_s}, {u"Art"_s, u"Historie"_s}, {u"Wert"_s, u"Wartung"_s}});
    zeile(u"Vorgabewerte"_s, {{u"ID"_s, u"203"_s}, {u"Art"_s, u"Aufbewahrung"_s}, {u"Wert"_s, u"Vitrine"_s}});

    zeile(u"Historie"_s, {{u"ID"_s, u"300"_s}, {u"ModellID"_s, u"100"_s}, {u"Titel"_s, u"Service"_s}});
    zeile(u"ErsatzTeile"_s, {{u"ID"_s, u"301"_s}, {u"HistorieID"_s, u"300"_s}, {u"Art"_s, u"Motor"_s}, {u"Preis"_s, 500}});

    for (const auto &[n, wert] : {std::pair{1, u"1Licht"_s}, {2, u"1Sound"_s}, {5, u"0Pfeife"_s}, {7, u"1"_s}})
        zeile(u"Voreinstellung"_s, {{u"Feld"_s, u"DigitalFunktion"_s}, {u"Nummer"_s, n}, {u"Wert"_s, wert}});
    // The Wert is beyond the 32-bit integer range.
    zeile(u"Voreinstellung"_s, {{u"Feld"_s, u"LastUniqueID"_s}, {u"Nummer"_s, 1}, {u"Wert"_s, u"99999999999"_s}});

    // Catalogue rows an old version wrote, titles in their first capitalisation.
    zeile(u"ListenAusgabe"_s, {{u"ID"_s, u"400"_s}, {u"Nummer"_s, 1}, {u"FeldDeutsch"_s, u"Kaufpreis"_s},
                              {u"FeldEnglisch"_s, u"Purchase PRICE"_s}, {u"Bereich"_s, 1}});
    zeile(u"ListenAusgabe"_s, {{u"ID"_s, u"401"_s}, {u"Nummer"_s, 2}, {u"FeldDeutsch"_s, u"Preise"_s},
                              {u"FeldEnglisch"_s, u"price list prices"_s}, {u"Bereich"_s, 1}});
    zeile(u"ListenAusgabe"_s, {{u"ID"_s, u"402"_s}, {u"Nummer"_s, 3}, {u"FeldDeutsch"_s, u"Rauch"_s},
                              {u"FeldEnglisch"_s, u"Smoke generator (digital)"_s}, {u"Bereich"_s, 1}});

    // A note of three runs stored out of order, one of blanks only, one of a model with a quote in its ID.
    const auto run = [&](const QString &id, const QString &modell, int nummer, const QString &text, bool bold,
                         int rot) {
        // Each run is one Notiz row; outside schemas 4 to 12 Zeilen skips it because the table
        // does not exist.
        zeile(u"Notiz"_s, {{u"ID"_s, id}, {u"ModellID"_s, modell}, {u"Nummer"_s, nummer}, {u"Textfeld"_s, text},
                          {u"Bold"_s, bold}, {u"Italic"_s, false}, {u"Underline"_s, false}, {u"Font"_s, u"Geneva"_s},
                          {u"Size"_s, 12}, {u"Red"_s, rot}, {u"Green"_s, 0}, {u"Blue"_s, 0}});
    };
    // Inserted as numbers 3, 1, 2, so a reader must order by Nummer and not by insertion.
    run(u"n3"_s, u"100"_s, 3, u" Ende"_s, false, 0);
    run(u"n1"_s, u"100"_s, 1, u" Grüße,\r"_s, true, 255);
    run(u"n2"_s, u"100"_s, 2, u"zweite Zeile"_s, false, 0);
    run(u"n4"_s, u"102"_s, 1, u"  \r "_s, false, 0);
    run(u"n5"_s, u"O'Brien"_s, 1, u"Irish"_s, false, 0);
    // Commits only if every row was written.
    return ok && db.commit();
}

} // namespace AlteSchemata
