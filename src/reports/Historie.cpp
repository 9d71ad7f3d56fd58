/*
 * Describes the history evaluation as a flat list: one constant description holds the column
 * table, the maker and action pop-ups and the function that builds the statement, and it is handed
 * to FlacheAuswertung when the window is constructed. Instanz and Offen reach the single window
 * through Einzeln and Zeiger, and Liste returns the same description.
 */
#include "Historie.h"

#include "core/Lokalisierung.h"
#include "core/Resourcen.h"


using namespace Qt::Literals::StringLiterals;
using ModellSpalten::Regel;
using ModellSpalten::Sortierung;

namespace {

// The eight columns, in the order of the tab-separated titles in ResHauptliste. Each column has a
// caption, a field name, a display rule and a sort kind. The two "Text" columns read different
// fields, H_Textfeld and M_Textfeld.
constexpr ModellSpalten::Spalte Spalten[] = {
    {u"Action", "H_Aktion"_L1, Regel::Vorgabe, Sortierung::Text},
    {u"Date", "H_Datum"_L1, Regel::Datum, Sortierung::Datum},
    {u"Title", "H_Titel"_L1, Regel::Text, Sortierung::Text},
    {u"Text", "H_Textfeld"_L1, Regel::Text, Sortierung::Text},
    {u"Class", "M_Baureihe"_L1, Regel::Text, Sortierung::Text},
    {u"Number", "M_BetriebsNr"_L1, Regel::Text, Sortierung::Text},
    {u"Maker", "M_Hersteller"_L1, Regel::Vorgabe, Sortierung::Text},
    {u"Text", "M_Textfeld"_L1, Regel::Text, Sortierung::Text},
};

// The pop-up values arrive as maker, then action, but DBSelHistorieAuswertung takes the action
// first, so the call swaps them.
DBInterface::Auswahl Abfrage(const DBInterface::PopupWahl &hersteller, const DBInterface::PopupWahl &aktion,
                             const std::array<DBInterface::PopupWahl, 5> &kategorie)
{
    return DBInterface::DBSelHistorieAuswertung(aktion, hersteller, kategorie);
}

// The pop-up entries give the maker and action their setting keys, label names, entry sources,
// kinds of default and two rectangles each.
const FlacheAuswertung::Art Historienliste{
    "Historie",
    &Historie::ResFensterTitel,
    &Historie::ResHauptliste,
    {{{"Hersteller", "HerstellerText", &Resourcen::ResHerstellerDP, VorgabeArt::Hersteller, {217, 20, 68, 18},
       {289, 19, 150, 20}},
      {"Aktion", "AktionText", &Resourcen::ResAktionDP, VorgabeArt::Aktion, {20, 20, 48, 18}, {73, 19, 120, 20}}}},
    {20, 50, 69, 18},
    Spalten,
    &Abfrage,
};

} // namespace

QString Historie::ResFensterTitel() { return Lokalisiert("Historie.ResFensterTitel", u"History"_s); }
QString Historie::ResHauptliste()
{
    return Lokalisiert("Historie.ResHauptliste", u"Action\tDate\tTitle\tText\tClass\tNumber\tMaker\tText"_s);
}

Historie *Historie::Instanz()
{
    return Einzeln<Historie>(true);
}

Historie *Historie::Offen()
{
    return Zeiger<Historie>();
}

const FlacheAuswertung::Art &Historie::Liste()
{
    return Historienliste;
}

// The base class receives the same static description that Liste returns.
Historie::Historie() : FlacheAuswertung(Historienliste) {}

Historie::~Historie() = default;
