// The schema-15 layout as data, and the statements built from it.
#include "Schema.h"

#include "sql/Connection.h"
#include "db/DBError.h"

namespace Schema {

namespace {

// Columns in their order, type words as written.
constexpr Spalte SpaltenDokumente[] = {
    {"ID", "VarChar"},
    {"Art", "Integer"},
    {"BildPict", "Blob"},
    {"BildJPEG", "Blob"},
    {"ModellID", "VarChar"},
    {"Titel", "VarChar"},
    {"URL", "VarChar"},
    {"DateiPfadAbs", "VarChar"},
    {"DateiPfadShell", "VarChar"},
    {"Textfeld", "VarChar"},
    {"TextStyled", "VarChar"},
};
// Holds only VarChar and Date columns, so nothing in it is rewritten for PostgreSQL and its entry
// skips the rewrite.
constexpr Spalte SpaltenEingearbeitet[] = {
    {"ID", "VarChar"},
    {"Datei", "VarChar"},
    {"Datum", "Date"},
};
// None of these type words is among those SetDBTyp rewrites, so the rewrite its entry asks for
// leaves the statement as it is.
constexpr Spalte SpaltenErsatzTeile[] = {
    {"ID", "VarChar"},
    {"Eingearbeitet", "Date"},
    {"Geaendert", "Date"},
    {"HistorieID", "VarChar"},
    {"Anzahl", "Integer"},
    {"Art", "VarChar"},
    {"ArtikelNummer", "VarChar"},
    {"Hersteller", "VarChar"},
    {"Preis", "Integer"},
    {"Textfeld", "VarChar"},
    {"TextStyled", "VarChar"},
};
constexpr Spalte SpaltenFunktionen[] = {
    {"ID", "VarChar"},
    {"ModellID", "VarChar"},
    {"Funktion", "VarChar"},
    {"Nummer", "VarChar"},
    {"Wert", "VarChar"},
    {"Textfeld", "VarChar"},
    {"TextStyled", "VarChar"},
};
// Only VarChar and Date: like Eingearbeitet, its entry skips the type rewrite.
constexpr Spalte SpaltenGeloescht[] = {
    {"ID", "VarChar"},
    {"LoeschDatum", "Date"},
    {"LoeschID", "VarChar"},
    {"LoeschTabelle", "VarChar"},
};
// Only VarChar and Date here; the rewrite its entry runs leaves the statement unchanged.
constexpr Spalte SpaltenHistorie[] = {
    {"ID", "VarChar"},
    {"ModellID", "VarChar"},
    {"Aktion", "VarChar"},
    {"Datum", "Date"},
    {"Eingearbeitet", "Date"},
    {"Geaendert", "Date"},
    {"Titel", "VarChar"},
    {"Textfeld", "VarChar"},
    {"TextStyled", "VarChar"},
};
// SmallInt is not among the rewritten words and reaches every kind as written.
constexpr Spalte SpaltenKategorien[] = {
    {"ID", "VarChar"},
    {"Ebene", "SmallInt"},
    {"Eingearbeitet", "Date"},
    {"Geaendert", "Date"},
    {"MotherNummer", "VarChar"},
    {"Nummer", "VarChar"},
    {"Wert", "VarChar"},
};
// The Blob columns become OID on PostgreSQL; "Varchar" is not rewritten and goes out with this
// spelling.
constexpr Spalte SpaltenLebenslauf[] = {
    {"ID", "VarChar"},
    {"ModellID", "VarChar"},
    {"BildPict", "Blob"},
    {"BildJPEG", "Blob"},
    {"BildPfad", "Varchar"},
    {"BildEingearbeitet", "Date"},
    {"BildGeaendert", "Date"},
    {"BisDatum", "Date"},
    {"Dienststelle", "VarChar"},
    {"Eingearbeitet", "Date"},
    {"Einsatz", "VarChar"},
    {"Geaendert", "Date"},
    {"Lackierung", "VarChar"},
    {"Textfeld", "VarChar"},
    {"TextStyled", "VarChar"},
    {"Umbauten", "VarChar"},
    {"VonDatum", "Date"},
};
// Boolean passes to every kind unchanged.
constexpr Spalte SpaltenListenAusgabe[] = {
    {"ID", "VarChar"},
    {"Nummer", "Integer"},
    {"FeldDeutsch", "VarChar"},
    {"FeldEnglisch", "VarChar"},
    {"Bereich", "Integer"},
    {"InModellListe", "Boolean"},
    {"ModellListe", "Boolean"},
    {"Steckbrief", "Boolean"},
    {"ExportHTML", "Boolean"},
};
// The Double columns become "double precision" and the Blob columns OID on PostgreSQL. The order
// here is the column order of the Create Table statement.
constexpr Spalte SpaltenModelle[] = {
    {"ID", "VarChar"},
    {"Abnahme", "Date"},
    {"Achsfolge", "VarChar"},
    {"AktuellerWert", "Integer"},
    {"Antrieb", "VarChar"},
    {"Anzahl", "Integer"},
    {"Anzug", "Double"},
    {"ArtikelNummer", "VarChar"},
    {"Ausmusterung", "Date"},
    {"Bauart", "Varchar"},
    {"Baujahr", "Integer"},
    {"Baureihe", "VarChar"},
    {"Beleuchtung", "Boolean"},
    {"BetriebsNr", "VarChar"},
    {"Bewertung", "VarChar"},
    {"BildPfadAbsolut", "VarChar"},
    {"BildPfadShell", "VarChar"},
    {"Bild1Pict", "Blob"},
    {"Bild1JPEG", "Blob"},
    {"Bild1Pfad", "Varchar"},
    {"Bild1Eingearbeitet", "Date"},
    {"Bild1Geaendert", "Date"},
    {"Bild2Pict", "Blob"},
    {"Bild2JPEG", "Blob"},
    {"Bild2Pfad", "Varchar"},
    {"Bild2Eingearbeitet", "Date"},
    {"Bild2Geaendert", "Date"},
    {"Bild3Pict", "Blob"},
    {"Bild3JPEG", "Blob"},
    {"Bild3Pfad", "Varchar"},
    {"Bild3Eingearbeitet", "Date"},
    {"Bild3Geaendert", "Date"},
    {"Bild4Pict", "Blob"},
    {"Bild4JPEG", "Blob"},
    {"Bild4Pfad", "Varchar"},
    {"Bild4Eingearbeitet", "Date"},
    {"Bild4Geaendert", "Date"},
    {"Decoder", "VarChar"},
    {"DigitalAdresse", "VarChar"},
    {"DSSSchnittstelle", "Boolean"},
    {"Eingearbeitet", "Date"},
    {"Epoche", "VarChar"},
    {"ErstBaujahr", "Integer"},
    {"ErstProduktJahr", "Integer"},
    {"Gattung", "Varchar"},
    {"Geaendert", "Date"},
    {"Geschwindigkeit1", "Double"},
    {"Geschwindigkeit2", "Double"},
    {"Geschwindigkeit3", "Double"},
    {"Gesellschaft", "VarChar"},
    {"GeschwindigkeitArt1", "VarChar"},
    {"GeschwindigkeitArt2", "VarChar"},
    {"GeschwindigkeitArt3", "VarChar"},
    {"Gesupert", "Boolean"},
    {"Getriebe", "VarChar"},
    {"Gewicht", "Double"},
    {"Gleissystem", "VarChar"},
    {"Haendler", "VarChar"},
    {"Hersteller", "VarChar"},
    {"Kategorie1", "VarChar"},
    {"Kategorie2", "VarChar"},
    {"Kategorie3", "VarChar"},
    {"Kategorie4", "VarChar"},
    {"Kategorie5", "VarChar"},
    {"KaufDatum", "Date"},
    {"KatalogPreis", "Integer"},
    {"KaufPreis", "Integer"},
    {"Lackierung", "VarChar"},
    {"Laenge", "Double"},
    {"LetztBaujahr", "Integer"},
    {"LetztProduktJahr", "Integer"},
    {"Lieferant", "VarChar"},
    {"LieferNr", "VarChar"},
    {"Leistung", "Double"},
    {"LueP", "Double"},
    {"Motor", "VarChar"},
    {"NEMSchacht", "Boolean"},
    {"NotizPlain", "VarChar"},
    {"NotizStyled", "VarChar"},
    {"OriginalVerpackung", "Boolean"},
    {"OrgText", "VarChar"},
    {"Ort", "VarChar"},
    {"Rauchgenerator", "Boolean"},
    {"SerienNummer", "VarChar"},
    {"Sound", "Boolean"},
    {"Stromsystem", "VarChar"},
    {"Tender", "Varchar"},
    {"Textfeld", "VarChar"},
    {"VerkaufsDatum", "Date"},
    {"VerkaufsPreis", "Integer"},
    {"Verschrottung", "Date"},
    {"ZStellung", "Date"},
};
// The one table without an ID column; its rows are keyed by the pair Feld and Nummer, which
// ErstelleSchema makes the primary key on PostgreSQL.
constexpr Spalte SpaltenVoreinstellung[] = {
    {"Feld", "VarChar"},
    {"Nummer", "Integer"},
    {"Wert", "VarChar"},
};
// All seventeen columns are VarChar or Date, so the rewrite leaves this table's statement
// unchanged.
constexpr Spalte SpaltenVorgabewerte[] = {
    {"ID", "VarChar"},
    {"Art", "VarChar"},
    {"Eingearbeitet", "Date"},
    {"Geaendert", "Date"},
    {"Wert", "VarChar"},
    {"ZusatzName", "VarChar"},
    {"ZusatzZusatz", "VarChar"},
    {"ZusatzStrasse", "VarChar"},
    {"ZusatzPLZ", "VarChar"},
    {"ZusatzOrt", "VarChar"},
    {"ZusatzLand", "VarChar"},
    {"ZusatzTelefon", "VarChar"},
    {"ZusatzMobil", "VarChar"},
    {"ZusatzFax", "VarChar"},
    {"ZusatzMail", "VarChar"},
    {"ZusatzWeb", "VarChar"},
    {"ZusatzNotiz", "VarChar"},
};
constexpr Spalte SpaltenZugbildung[] = {
    {"ID", "VarChar"},
    {"ModellID", "VarChar"},
    {"Titel", "VarChar"},
    {"Zug", "VarChar"},
    {"WagenNr", "VarChar"},
    {"Textfeld", "VarChar"},
    {"TextStyled", "VarChar"},
};

// Indexes in their order of creation; the names are part of the file format,
// "EHistorieE" and "EVorgabewerteG" included.
constexpr Index IndexeDokumente[] = {
    {"DokumenteID", "ID"},
    {"DokumenteMD", "ModellID, ID"},
    {"DokumenteM", "ModellID"},
};
// Each column list is copied into the statement verbatim, so it must name columns of its own
// table.
constexpr Index IndexeEingearbeitet[] = {
    {"EingearbeitetID", "ID"},
    {"EingearbeitetDi", "Datei"},
    {"EingearbeitetDm", "Datum"},
};
// The column list goes out exactly as written, so the spelling "Artikelnummer" here reaches the
// database unchanged.
constexpr Index IndexeErsatzTeile[] = {
    {"ErsatzTeileID", "ID"},
    {"ErsatzTeileHD", "HistorieID, ID"},
    {"ErsatzTeileA", "Art"},
    {"ErsatzTeileAHAAPT", "Art, Hersteller, Artikelnummer, Anzahl, Preis, Textfeld"},
    {"ErsatzTeileE", "Eingearbeitet"},
    {"ErsatzTeileG", "Geaendert"},
};
constexpr Index IndexeFunktionen[] = {
    {"FunktionenID", "ID"},
    {"FunktionenMD", "ModellID, ID"},
};
constexpr Index IndexeGeloescht[] = {
    {"GeloeschtID", "ID"},
    {"GeloeschtD", "LoeschDatum"},
};
// "HistorieID" here names the index on Historie.ID, not the ErsatzTeile column of the same name.
constexpr Index IndexeHistorie[] = {
    {"HistorieID", "ID"},
    {"HistorieMD", "ModellID, ID"},
    {"HistorieA", "Aktion"},
    {"EHistorieE", "Eingearbeitet"},
    {"HistorieG", "Geaendert"},
};
constexpr Index IndexeKategorien[] = {
    {"KategorienID", "ID"},
    {"KategorienEM", "Ebene, MotherNummer"},
    {"KategorienEW", "Ebene, Wert"},
    {"KategorienND", "Nummer, ID"},
    {"KategorienM", "MotherNummer"},
    {"KategorienMW", "MotherNummer, Wert"},
    {"KategorienE", "Eingearbeitet"},
    {"KategorienG", "Geaendert"},
};
constexpr Index IndexeLebenslauf[] = {
    {"LebenID", "ID"},
    {"LebenMD", "ModellID, ID"},
    {"LebenB", "BisDatum"},
    {"LebenV", "VonDatum"},
    {"LebenslaufE", "Eingearbeitet"},
    {"LebenslaufG", "Geaendert"},
};
constexpr Index IndexeListenAusgabe[] = {
    {"ListenID", "ID"},
    {"ListenN", "Nummer"},
    {"ListenBN", "Bereich, Nummer"},
};
// "Baureihe,Hersteller" without a space is passed on as written; the brackets of IndexAnweisung
// take any list text.
constexpr Index IndexeModelle[] = {
    {"ModelleID", "ID"},
    {"ModelleKKKKK", "Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5"},
    {"ModelleHHEGABO", "Hersteller, Haendler, Epoche, Gesellschaft, Achsfolge, Bewertung, Ort"},
    {"ModelleBHA", "Baureihe,Hersteller, ArtikelNummer"},
    {"ModelleS", "SerienNummer"},
    {"ModelleG", "Geaendert"},
    {"ModelleE", "Eingearbeitet"},
};
// Its only index covers the same pair as its PostgreSQL primary key.
constexpr Index IndexeVoreinstellung[] = {
    {"VoreinstellungFN", "Feld, Nummer"},
};
constexpr Index IndexeVorgabewerte[] = {
    {"VorgabewerteID", "ID"},
    {"VorgabewerteAW", "Art, Wert"},
    {"VorgabewerteE", "Eingearbeitet"},
    {"EVorgabewerteG", "Geaendert"},
};
constexpr Index IndexeZugbildung[] = {
    {"ZugbildungID", "ID"},
    {"ZugbildungMD", "ModellID, ID"},
    {"ZugbildungMT", "ModellID, Titel"},
    {"ZugbildungZ", "Zug"},
};

// Each entry gives name, columns, indexes, whether SetDBTyp applies, and whether the ID column
// becomes the primary key. ErstelleSchema creates the tables in this order and HatAktuellesLayout
// checks them in it.
constexpr Tabelle AlleTabellen[] = {
    {"Dokumente", SpaltenDokumente, IndexeDokumente, true, true},
    {"Eingearbeitet", SpaltenEingearbeitet, IndexeEingearbeitet, false, true},
    {"ErsatzTeile", SpaltenErsatzTeile, IndexeErsatzTeile, true, true},
    {"Funktionen", SpaltenFunktionen, IndexeFunktionen, true, true},
    {"Geloescht", SpaltenGeloescht, IndexeGeloescht, false, true},
    {"Historie", SpaltenHistorie, IndexeHistorie, true, true},
    {"Kategorien", SpaltenKategorien, IndexeKategorien, true, true},
    {"Lebenslauf", SpaltenLebenslauf, IndexeLebenslauf, true, true},
    {"ListenAusgabe", SpaltenListenAusgabe, IndexeListenAusgabe, true, true},
    {"Modelle", SpaltenModelle, IndexeModelle, true, true},
    {"Voreinstellung", SpaltenVoreinstellung, IndexeVoreinstellung, true, false},
    {"Vorgabewerte", SpaltenVorgabewerte, IndexeVorgabewerte, true, true},
    {"Zugbildung", SpaltenZugbildung, IndexeZugbildung, true, true},
};

// Folds the outcome of the last statement into the sticky error flag: only
// the first error is tested and logged.
void Pruefe(Connection &db, bool &fehler)
{
    // Once the flag is set, DBErrorDebug is no longer called, so later statements of the same
    // sequence are neither tested nor logged.
    if (!fehler)
        fehler = Debug::DBErrorDebug(&db);
}

} // namespace

std::span<const Tabelle> Tabellen()
{
    // The span views the static array, so it stays valid for the whole run.
    return AlleTabellen;
}

const Tabelle *FindeTabelle(QStringView name)
{
    // A linear scan of the thirteen entries; the match ignores case, so "modelle" finds Modelle.
    for (const Tabelle &t : AlleTabellen) {
        if (name.compare(QLatin1StringView(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

QString TabellenAnweisung(const Tabelle &tabelle)
{
    // For Eingearbeitet this gives "Create Table Eingearbeitet (ID VarChar, Datei VarChar, Datum
    // Date)".
    QString sql = QLatin1StringView("Create Table ") + QLatin1StringView(tabelle.name) + QLatin1StringView(" (");
    bool erste = true;
    for (const Spalte &s : tabelle.spalten) {
        // The first flag keeps a comma out before the first column.
        if (!erste)
            sql += QLatin1StringView(", ");
        erste = false;
        // Each column is its name, one space and its type word: "Datum Date".
        sql += QLatin1StringView(s.name) + u' ' + QLatin1StringView(s.typ);
    }
    return sql + u')';
}

QString IndexAnweisung(const Tabelle &tabelle, const Index &index)
{
    // For the second Eingearbeitet index: "Create Index EingearbeitetDi on Eingearbeitet (Datei)".
    return QLatin1StringView("Create Index ") + QLatin1StringView(index.name) + QLatin1StringView(" on ")
        + QLatin1StringView(tabelle.name) + QLatin1StringView(" (") + QLatin1StringView(index.spalten) + u')';
}

QString SetDBTyp(int kind, const QString &anweisung)
{
    if (kind != DbKind::PostgreSql)
        return anweisung;
    QString sql = anweisung;
    // The replacements work on the whole text, ignoring case, and find each word anywhere in it,
    // column names included: "Anzug Double" becomes "Anzug double precision". None of the inserted
    // words holds a later search word, so no result is rewritten twice.
    sql.replace(QLatin1StringView("Int64"), QLatin1StringView("decimal"), Qt::CaseInsensitive);
    sql.replace(QLatin1StringView("Double"), QLatin1StringView("double precision"), Qt::CaseInsensitive);
    sql.replace(QLatin1StringView("Blob"), QLatin1StringView("OID"), Qt::CaseInsensitive);
    return sql;
}

void AddPrimaryKey(Connection &db, int kind, const QString &tabelle, bool &fehler)
{
    if (kind != DbKind::PostgreSql)
        return;
    // For Modelle: "ALTER TABLE Modelle ADD CONSTRAINT Modelle_pKey PRIMARY KEY(id)"; the name is
    // used as given, both as table and as prefix of the constraint.
    db.execute(QLatin1StringView("ALTER TABLE ") + tabelle + QLatin1StringView(" ADD CONSTRAINT ") + tabelle
               + QLatin1StringView("_pKey PRIMARY KEY(id)"));
    Pruefe(db, fehler);
}

bool ErstelleSchema(Connection &db, int kind)
{
    bool fehler = false;
    for (const Tabelle &t : AlleTabellen) {
        const QString anweisung = TabellenAnweisung(t);
        // Entries with typenUmschreiben false keep their statement as written on every kind.
        db.execute(t.typenUmschreiben ? SetDBTyp(kind, anweisung) : anweisung);
        Pruefe(db, fehler);
        // Per table the order is: table, then its primary key, then its indexes, so each index is
        // made on the table just created.
        if (t.hatId) {
            AddPrimaryKey(db, kind, QLatin1StringView(t.name), fehler);
        } else if (kind == DbKind::PostgreSql) {
            // Voreinstellung is the only entry with hatId false, so this branch runs for it alone
            // and gives it the Feld, Nummer pair as key. Other kinds get no primary key here.
            db.execute(QStringLiteral("ALTER TABLE Voreinstellung ADD CONSTRAINT Voreinstellung_pKey PRIMARY KEY(Feld, Nummer)"));
            Pruefe(db, fehler);
        }
        // Indexes follow the order of their list, the same on every kind and never passed through
        // SetDBTyp.
        for (const Index &i : t.indexe) {
            db.execute(IndexAnweisung(t, i));
            Pruefe(db, fehler);
        }
    }
    return !fehler;
}

bool HatAktuellesLayout(Connection &db)
{
    // The table list is read once; the columns are read per table.
    const QStringList tabellen = db.tableNames();
    for (const Tabelle &t : AlleTabellen) {
        // Returns at the first missing table or column, so later tables are not looked at.
        if (!tabellen.contains(QLatin1StringView(t.name), Qt::CaseInsensitive))
            return false;
        QStringList vorhanden;
        // Column names are collected so each expected name can be matched ignoring case.
        for (const ColumnInfo &c : db.columns(QLatin1StringView(t.name)))
            vorhanden.append(c.name);
        for (const Spalte &s : t.spalten) {
            if (!vorhanden.contains(QLatin1StringView(s.name), Qt::CaseInsensitive))
                return false;
        }
    }
    // Reached only when every table and column was found.
    return true;
}

} // namespace Schema
