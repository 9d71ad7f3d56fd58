// The model-list query: columns from the captions, rows from the filter bar.
#include "DBInterfaceFixture.h"

#include "sql/RecordSet.h"

using namespace DBInterface;
using namespace Qt::Literals::StringLiterals;

namespace {

// Lower-cased, because PostgreSQL folds unquoted names to lower case; both kinds then compare
// alike.
QStringList FeldNamen(const Auswahl &auswahl)
{
    QStringList namen;
    for (int i = 0; i < auswahl->fieldCount(); ++i)
        namen.append(auswahl->fieldName(i).toLower());
    return namen;
}

// The twelve columns every model list starts with, in this order; the captioned columns follow and
// ID comes last.
const QStringList FesteSpalten = {u"baureihe"_s,   u"bewertung"_s,  u"epoche"_s,     u"gesellschaft"_s,
                                  u"haendler"_s,   u"hersteller"_s, u"kategorie1"_s, u"kategorie2"_s,
                                  u"kategorie3"_s, u"kategorie4"_s, u"kategorie5"_s, u"ort"_s};

// Index 1 is the first popup row that filters; as a later test shows, 0 and -1 leave the list
// unfiltered.
PopupWahl Wahl(const QString &tag)
{
    return {1, tag};
}

} // namespace

TEST_P(DBInterfaceTest, ModelListColumnsFollowTheCaptions)
{
    // Captions are matched regardless of case, and "ä" matches "ae". A picture caption adds one
    // presence column, "Bild2Da". Unknown captions and "Notiz" add nothing, and naming a fixed
    // column adds it a second time.
    const std::vector<std::tuple<const char *, QStringList, QStringList>> faelle = {
        {"none", {}, {}},
        {"picture then count", {u"Bild 2"_s, u"Anzahl"_s},
         {u"bild2da"_s, u"anzahl"_s}},
        {"unknown and the note", {u"Notiz"_s, u"Bild 9"_s}, {}},
        {"any case", {u"Erstes Produktionsjahr"_s, u"LETZTES produktionsjahr"_s, u"länge"_s},
         {u"erstproduktjahr"_s, u"letztproduktjahr"_s, u"laenge"_s}},
        {"fixed column named again", {u"Baureihe"_s}, {u"baureihe"_s}},
    };
    for (const auto &[name, titel, zusaetzlich] : faelle) {
        SCOPED_TRACE(name);
        auto auswahl = DBSelModelle(titel, {});
        ASSERT_NE(auswahl, nullptr) << db().errorMessage().toStdString();
        EXPECT_EQ(FeldNamen(auswahl), FesteSpalten + zusaetzlich + QStringList{u"id"_s});
        QStringList ids = Ids(auswahl);
        ids.sort();
        EXPECT_EQ(ids, QStringList({u"10"_s, u"11"_s, u"9"_s}));
    }
}

TEST_P(DBInterfaceTest, ModelListReadsEveryCaptionedColumn)
{
    const QStringList alle = {
        u"Kategorie 1"_s, u"Kategorie 2"_s, u"Kategorie 3"_s, u"Kategorie 4"_s, u"Kategorie 5"_s,
        u"Gesellschaft"_s, u"Baureihe"_s, u"Betriebsnummer"_s, u"Achsfolge"_s, u"Tender"_s, u"Hersteller"_s,
        u"Epoche"_s, u"Artikelnummer"_s, u"Gleissystem"_s, u"Ort"_s, u"Bewertung"_s, u"Anzahl"_s,
        u"Seriennummer"_s, u"Länge"_s, u"Bild 1"_s, u"Bild 2"_s, u"Bild 3"_s, u"Bild 4"_s, u"Händler"_s,
        u"Adresse (Digital)"_s, u"Sound"_s, u"Rauchgenerator"_s, u"NEM-Schacht"_s, u"Lackierung"_s, u"Decoder"_s,
        u"DSS-Schnittstelle"_s, u"Gesupert"_s, u"Erstes ProduktionsJahr"_s, u"Letztes ProduktionsJahr"_s,
        u"Beleuchtung"_s, u"Katalogpreis"_s, u"Aktueller Wert"_s, u"Originalverpackung"_s, u"Kaufpreis"_s,
        u"Kaufdatum"_s, u"Verkaufspreis"_s, u"Verkaufsdatum"_s, u"Text (Modell)"_s, u"Bauart"_s, u"Gattung"_s,
        u"Lieferant"_s, u"Lieferantennr."_s, u"Abnahme"_s, u"Z-Stellung"_s, u"Ausmusterung"_s, u"Verschrottung"_s,
        u"Gewicht"_s, u"Leistung"_s, u"LüP"_s, u"Anzugskraft"_s, u"Erstes Baujahr"_s, u"Baujahr"_s,
        u"Letztes Baujahr"_s, u"Stromsystem"_s, u"Motor"_s, u"Getriebe"_s, u"Antrieb"_s, u"Geschwindigkeit 1"_s,
        u"Geschwindigkeit 2"_s, u"Geschwindigkeit 3"_s, u"Text (Original)"_s};
    // With no filter, all three models are listed whatever columns are asked for.
    auto auswahl = DBSelModelle(alle, {});
    ASSERT_NE(auswahl, nullptr) << db().errorMessage().toStdString();
    // 12 fixed, 66 captions (a picture is one presence column), and ID.
    EXPECT_EQ(auswahl->fieldCount(), 12 + 66 + 1);
    // Only model 10 matches "BR". Its fields can then be read by name without regard to case, for
    // example "betriebsnr".
    auswahl = DBSelModelle(alle, {u"BR"_s});
    ASSERT_EQ(Ids(auswahl), QStringList({u"10"_s}));
    EXPECT_EQ(auswahl->text(u"betriebsnr"_s), u"01 001"_s);
    EXPECT_EQ(auswahl->integer(u"ErstProduktJahr"_s), 1990);
    EXPECT_TRUE(auswahl->boolean(u"Bild1Da"_s)); // a path alone counts
}

