/*
 * Describes the spare-parts flat list as one Art record: a column table, a statement function that
 * passes the pop-up and category choices to the database selection, two pop-ups (maker and kind)
 * and the category row. The constructor hands that record to FlacheAuswertung, and Liste returns
 * the same record, so the window and any other caller of Liste build rows from one description.
 * Instanz and Offen go through the shared single-window helpers.
 */
#include "Ersatzteile.h"

#include "core/Lokalisierung.h"
#include "core/Resourcen.h"


using namespace Qt::Literals::StringLiterals;
using ModellSpalten::Regel;
using ModellSpalten::Sortierung;

namespace {

// Each entry must stand at the same position as its heading in ResHauptliste, because the model
// takes its titles from that string split at tabs; both have 14 entries.
constexpr ModellSpalten::Spalte Spalten[] = {
    {u"Item", "E_Art"_L1, Regel::Vorgabe, Sortierung::Text},
    {u"Maker", "E_Hersteller"_L1, Regel::Vorgabe, Sortierung::Text},
    {u"Item Number", "E_ArtikelNummer"_L1, Regel::Text, Sortierung::Text},
    {u"Number", "E_Anzahl"_L1, Regel::Anzahl, Sortierung::Zahl},
    {u"Price", "E_Preis"_L1, Regel::Betrag, Sortierung::Betrag},
    {u"Text", "E_Textfeld"_L1, Regel::Text, Sortierung::Text},
    {u"Action", "H_Aktion"_L1, Regel::Vorgabe, Sortierung::Text},
    {u"Date", "H_Datum"_L1, Regel::Datum, Sortierung::Datum},
    {u"Title", "H_Titel"_L1, Regel::Text, Sortierung::Text},
    {u"Text", "H_Textfeld"_L1, Regel::Text, Sortierung::Text},
    {u"Class", "M_Baureihe"_L1, Regel::Text, Sortierung::Text},
    {u"Number", "M_BetriebsNr"_L1, Regel::Text, Sortierung::Text},
    {u"Maker", "M_Hersteller"_L1, Regel::Vorgabe, Sortierung::Text},
    {u"Text", "M_Textfeld"_L1, Regel::Text, Sortierung::Text},
};

DBInterface::Auswahl Abfrage(const DBInterface::PopupWahl &hersteller, const DBInterface::PopupWahl &art,
                             const std::array<DBInterface::PopupWahl, 5> &kategorie)
{
    // The record calls this with its pop-ups in filter order, maker first and kind second, while
    // the database call takes the kind first, so the two are swapped here.
    return DBInterface::DBSelErsatzteileAuswertung(art, hersteller, kategorie);
}

// The maker pop-up comes first in the filter pair, so it is stored as window value 2 and the kind
// as window value 3.
const FlacheAuswertung::Art Ersatzteilliste{
    "Ersatzteile",
    &Ersatzteile::ResFensterTitel,
    &Ersatzteile::ResHauptliste,
    {{{"Hersteller", "HerstellerText", &Resourcen::ResHerstellerDP, VorgabeArt::Hersteller, {202, 20, 68, 18},
       {274, 19, 150, 20}},
      {"Art", "ArtText", &Resourcen::ResArtDP, VorgabeArt::Ersatzteil, {19, 20, 34, 18}, {58, 19, 120, 20}}}},
    {20, 50, 67, 18},
    Spalten,
    &Abfrage,
};

} // namespace

QString Ersatzteile::ResFensterTitel() { return Lokalisiert("Ersatzteile.ResFensterTitel", u"Spare Parts"_s); }
QString Ersatzteile::ResHauptliste()
{
    // The fallback is the 14 headings joined by tabs, in the order of Spalten.
    return Lokalisiert("Ersatzteile.ResHauptliste",
                       u"Item\tMaker\tItem Number\tNumber\tPrice\tText\tAction\tDate\tTitle\tText\tClass\tNumber\t"
                       "Maker\tText"_s);
}

Ersatzteile *Ersatzteile::Instanz()
{
    return Einzeln<Ersatzteile>(true);
}

Ersatzteile *Ersatzteile::Offen()
{
    return Zeiger<Ersatzteile>();
}

const FlacheAuswertung::Art &Ersatzteile::Liste()
{
    return Ersatzteilliste;
}

Ersatzteile::Ersatzteile() : FlacheAuswertung(Ersatzteilliste) {}

Ersatzteile::~Ersatzteile() = default;
