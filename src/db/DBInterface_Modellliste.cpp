// The statement of the model list: the columns of the list's captions and the
// conditions of its filter bar.
#include "DBInterface.h"

#include "sql/Connection.h"
#include "db/DBInterface_Intern.h"
#include "db/Datenbank.h"

#include <QStringView>

using namespace Qt::Literals::StringLiterals;

namespace DBInterface {

namespace {

// A caption of the model list (the German field title of the output field
// catalogue) and the columns it shows.
struct Spaltentitel {
    QStringView titel;
    QLatin1StringView spalten; // joined by ", "
    int bild = 0;              // a picture column: whether the model has picture n
};

constexpr Spaltentitel Titel[] = {
    {u"Kategorie 1", "Kategorie1"_L1},
    {u"Kategorie 2", "Kategorie2"_L1},
    {u"Kategorie 3", "Kategorie3"_L1},
    {u"Kategorie 4", "Kategorie4"_L1},
    {u"Kategorie 5", "Kategorie5"_L1},
    {u"Gesellschaft", "Gesellschaft"_L1},
    {u"Baureihe", "Baureihe"_L1},
    {u"Betriebsnummer", "Betriebsnr"_L1},
    {u"Achsfolge", "Achsfolge"_L1},
    {u"Tender", "Tender"_L1},
    {u"Hersteller", "Hersteller"_L1},
    {u"Epoche", "Epoche"_L1},
    {u"Artikelnummer", "ArtikelNummer"_L1},
    {u"Gleissystem", "Gleissystem"_L1},
    {u"Ort", "Ort"_L1},
    {u"Bewertung", "Bewertung"_L1},
    {u"Anzahl", "Anzahl"_L1},
    {u"Seriennummer", "SerienNummer"_L1},
    {u"Länge", "Laenge"_L1},
    {u"Bild 1", {}, 1},
    {u"Bild 2", {}, 2},
    {u"Bild 3", {}, 3},
    {u"Bild 4", {}, 4},
    {u"Händler", "Haendler"_L1},
    {u"Adresse (Digital)", "DigitalAdresse"_L1},
    {u"Sound", "Sound"_L1},
    {u"Rauchgenerator", "Rauchgenerator"_L1},
    {u"NEM-Schacht", "NEMSchacht"_L1},
    {u"Lackierung", "Lackierung"_L1},
    {u"Decoder", "Decoder"_L1},
    {u"DSS-Schnittstelle", "DSSSchnittstelle"_L1},
    {u"Gesupert", "Gesupert"_L1},
    {u"Erstes ProduktionsJahr", "ErstProduktJahr"_L1},
    {u"Letztes ProduktionsJahr", "LetztProduktJahr"_L1},
    {u"Beleuchtung", "Beleuchtung"_L1},
    {u"Katalogpreis", "Katalogpreis"_L1},
    {u"Aktueller Wert", "AktuellerWert"_L1},
    {u"Originalverpackung", "OriginalVerpackung"_L1},
    {u"Kaufpreis", "KaufPreis"_L1},
    {u"Kaufdatum", "KaufDatum"_L1},
    {u"Verkaufspreis", "VerkaufsPreis"_L1},
    {u"Verkaufsdatum", "VerkaufsDatum"_L1},
    {u"Text (Modell)", "Textfeld"_L1},
    {u"Bauart", "Bauart"_L1},
    {u"Gattung", "Gattung"_L1},
    {u"Lieferant", "Lieferant"_L1},
    {u"Lieferantennr.", "LieferNr"_L1},
    {u"Abnahme", "Abnahme"_L1},
    {u"Z-Stellung", "ZStellung"_L1},
    {u"Ausmusterung", "Ausmusterung"_L1},
    {u"Verschrottung", "Verschrottung"_L1},
    {u"Gewicht", "Gewicht"_L1},
    {u"Leistung", "Leistung"_L1},
    {u"LüP", "LueP"_L1},
    {u"Anzugskraft", "Anzug"_L1},
    {u"Erstes Baujahr", "ErstBaujahr"_L1},
    {u"Baujahr", "Baujahr"_L1},
    {u"Letztes Baujahr", "LetztBaujahr"_L1},
    {u"Stromsystem", "Stromsystem"_L1},
    {u"Motor", "Motor"_L1},
    {u"Getriebe", "Getriebe"_L1},
    {u"Antrieb", "Antrieb"_L1},
    {u"Geschwindigkeit 1", "Geschwindigkeit1"_L1},
    {u"Geschwindigkeit 2", "Geschwindigkeit2"_L1},
    {u"Geschwindigkeit 3", "Geschwindigkeit3"_L1},
    {u"Text (Original)", "OrgText"_L1},
};

// Always read: the list needs them for its filters and its sort keys.
constexpr auto FesteSpalten = "Baureihe, Bewertung, Epoche, Gesellschaft, Haendler, Hersteller, "
                              "Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5, Ort"_L1;

// Whether the model has picture n, asked of the database: the length of a
// blob (local kinds) or a large-object number other than 0 (PostgreSQL), or a
// stored file path. The picture itself is never read, so a list of models
// with large pictures reads as fast as one without. Column "Bild<n>Da".
QString BildVorhanden(int n)
{
    const Connection *db = GlobaleDaten::Datenbank.get();
    const QString bild = u"Bild"_s + QString::number(n);
    const QString daten = db && db->kind() == DbKind::PostgreSql
                              ? u"coalesce(%1PICT, 0) <> 0 or coalesce(%1JPEG, 0) <> 0"_s.arg(bild)
                              : u"coalesce(length(%1PICT), 0) > 0 or coalesce(length(%1JPEG), 0) > 0"_s.arg(bild);
    return u"(%1 or coalesce(%2Pfad, '') <> '') as %2Da"_s.arg(daten, bild);
}

QString SpaltenZu(const QString &titel)
{
    for (const Spaltentitel &eintrag : Titel) {
        if (titel.compare(eintrag.titel, Qt::CaseInsensitive) == 0)
            return eintrag.bild > 0 ? BildVorhanden(eintrag.bild) : QString(eintrag.spalten);
    }
    return {};
}

SqlFilter Bedingungen(const ModellListenFilter &filter)
{
    SqlFilter sql;
    if (!filter.baureihe.isEmpty())
        sql.addContains("Baureihe"_L1, filter.baureihe);
    Intern::BedingePopup(sql, "Haendler"_L1, filter.haendler);
    Intern::BedingePopup(sql, "Epoche"_L1, filter.epoche);
    Intern::BedingePopup(sql, "Gesellschaft"_L1, filter.gesellschaft);
    Intern::BedingePopup(sql, "Hersteller"_L1, filter.hersteller);
    Intern::BedingePopup(sql, "Ort"_L1, filter.ort);
    Intern::BedingePopup(sql, "Bewertung"_L1, filter.bewertung);
    constexpr QLatin1StringView kategorie[] = {"Kategorie1"_L1, "Kategorie2"_L1, "Kategorie3"_L1,
                                               "Kategorie4"_L1, "Kategorie5"_L1};
    for (int ebene = 0; ebene < 5; ++ebene)
        Intern::BedingePopup(sql, kategorie[ebene], filter.kategorie[ebene]);
    return sql;
}

} // namespace

QStringList Intern::ModellListenTitel()
{
    QStringList titel;
    for (const Spaltentitel &eintrag : Titel)
        titel.append(eintrag.titel.toString());
    return titel;
}

Intern::Abfrage Intern::ModellListenAbfrage(const QStringList &titelNamen, const ModellListenFilter &filter)
{
    QString sql = "select "_L1 + FesteSpalten;
    for (const QString &titel : titelNamen) {
        const QString spalten = SpaltenZu(titel);
        if (!spalten.isEmpty())
            sql += ", "_L1 + spalten;
    }
    sql += ", ID from Modelle"_L1;
    const SqlFilter bedingungen = Bedingungen(filter);
    if (!bedingungen.isEmpty())
        sql += bedingungen.whereClause() + " Order by ID"_L1;
    return {sql, bedingungen.values()};
}

Auswahl DBSelModelle(const QStringList &titelNamen, const ModellListenFilter &filter)
{
    const Intern::Abfrage abfrage = Intern::ModellListenAbfrage(titelNamen, filter);
    return Intern::Waehle(abfrage.sql, abfrage.werte);
}

} // namespace DBInterface
