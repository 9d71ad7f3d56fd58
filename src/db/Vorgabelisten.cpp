// The seed lists and the category tree of a new database.
#include "Vorgabelisten.h"

#include "core/Debug.h"
#include "core/Hilfsroutinen_Kern.h"
#include "core/Lokalisierung.h"
#include "db/ListenKatalog.h"

#include <QDateTime>

namespace Vorgabelisten {

namespace {

// The dealer names are our own examples; the other fixed lists are the
// program's standing texts. Duplicates ("2B") stay: they are stored as listed.
constexpr Liste AlleListen[] = {
    {u"Achsfolge", nullptr,
     u"1A;1A1;2A;1B;2B;2B;2B2;C;1C;2C;1C1;2C1;1C2;2C2;D;1D;1D1;1D2;2D;2D1;2D2;E;E1;1E;2E;1E1;1E,2;2E1;2F1;CC;(1C)C;(1C)1;(1C)C2;(2C)C2;(2C)C3;DD;(1D)D1;(1D)D2;(2D)D2;(1E)E1"},
    {u"Ort", "app.VorgabeOrt",
     u"Exhibition;Suitcase;Showcase"},
    {u"Bewertung", "app.VorgabeBewertung",
     u"1 very well;2 well;3 satisfying;4 sufficent;5 imperfect"},
    {u"Epoche", nullptr,
     u"I;II;III;IV;V"},
    {u"Gesellschaft", nullptr,
     u"DB (Deutsche Bundesbahn);DBP (Deutsche Bundespost);DR (Deutsche Reichsbahn);DRG (Deutsche Reichsbahngesellschaft);SBB (Schweizer Bundesbahnen)"},
    {u"Haendler", nullptr,
     u"Modellbahn Becker;Spielwaren Krause;Eisenbahnladen Nord;Modellbau Sommer;Bahnhof Hobby;Lokschuppen Meier;Modelltechnik West;Schienenwelt;Spur und Zug"},
    {u"Hersteller", nullptr,
     u"Arnold;Bachmann;Bauer;Brawa;Conrad;Dingler;Electrotren;Fleischmann;Gützold;Hobbytrain;Ibertren;Kato;Lemke;LGB;Lima;Mehano;Märklin;Piko;Rietze;Roco;Sachsenmodelle;Tillig;Trix;Weinert"},
    {u"Aktion", "app.VorgabeAktion",
     u"Maintenance;Repair;Retrofit"},
    {u"Ersatzteil", "app.VorgabeErsatzteil",
     u"Wheels;Motor;Lamp"},
    {u"Lieferant", nullptr,
     u"ABB;ADtranz;Henschel;Klöckner-Humboldt-Deutz;Krupp;MTU;Siemens"},
    {u"Geschwindigkeit", "app.VorgabeGeschwindigkeit",
     u"Slow gear;Fast gear;Freight transport;Passenger transport"},
    {u"Lackierung", "app.VorgabeLackierung",
     u"Red;Blue;White;Black"},
    {u"Decoder", nullptr,
     u"Lenz;Rautenhaus"},
    {u"Funktion", nullptr,
     u"Rauchgenerator;Spitzenlicht"},
    {u"Zugbildung", nullptr,
     u"Rheingold;Orientexpress;TEE"},
    {u"Tender", nullptr,
     u"3T 20;2´3T 38;2´2´T 34"},
    {u"Gleissystem", "app.VorgabeGleissystem",
     u"2 Leiter;3 Leiter"},
    {u"Stromsystem", nullptr,
     u"16 2/3 Hz (15 kV);16 2/3 Hz (3 kV);16 2/3 Hz (25 kV)"},
};

// The no-date value keeps the current time of day, as every new row's mark.
QDateTime KeinDatum()
{
    return QDateTime(Hilfsroutinen::GetDatumUngueltig(), QTime::currentTime());
}

// The five placeholders are filled in the order ID, Art, Eingearbeitet, Geaendert, Wert, which
// SchreibeListe follows.
const QString VorgabeInsert = QStringLiteral(
    "INSERT INTO Vorgabewerte (ID, Art, Eingearbeitet, Geaendert, Wert) VALUES (?, ?, ?, ?, ?)");
// Seven placeholders, filled by Baum::knoten and SchreibeKategorieWert in this column order.
const QString KategorieInsert = QStringLiteral(
    "INSERT INTO Kategorien (ID, Eingearbeitet, Geaendert, Nummer, MotherNummer, Ebene, Wert) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)");

// Writes one row per entry between ";", each with a fresh ID from neueId. The two times are taken
// once, so all rows of a list share them. Empty parts are kept, so "a;;b" writes three rows, one
// with an empty Wert.
void SchreibeListe(ZeilenSchreiber &schreiber, const QString &art, const QString &liste, const IdQuelle &neueId)
{
    const QDateTime keinDatum = KeinDatum();
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (const QString &eintrag : liste.split(u';'))
        schreiber.schreibe({neueId(), art, keinDatum, jetzt, eintrag});
}

// Writes the category tree through one prepared insert.
class Baum
{
public:
    // Keeps a reference to neueId, so the IdQuelle must outlive the Baum; all nodes share one
    // prepared insert and one pair of times.
    Baum(Connection &db, const IdQuelle &neueId)
        : m_schreiber(db, KategorieInsert)
        , m_neueId(neueId)
    {
    }

