/*
 * Writes a fixed collection for the chart tests, with every date placed as a period relative to
 * heute. Zeile builds one parameterised insert from name/value pairs. Fuelle chains all inserts
 * with &&, so the first failure skips the rest, and commits only when every insert succeeded.
 * Dates are stored as midnight date-times, and 1 January 1715 stands for a missing date.
 */
#include "GraphikSammlung.h"

#include "sql/Connection.h"

#include <QStringList>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace GraphikSammlung {

QDate Monat(int periode, const QDate &heute)
{
    // Period 0 is the first of heute's month four years earlier. On 15 March 2012, period 10 is 1
    // January 2009 and period 48 is March 2012.
    return QDate(heute.year() - 4, heute.month(), 1).addMonths(periode);
}

namespace {

QVariant Tag(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// Names go into the SQL text and values bind to "?" in the same order: {ID, Wert} on T gives
// "insert into T (ID, Wert) values (?, ?)".
bool Zeile(Connection &db, const QString &tabelle, const QList<std::pair<QString, QVariant>> &spalten)
{
    QStringList namen, fragen;
    QVariantList werte;
    for (const auto &[name, wert] : spalten) {
        namen.append(name);
        fragen.append(u"?"_s);
        werte.append(wert);
    }
    return db.execute(u"insert into "_s + tabelle + u" ("_s + namen.join(u", "_s) + u") values ("_s
                          + fragen.join(u", "_s) + u")"_s,
                      werte);
}

} // namespace

bool Fuelle(Connection &db, const QDate &heute)
{
    const QVariant nie = Tag(QDate(1715, 1, 1));
    // The call is qualified so it reaches the namespace function, not the lambda being declared
    // under the same name.
    auto Monat = [&heute](int p) { return GraphikSammlung::Monat(p, heute); };
    auto kategorie = [&db](const QString &nummer, const QString &mutter, int ebene, const QString &wert) {
        return Zeile(db, u"Kategorien"_s, {{u"ID"_s, QString(u"KI"_s + nummer)}, {u"Nummer"_s, nummer},
                                           {u"MotherNummer"_s, mutter}, {u"Ebene"_s, ebene}, {u"Wert"_s, wert}});
    };
    // A (h1) is two models at 1500 bought in period 10. B (h1) is bought in 10 and sold in 30 for
    // 2500. C (h2) has no purchase date. D (h2) was bought in 2001, before the chart. History HC1
    // in period 5 carries a zero-price part and HC2 in period 3 carries none. The parts under HD1
    // in period 0 and HD2 in period 60 fall outside the chart.
    const bool ok =
        Zeile(db, u"Vorgabewerte"_s, {{u"ID"_s, u"h1"_s}, {u"Art"_s, u"Hersteller"_s}, {u"Wert"_s, u"Alpha"_s}})
        && Zeile(db, u"Vorgabewerte"_s, {{u"ID"_s, u"h2"_s}, {u"Art"_s, u"Hersteller"_s}, {u"Wert"_s, u"Beta"_s}})
        && kategorie(u"k1"_s, u"Top"_s, 1, u"Dampf"_s) && kategorie(u"k2"_s, u"Top"_s, 1, u"Diesel"_s)
        && kategorie(u"k11"_s, u"k1"_s, 2, u"Tender"_s) && kategorie(u"k12"_s, u"k1"_s, 2, u"Wanne"_s) &&
        Zeile(db, u"Modelle"_s, {{u"ID"_s, u"A"_s}, {u"Hersteller"_s, u"h1"_s}, {u"Kategorie1"_s, u"k1"_s}, {u"Anzahl"_s, 2},
                                 {u"KaufPreis"_s, 1500}, {u"KaufDatum"_s, Tag(Monat(10))}, {u"VerkaufsDatum"_s, nie},
                                 {u"AktuellerWert"_s, 1000}, {u"KatalogPreis"_s, 2000}})
        && Zeile(db, u"Modelle"_s, {{u"ID"_s, u"B"_s}, {u"Hersteller"_s, u"h1"_s}, {u"Anzahl"_s, 1},
                                    {u"KaufPreis"_s, 500}, {u"KaufDatum"_s, Tag(Monat(10))},
                                    {u"VerkaufsDatum"_s, Tag(Monat(30))}, {u"VerkaufsPreis"_s, 2500},
                                    {u"AktuellerWert"_s, 300}})
        && Zeile(db, u"Modelle"_s, {{u"ID"_s, u"C"_s}, {u"Hersteller"_s, u"h2"_s}, {u"Anzahl"_s, 1},
                                    {u"KaufPreis"_s, 700}, {u"KaufDatum"_s, nie}, {u"VerkaufsDatum"_s, nie}})
        && Zeile(db, u"Modelle"_s, {{u"ID"_s, u"D"_s}, {u"Hersteller"_s, u"h2"_s}, {u"Anzahl"_s, 1},
                                    {u"KaufPreis"_s, 100}, {u"KaufDatum"_s, Tag(QDate(2001, 6, 1))},
                                    {u"VerkaufsDatum"_s, nie}, {u"AktuellerWert"_s, 50}})
        && Zeile(db, u"Historie"_s, {{u"ID"_s, u"HA1"_s}, {u"ModellID"_s, u"A"_s}, {u"Datum"_s, Tag(Monat(20))}})
        && Zeile(db, u"ErsatzTeile"_s, {{u"ID"_s, u"EA1"_s}, {u"HistorieID"_s, u"HA1"_s}, {u"Preis"_s, 300},
                                        {u"Anzahl"_s, 4}, {u"Hersteller"_s, u"h2"_s}})
        && Zeile(db, u"ErsatzTeile"_s, {{u"ID"_s, u"EA2"_s}, {u"HistorieID"_s, u"HA1"_s}, {u"Preis"_s, 450},
                                        {u"Anzahl"_s, 1}})
        && Zeile(db, u"Historie"_s, {{u"ID"_s, u"HC1"_s}, {u"ModellID"_s, u"C"_s}, {u"Datum"_s, Tag(Monat(5))}})
        && Zeile(db, u"ErsatzTeile"_s, {{u"ID"_s, u"EC1"_s}, {u"HistorieID"_s, u"HC1"_s}, {u"Preis"_s, 0}})
        && Zeile(db, u"Historie"_s, {{u"ID"_s, u"HC2"_s}, {u"ModellID"_s, u"C"_s}, {u"Datum"_s, Tag(Monat(3))}})
        && Zeile(db, u"Historie"_s, {{u"ID"_s, u"HD1"_s}, {u"ModellID"_s, u"D"_s}, {u"Datum"_s, Tag(Monat(0))}})
        && Zeile(db, u"ErsatzTeile"_s, {{u"ID"_s, u"ED1"_s}, {u"HistorieID"_s, u"HD1"_s}, {u"Preis"_s, 888}})
        && Zeile(db, u"Historie"_s, {{u"ID"_s, u"HD2"_s}, {u"ModellID"_s, u"D"_s}, {u"Datum"_s, Tag(Monat(60))}})
        && Zeile(db, u"ErsatzTeile"_s, {{u"ID"_s, u"ED2"_s}, {u"HistorieID"_s, u"HD2"_s}, {u"Preis"_s, 999}});
    // The commit runs only after all inserts succeeded.
    return ok && db.commit();
}

} // namespace GraphikSammlung
