/*
 * Computes the data of one chart. Berechne picks the model select for the chart kind through
 * Modelle. It reads each row's date and amount cells through Zeilen, straight from the record
 * set's cell store. It feeds them to GraphikSummen: purchases or sales through Einzeln, and held
 * value through Bestand. For expenses with spare parts, a second select adds its rows through
 * Ersatzteil. A failed select is logged and gives no result.
 */
#include "GraphikBerechnung.h"

#include "core/DoEvents.h"
#include "db/DBError.h"
#include "sql/RecordSet.h"

using namespace Qt::Literals::StringLiterals;

namespace Graphik {

namespace {

// The cells of a record set read in place: a date as its calendar day and a
// number without a QVariant, field positions found once per select.
class Zeilen
{
public:
    // Zeilen holds a reference to the record set's store, so it must not outlive the RecordSet.
    // Cells are row-major: row i, field f lies at i times width plus f.
    explicit Zeilen(RecordSet &auswahl)
        : m_werte(auswahl.store())
        , m_breite(auswahl.fieldCount())
        , m_anzahl(auswahl.recordCount())
    {
    }
    static int Feld(const RecordSet &auswahl, const QString &name) { return auswahl.fieldIndex(name); }

    int anzahl() const { return m_anzahl; }
    // A negative field position stands for a missing column and reads as an invalid date, or as 0
    // in zahl.
    QDate datum(int zeile, int feld) const
    {
        // The index is computed in qsizetype so that large tables do not overflow int.
        return feld < 0 ? QDate() : m_werte.calendarDate(qsizetype(zeile) * m_breite + feld);
    }
    qint64 zahl(int zeile, int feld) const
    {
        return feld < 0 ? 0 : m_werte.int64(qsizetype(zeile) * m_breite + feld);
    }

private:
    const CellStore &m_werte;
    int m_breite;
    int m_anzahl;
};

// Paint and timers go on while a large collection is summed; DoEvents
// itself waits 50 ms between yields, so every few hundred rows is enough.
void Weiter(int zeile)
{
    // This is true at rows 255, 511, 767 and so on, which is once every 256 rows.
    if ((zeile & 255) == 255)
        DoEvents();
}

// Only the expenses select takes era and dealer. Any other value of art gives nullptr, which
// Berechne logs as a failure.
DBInterface::Auswahl Modelle(Art art, const Filter &f)
{
    switch (art) {
    case Art::Ausgaben:
        return DBInterface::DBSelModelleAusgaben(f.epoche, f.haendler, f.hersteller, f.kategorie, f.ort);
    case Art::Einnahmen:
        return DBInterface::DBSelModelleEinnahmen(f.hersteller, f.kategorie, f.ort);
    case Art::AktWert:
        return DBInterface::DBSelModelleAktWert(f.hersteller, f.kategorie, f.ort);
    case Art::KatPreis:
        return DBInterface::DBSelModelleKatPreis(f.hersteller, f.kategorie, f.ort);
    case Art::KaufPreis:
        return DBInterface::DBSelModelleKaufPreis(f.hersteller, f.kategorie, f.ort);
    }
    return nullptr;
}

// The value column of the held-value charts.
QString WertSpalte(Art art)
{
    // This is used only for the held-value charts, so every other kind falls to the purchase
    // price.
    switch (art) {
    case Art::AktWert:
        return u"AktuellerWert"_s;
    case Art::KatPreis:
        return u"KatalogPreis"_s;
    default:
        return u"KaufPreis"_s;
    }
}

void SummiereEinzeln(RecordSet &auswahl, const QString &datum, const QString &preis, GraphikSummen &summen)
{
    const Zeilen z(auswahl);
    // Column positions are looked up once per select, not once per row.
    const int d = Zeilen::Feld(auswahl, datum), a = Zeilen::Feld(auswahl, u"Anzahl"_s),
              p = Zeilen::Feld(auswahl, preis);
    for (int i = 0; i < z.anzahl(); ++i) {
        // Each row counts Anzahl times the price in the period of its date.
        summen.Einzeln(z.datum(i, d), z.zahl(i, a), z.zahl(i, p));
        Weiter(i);
    }
}

void SummiereTeile(RecordSet &teile, GraphikSummen &summen)
{
    const Zeilen z(teile);
    const int d = Zeilen::Feld(teile, u"Datum"_s), p = Zeilen::Feld(teile, u"Preis"_s);
    for (int i = 0; i < z.anzahl(); ++i) {
        // Spare parts carry no count; only their price is added.
        summen.Ersatzteil(z.datum(i, d), z.zahl(i, p));
        Weiter(i);
    }
}

void SummiereBestand(RecordSet &auswahl, const QString &wert, GraphikSummen &summen)
{
    const Zeilen z(auswahl);
    const int k = Zeilen::Feld(auswahl, u"KaufDatum"_s), v = Zeilen::Feld(auswahl, u"VerkaufsDatum"_s),
              a = Zeilen::Feld(auswahl, u"Anzahl"_s), w = Zeilen::Feld(auswahl, wert);
    for (int i = 0; i < z.anzahl(); ++i) {
        // Both dates go in, so the value counts for every period from purchase to sale.
        summen.Bestand(z.datum(i, k), z.datum(i, v), z.zahl(i, a), z.zahl(i, w));
        Weiter(i);
    }
}

} // namespace

std::optional<GraphikDaten> Berechne(Art art, const Filter &f, const QDate &heute)
{
    GraphikSummen summen(f.jaehrlich, heute);
    auto modelle = Modelle(art, f);
    if (!modelle) {
        Debug::DBErrorDebug();
        return std::nullopt;
    }
    switch (art) {
    case Art::Ausgaben:
        // Expenses sum by purchase date and price; income sums by sale date and sale price.
        SummiereEinzeln(*modelle, u"KaufDatum"_s, u"KaufPreis"_s, summen);
        break;
    case Art::Einnahmen:
        SummiereEinzeln(*modelle, u"VerkaufsDatum"_s, u"VerkaufsPreis"_s, summen);
        break;
    // The current-value, catalogue-price and purchase-price charts all sum held value, each with
    // its own column.
    default:
        SummiereBestand(*modelle, WertSpalte(art), summen);
        break;
    }
    // Frees the model rows before the spare-part select runs. No Zeilen refers to them any more.
    modelle.reset();
    // Spare parts are added only to the expenses chart, and only when the filter asks for them.
    if (art == Art::Ausgaben && f.ersatzteile) {
        auto teile = DBInterface::DBSelErsatzteileAusgaben(f.epoche, f.haendler, f.hersteller, f.kategorie, f.ort);
        if (!teile) {
            Debug::DBErrorDebug();
            // A failed spare-part select also discards the model sums already made.
            return std::nullopt;
        }
        SummiereTeile(*teile, summen);
    }
    // Ergebnis adds up the held-value differences and trims the empty periods at the start.
    return summen.Ergebnis();
}

} // namespace Graphik