    void schreibe();
    bool fehler() const { return m_schreiber.fehler(); }

private:
    void knoten(const QString &nummer, const QString &mutter, int ebene, const QString &wert)
    {
        m_schreiber.schreibe({m_neueId(), m_keinDatum, m_jetzt, nummer, mutter, ebene, wert});
    }
    void unterEbene3(const QString &nummer3, const QString &text3);

    ZeilenSchreiber m_schreiber;
    const IdQuelle &m_neueId;
    const QDateTime m_keinDatum = KeinDatum();
    const QDateTime m_jetzt = QDateTime::currentDateTime();
    // The five level lists, read once.
    const QStringList m_ebene4 = KategorieEbene4().split(u';');
    const QStringList m_ebene5 = KategorieEbene5().split(u';');
};

// A node's code is the 1-based positions of its ancestors and itself, filled
// up with "0" to five digits.
QString Code(const QString &praefix, qsizetype position)
{
    // E.g. prefix "12" and position 2 give "123", filled to "12300"; an empty prefix and position
    // 0 give "10000".
    return QString(praefix + QString::number(position + 1)).leftJustified(5, u'0');
}

// Every level-1 entry gets every level-2 entry, and each of those gets every level-3 entry. A
// node's number keeps its parent's digits, e.g. "10000" (first of level 1, parent "Top"), its
// second level-2 child "12000", and that node's second level-3 child "12200".
void Baum::schreibe()
{
    const QStringList ebene1 = KategorieEbene1().split(u';');
    const QStringList ebene2 = KategorieEbene2().split(u';');
    const QStringList ebene3 = KategorieEbene3().split(u';');
    for (qsizetype p1 = 0; p1 < ebene1.size(); ++p1) {
        const QString n1 = Code(QString(), p1);
        knoten(n1, QStringLiteral("Top"), 1, ebene1[p1]);
        for (qsizetype p2 = 0; p2 < ebene2.size(); ++p2) {
            const QString n2 = Code(n1.left(1), p2);
            knoten(n2, n1, 2, ebene2[p2]);
            for (qsizetype p3 = 0; p3 < ebene3.size(); ++p3) {
                const QString n3 = Code(n2.left(2), p3);
                knoten(n3, n2, 3, ebene3[p3]);
                unterEbene3(n3, ebene3[p3]);
            }
        }
    }
}

void Baum::unterEbene3(const QString &nummer3, const QString &text3)
{
    const auto gleich = [&text3](const QString &s) { return text3.compare(s, Qt::CaseInsensitive) == 0; };
    // Matched case-insensitively against the localized names, so the level-3 list and ResWaggon,
    // ResAuto and ResTriebwagen must be localized alike for these cases to apply. E.g. the car
    // node "12100" gets "12101" and "12102" at level 4.
    if (gleich(ResWaggon()) || gleich(ResAuto())) {
        // Cars and wagons are split by use right away, one level early; the
        // skipped position reads 0 in their codes.
        for (qsizetype p5 = 0; p5 < m_ebene5.size(); ++p5)
            knoten(Code(nummer3.left(3) + u'0', p5), nummer3, 4, m_ebene5[p5]);
        return;
    }
    // Railcars get the level-4 nodes but no level 5 below them.
    const bool mitEbene5 = !gleich(ResTriebwagen());
    for (qsizetype p4 = 0; p4 < m_ebene4.size(); ++p4) {
        // E.g. under "12200", Electric becomes "12210" and its first level-5 child "12211".
        const QString n4 = Code(nummer3.left(3), p4);
        knoten(n4, nummer3, 4, m_ebene4[p4]);
        if (!mitEbene5)
            continue;
        for (qsizetype p5 = 0; p5 < m_ebene5.size(); ++p5)
            knoten(Code(n4.left(4), p5), n4, 5, m_ebene5[p5]);
    }
}

} // namespace

// A view of the static table, which lives for the whole run.
std::span<const Liste> Listen()
{
    return AlleListen;
}

// Looks the kind up in AlleListen. The text is localized through the list's key when it has one,
// and the result is empty for an unknown kind.
QString ListenText(QStringView art)
{
    for (const Liste &l : AlleListen) {
        if (art == QStringView(l.art)) {
            const QString text = QString::fromUtf16(l.text);
            return l.lokalName ? Lokalisiert(l.lokalName, text) : text;
        }
    }
    return QString();
}

QString KategorieEbene1() { return Lokalisiert("app.KategorieEbene1", QStringLiteral("Wanted;Ownership;Sold;Scrapped")); }
// The gauges are not localized.
QString KategorieEbene2() { return QStringLiteral("0;I;H0;H0e;N;Z"); }
QString KategorieEbene3() { return Lokalisiert("app.KategorieEbene3", QStringLiteral("Car;Locomotive;Railcar;Wagon;Set")); }
QString KategorieEbene4() { return Lokalisiert("app.KategorieEbene4", QStringLiteral("Electric;Diesel;Steam")); }
QString KategorieEbene5() { return Lokalisiert("app.KategorieEbene5", QStringLiteral("Passenger;Goods")); }
QString ResWaggon() { return Lokalisiert("app.ResWaggon", QStringLiteral("Wagon")); }
QString ResAuto() { return Lokalisiert("app.ResAuto", QStringLiteral("Car")); }
QString ResTriebwagen() { return Lokalisiert("app.ResTriebwagen", QStringLiteral("Railcar")); }

// All three parts run even after one fails, so their rows are written as far as they get; the
// result is true only when none reported an error.
bool VorgabeInit(Connection &db, const IdQuelle &neueId)
{
    Debug::SchreibeDebug(QStringLiteral("Schreibe DBAnlegen"));
    // One prepared insert serves every list.
    ZeilenSchreiber schreiber(db, VorgabeInsert);
    for (const Liste &l : AlleListen)
        SchreibeListe(schreiber, QString::fromUtf16(l.art), ListenText(l.art), neueId);
    const bool baumOk = KategorienInit(db, neueId);
    const bool katalogOk = ListenKatalog::ListenInit(db, neueId);
    return !schreiber.fehler() && baumOk && katalogOk;
}

// Writes one caller-given list with the same row form as the seed lists.
bool SchreibeVorgabewerte(Connection &db, const QString &art, const QString &liste, const IdQuelle &neueId)
{
    ZeilenSchreiber schreiber(db, VorgabeInsert);
    SchreibeListe(schreiber, art, liste, neueId);
    return !schreiber.fehler();
}

bool KategorienInit(Connection &db, const IdQuelle &neueId)
{
    Baum baum(db, neueId);
    baum.schreibe();
    return !baum.fehler();
}

bool SchreibeKategorieWert(Connection &db, const QString &nummer, const QString &mutter, int ebene,
                           const QString &wert, const IdQuelle &neueId)
{
    ZeilenSchreiber schreiber(db, KategorieInsert);
    schreiber.schreibe({neueId(), KeinDatum(), QDateTime::currentDateTime(), nummer, mutter, ebene, wert});
    return !schreiber.fehler();
}

} // namespace Vorgabelisten
