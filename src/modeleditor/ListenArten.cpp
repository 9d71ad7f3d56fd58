/*
 * Holds one constant description per dependent-record list: history, functions, life story and
 * train formation. Callers reach the table in three ways: all rows through Listen, one row by kind
 * through Beschreibung, or one row by control name through BeschreibungDerListe. AktuelleZeile
 * gives the row that list actions work on.
 */
#include "ListenArten.h"

#include <QAbstractItemView>

using namespace ModellEditor;

namespace {

constexpr ListenSpalte HistSpalten[] = {
    {u"Aktion", Inhalt::Name}, {u"Datum", Inhalt::Datum}, {u"Titel", Inhalt::Text}, {u"Textfeld", Inhalt::Text}};
constexpr ListenSpalte FunkSpalten[] = {
    {u"Funktion", Inhalt::Name}, {u"Nummer", Inhalt::Text}, {u"Wert", Inhalt::Text}, {u"Textfeld", Inhalt::Text}};
constexpr ListenSpalte LebenSpalten[] = {
    {u"Dienststelle", Inhalt::Text}, {u"VonDatum", Inhalt::Datum}, {u"BisDatum", Inhalt::Datum},
    {u"Lackierung", Inhalt::Name},   {u"Einsatz", Inhalt::Text},    {u"Umbauten", Inhalt::Text},
    {u"Textfeld", Inhalt::Text}};
constexpr ListenSpalte ZugSpalten[] = {
    {u"Zug", Inhalt::Name}, {u"WagenNr", Inhalt::Text}, {u"Titel", Inhalt::Text}, {u"Textfeld", Inhalt::Text}};

// The && stops at the first failure. If the spare parts cannot be deleted, the history entry stays
// and false is returned.
bool LoescheHistorie(const QString &id)
{
    // The spare parts first, each with its tombstone, then the entry.
    return DBInterface::DBDelErsatzteilHistorieID(id) && DBInterface::DBDelHistorieID(id);
}

using A = ModellKopieren::Abhaengige;

// Beschreibung indexes this array by the numeric value of ListenArt, so the rows must stay in the
// order of that enum's values. Only the life-story row differs in sorting: it keeps column 1
// (VonDatum) when the list has no sort column, and it is not re-sorted by its first column after
// each fill.
const ListenBeschreibung Tabelle[] = {
    {ListenArt::Historie, u"HistListe", u"Historie", u"HistInArbeit", u"ModelleHist",
     DBInterface::DBSelHistorieModellIDFelder, HistSpalten,
     {u"HistEinfuegen", u"HistAendern", u"HistLoeschen", u"HistKopieren"}, &ModellEditorDienste::Historie, {u"HistorieAendern", u"HistorieEinfuegen"},
     -1, true, LoescheHistorie, A::Historie, u"Historie kopieren", true},
    {ListenArt::Funktion, u"FunkListe", u"Funktionen", u"FunkInArbeit", u"ModelleFunktion",
     DBInterface::DBSelFunktionenModellID, FunkSpalten,
     {u"FunkEinfuegen", u"FunkAendern", u"FunkLoeschen", u"FunkKopieren"}, &ModellEditorDienste::Funktion, {u"FunktionAendern", u"FunktionEinfuegen"},
     -1, true, DBInterface::DBDelFunktionenID, A::Funktion, u"Funktion kopieren", true},
    {ListenArt::Leben, u"LebenListe", u"Lebenslauf", u"LebenInArbeit", u"ModelleLeben",
     DBInterface::DBSelLebenModellIDListe, LebenSpalten,
     {u"LebenEinfuegen", u"LebenAendern", u"LebenLoeschen", u"LebenKopieren"}, &ModellEditorDienste::Leben, {u"LebenAendern", u"LebenEinfuegen"},
     1, false, DBInterface::DBDelLebenID, A::Leben, u"Lebenslauf kopieren", false},
    {ListenArt::Zug, u"ZugListe", u"Zugbildung", u"ZugInArbeit", u"ModelleZug", DBInterface::DBSelZugbildungModellID,
     ZugSpalten, {u"ZugEinfuegen", u"ZugAendern", u"ZugLoeschen", u"ZugKopieren"}, &ModellEditorDienste::Zug, {u"ZugAendern", u"ZugEinfuegen"},
     -1, true, DBInterface::DBDelZugbildungID, A::Zug, u"Zug kopieren", true},
};

} // namespace

std::span<const ListenBeschreibung> ModellEditor::Listen()
{
    return Tabelle;
}

const ListenBeschreibung &ModellEditor::Beschreibung(ListenArt art)
{
    return Tabelle[size_t(art)];
}

// Compares names case-insensitively and returns the first row that matches. The search is a linear
// pass over the four rows.
const ListenBeschreibung *ModellEditor::BeschreibungDerListe(QStringView liste)
{
    for (const ListenBeschreibung &b : Tabelle)
        if (liste.compare(QStringView(b.liste), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

// Returns the lowest selected row index, not the row selected first. Selecting rows 5 and then 2
// gives 2, and an empty selection gives -1.
int ModellEditor::AktuelleZeile(const QAbstractItemView *liste)
{
    int zeile = -1;
    for (const QModelIndex &index : liste->selectionModel()->selectedRows())
        if (zeile < 0 || index.row() < zeile)
            zeile = index.row();
    return zeile;
}
