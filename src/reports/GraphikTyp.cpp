/*
 * Holds the fixed description of the five chart windows. Each chart has a layout array of named
 * control rectangles, together with the window edges each control keeps its distance to while
 * resizing. A table pairs each Art with its window key, English title, bar colour, whether the
 * extra expense filters show, content height, canvas top and layout. Typ looks up a row, Titel
 * localizes the title under the row's key, and ResErsatzteileEinbeziehen gives the spare-parts
 * checkbox caption.
 */
#include "GraphikTyp.h"

#include "core/Lokalisierung.h"

using namespace Qt::Literals::StringLiterals;

namespace Graphik {

namespace {

// The expenses chart: three rows of filters.
constexpr Platz AusgabenLayout[] = {
    {"AnsichtText", {20, 20, 60, 18}, Links | Oben},
    {"Ansicht", {83, 19, 101, 20}, Links | Oben},
    {"HaendlerText", {203, 20, 55, 18}, Links | Oben},
    {"Haendler", {263, 19, 218, 20}, Links | Oben},
    {"EpocheText", {503, 20, 51, 18}, Links | Oben},
    {"Epoche", {559, 19, 60, 20}, Links | Oben},
    {"HerstellerText", {20, 50, 69, 18}, Links | Oben},
    {"Hersteller", {92, 49, 150, 20}, Links | Oben},
    {"OrtText", {255, 50, 35, 18}, Links | Oben},
    {"Ort", {293, 49, 147, 20}, Links | Oben},
    {"Ersatzteile", {458, 49, 252, 20}, Links | Oben},
    {"InArbeit", {631, 22, 16, 16}, Links | Oben},
    {"Aktualisieren", {775, 19, 105, 20}, Oben | Rechts},
    {"KategorieText", {20, 80, 69, 18}, Links | Oben},
    {"Kategorie1", {92, 79, 120, 20}, Links | Oben},
    {"Kategorie2", {217, 79, 120, 20}, Links | Oben},
    {"Kategorie3", {342, 79, 120, 20}, Links | Oben},
    {"Kategorie4", {467, 79, 120, 20}, Links | Oben},
    {"Kategorie5", {592, 79, 120, 20}, Links | Oben},
    {"Schliessen", {795, 49, 85, 20}, Oben | Rechts},
    {"Anzeige", {0, 120, 885, 280}, Links | Oben | Rechts | Unten},
    {"Hinweis", {0, 121, 885, 280}, Links | Oben | Rechts | Unten},
    {"Trennlinie", {0, 119, 901, 1}, Links | Oben | Rechts},
    {"ScrollHori", {0, 399, 885, 17}, Links | Rechts | Unten},
    {"ScrollVert", {884, 120, 16, 280}, Oben | Rechts | Unten},
};

// The four other charts: two rows of filters; the widths of the captions
// and two tops differ between them, places one pixel apart are made equal.
#define MQ_ZWEI_REIHEN(herstellerText, ortText, inArbeitOben, kategorieText, schliessenOben)               \
    {                                                                                                     \
        {"AnsichtText", {20, 20, 60, 18}, Links | Oben}, {"Ansicht", {83, 19, 101, 20}, Links | Oben},    \
        {"HerstellerText", {197, 20, herstellerText, 18}, Links | Oben},                                  \
        {"Hersteller", {269, 19, 150, 20}, Links | Oben},                                                  \
        {"OrtText", {432, 20, ortText, 18}, Links | Oben}, {"Ort", {470, 19, 147, 20}, Links | Oben},      \
        {"InArbeit", {697, inArbeitOben, 16, 16}, Links | Oben},                                          \
        {"Aktualisieren", {775, 19, 104, 20}, Oben | Rechts},                                             \
        {"KategorieText", {20, 50, kategorieText, 18}, Links | Oben},                                      \
        {"Kategorie1", {92, 49, 120, 20}, Links | Oben}, {"Kategorie2", {217, 49, 120, 20}, Links | Oben}, \
        {"Kategorie3", {342, 49, 120, 20}, Links | Oben}, {"Kategorie4", {467, 49, 120, 20}, Links | Oben}, \
        {"Kategorie5", {592, 49, 120, 20}, Links | Oben},                                                  \
        {"Schliessen", {795, schliessenOben, 85, 20}, Oben | Rechts},                                     \
        {"Anzeige", {0, 90, 885, 280}, Links | Oben | Rechts | Unten},                                     \
        {"Hinweis", {0, 91, 885, 280}, Links | Oben | Rechts | Unten},                                     \
        {"ScrollVert", {884, 90, 16, 280}, Oben | Rechts | Unten},                                         \
        {"ScrollHori", {0, 369, 885, 17}, Links | Rechts | Unten},                                         \
        {"Trennlinie", {0, 89, 901, 1}, Links | Oben | Rechts},                                            \
    }
// The arguments are the maker caption width, the place caption width, the top of the in-work
// indicator, the category caption width and the top of the close button; for example, the income
// chart gets 70, 33, 22, 67 and 49.
constexpr Platz EinnahmenLayout[] = MQ_ZWEI_REIHEN(70, 33, 22, 67, 49);
constexpr Platz AktWertLayout[] = MQ_ZWEI_REIHEN(67, 35, 22, 68, 50);
constexpr Platz KatPreisLayout[] = MQ_ZWEI_REIHEN(68, 35, 20, 68, 48);
constexpr Platz KaufPreisLayout[] = MQ_ZWEI_REIHEN(67, 34, 23, 69, 49);
#undef MQ_ZWEI_REIHEN

// Only the expenses row has the third filter row, so its canvas top and content height are each 30
// larger (120 against 90, 415 against 385), matching the Anzeige tops in the layouts.
constexpr GraphikTyp Tabelle[] = {
    {Art::Ausgaben, "AusgabenGraph", u"Costs", qRgb(255, 0, 128), true, 415, 120, AusgabenLayout},
    {Art::Einnahmen, "EinnahmenGraph", u"Earn", qRgb(0, 255, 128), false, 385, 90, EinnahmenLayout},
    {Art::AktWert, "AktWertGraph", u"Price", qRgb(0, 128, 192), false, 385, 90, AktWertLayout},
    {Art::KatPreis, "KatPreisGraph", u"Catalog Price", qRgb(255, 0, 0), false, 385, 90, KatPreisLayout},
    {Art::KaufPreis, "KaufPreisGraph", u"Purchase Price", qRgb(64, 128, 0), false, 385, 90, KaufPreisLayout},
};

} // namespace

std::span<const GraphikTyp> Typen()
{
    // The span covers all five rows in table order.
    return Tabelle;
}

const GraphikTyp &Typ(Art art)
{
    for (const GraphikTyp &typ : Tabelle)
        if (typ.art == art)
            return typ;
    // An Art not in the table falls back to the first row, the expenses chart.
    return Tabelle[0];
}

QString Titel(const GraphikTyp &typ)
{
    // The text key is the window key plus a suffix; for example, "EinnahmenGraph.ResFensterTitel"
    // with "Earn" as the fallback.
    const QByteArray name = QByteArray(typ.schluessel) + ".ResFensterTitel";
    return Lokalisiert(name.constData(), QString::fromUtf16(typ.titel));
}

QString ResErsatzteileEinbeziehen()
{
    return Lokalisiert("AusgabenGraph.ResErsatzteileEinbeziehen", u"Include spare parts"_s);
}

} // namespace Graphik