TEST_P(DBInterfaceTest, ModelListSearchIsLiteralAndIgnoresCase)
{
    // The Baureihe search finds a substring regardless of case, umlauts included. "_", "%", "'"
    // and "\" are matched literally, so "_" finds only model 9, whose name has one. Two spaces
    // match nothing, and neither does the injection text.
    const std::vector<std::pair<QString, QStringList>> faelle = {
        {u""_s, {u"10"_s, u"11"_s, u"9"_s}},
        {u"äpfel"_s, {u"11"_s, u"9"_s}},
        {u"ÄPFEL"_s, {u"11"_s, u"9"_s}},
        {u"br 0"_s, {u"10"_s}},
        {u"_"_s, {u"9"_s}},
        {u"50%"_s, {u"9"_s}},
        {u"%"_s, {u"9"_s}},
        {u"'"_s, {u"9"_s}},
        {u"o'neil"_s, {u"9"_s}},
        {u"\\"_s, {u"11"_s}},
        {u"  "_s, {}},
        {u"x') or ('1'='1"_s, {}},
    };
    for (const auto &[text, ids] : faelle) {
        SCOPED_TRACE(text.toStdString());
        ModellListenFilter filter;
        filter.baureihe = text;
        QStringList gefunden = Ids(DBSelModelle({}, filter));
        // Only the empty search is compared as a set.
        if (text.isEmpty())
            gefunden.sort(); // no filter: no order either
        EXPECT_EQ(gefunden, ids);
    }
}

TEST_P(DBInterfaceTest, ModelListPopupsFilterFromTheirSecondRow)
{
    ModellListenFilter filter;
    // Hersteller 100 keeps models 10 and 11; adding Kategorie2 12 in kategorie[1] narrows the list
    // to 11, so filters combine.
    filter.hersteller = Wahl(u"100"_s);
    EXPECT_EQ(Ids(DBSelModelle({}, filter)), QStringList({u"10"_s, u"11"_s}));
    filter.kategorie[1] = Wahl(u"12"_s);
    EXPECT_EQ(Ids(DBSelModelle({}, filter)), QStringList({u"11"_s}));

    ModellListenFilter ohne;
    ohne.hersteller = {0, u"100"_s};
    ohne.ort = {-1, u"200"_s};
    EXPECT_EQ(Ids(DBSelModelle({}, ohne)).size(), 3);

    // Member pointers let one loop set each popup on its own filter.
    const std::vector<std::tuple<const char *, PopupWahl ModellListenFilter::*, QString, QStringList>> einzeln = {
        {"Haendler", &ModellListenFilter::haendler, u"h1"_s, {u"10"_s}},
        {"Epoche", &ModellListenFilter::epoche, u"e2"_s, {u"9"_s}},
        {"Gesellschaft", &ModellListenFilter::gesellschaft, u"g1"_s, {u"10"_s}},
        {"Ort", &ModellListenFilter::ort, u"200"_s, {u"10"_s, u"9"_s}},
        {"Bewertung", &ModellListenFilter::bewertung, u"b1"_s, {u"10"_s}},
        {"Ort injection", &ModellListenFilter::ort, u"x') or ('1'='1"_s, {}},
    };
    for (const auto &[name, popup, tag, ids] : einzeln) {
        SCOPED_TRACE(name);
        ModellListenFilter f;
        f.*popup = Wahl(tag);
        EXPECT_EQ(Ids(DBSelModelle({}, f)), ids);
    }
    ModellListenFilter kategorie5;
    // kategorie[4] filters on Kategorie5, and popups combine with the text search ("zug" also
    // occurs in 11, which lacks category 55).
    kategorie5.kategorie[4] = Wahl(u"55"_s);
    kategorie5.baureihe = u"zug"_s;
    EXPECT_EQ(Ids(DBSelModelle({}, kategorie5)), QStringList({u"9"_s}));
}
