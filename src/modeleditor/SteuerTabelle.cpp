// The 191 controls of the model editor, in creation order. A short builder
// per family fills what its members share; each row then reads as the
// control's name, place, size, tab number and what sets it apart.
#include "SteuerTabelle.h"

#include "ModellBearbeitenTexte.h"

#include "core/Resourcen.h"
#include "widgets/Bilder.h"

using namespace Qt::Literals::StringLiterals;

namespace ModellEditor {

namespace {

using A = SteuerArt;
using Text = QString (*)();

// The events of a family, in binding order.
constexpr const char *PopupEreignisse = "Change MouseDown Open";
// Like every list below, this is split at spaces and bound in order. Each word must match an
// EreignisNamen entry exactly, case included, or be CompareRows or CellBackgroundPaint, which the
// register handles itself. A word that is neither is dropped.
constexpr const char *TextEreignisse = "MouseDown TextChange KeyDown";
constexpr const char *JahrEreignisse = "TextChange MouseDown KeyDown";
// Adds GotFocus and LostFocus to the text events. The register reports these only through its
// event filter, and only when the field itself gains or loses focus.
constexpr const char *MassEreignisse = "TextChange MouseDown KeyDown GotFocus LostFocus";
// LostFocus comes first here, so among date fields it is the first event bound.
constexpr const char *DatumEreignisse = "LostFocus TextChange MouseDown KeyDown";
// CellBackgroundPaint binds nothing in the register: the list's model colours the even rows
// itself.
constexpr const char *ListenEreignisse = "DoubleClick Change KeyDown MouseDown CellBackgroundPaint";
// CompareRows makes the register give HistListe and LebenListe their date columns through
// Spaltenarten. It sets no event bit.
constexpr const char *SortierListenEreignisse = "DoubleClick Change CompareRows KeyDown MouseDown CellBackgroundPaint";

using Bilder::KalenderIcon;
using Bilder::LinksPfeilGross;
using Bilder::RechtsPfeilGross;

// Captions are stored as functions, matching the Text pointer type, so these fixed strings fit
// beside the resource texts.
QString TextI() { return u"I"_s; }
// The initial caption of every EinheitKnopf.
QString TextMm() { return u"mm"_s; }
QString TextEur() { return u"EUR"_s; }
// The captions "1" to "4" of the four BildKnopf members.
QString Text1() { return u"1"_s; }
QString Text2() { return u"2"_s; }
QString Text3() { return u"3"_s; }
QString Text4() { return u"4"_s; }

// The six page captions, joined by carriage returns.
QString Seitentitel()
{
    // The order matches the pages numbered 1 to 6 in the rows' seite field. Page 0 is the window
    // outside the panel. Seite -1 marks the timer and the socket, which have no place on screen.
    return QStringList{Resourcen::ResModell(), ModellBearbeitenTexte::ResFunktionen(), Resourcen::ResOriginal(),
                       Resourcen::ResZugbildung(), Resourcen::ResNotiz(), ModellBearbeitenTexte::ResDokumente()}
        .join(u'\r');
}

SteuerDaten Etikett(const char *name, int seite, QRect ort, int tab, Text text)
{
    // Labels set no events, so the register connects nothing for them.
    return {.name = name, .art = A::Etikett, .seite = seite, .ort = ort, .tab = tab, .text = text};
}

SteuerDaten Popup(const char *name, int seite, QRect ort, int tab, const char *ereignisse = PopupEreignisse)
{
    // Most pick lists take the default. Rows such as Bewertung and Lackierung pass their own list
    // to add GotFocus or change the binding order.
    return {.name = name, .art = A::Popup, .seite = seite, .ort = ort, .tab = tab, .ereignisse = ereignisse};
}

SteuerDaten Feld(const char *name, int seite, QRect ort, int tab, int grenze, const char *ereignisse,
                 quint16 merkmale = 0)
{
    // grenze is 250 for free text, 4 for years, 10 for dates, 6 for measures and 0 for the price
    // fields in the rows below.
    return {.name = name, .art = A::Feld, .seite = seite, .ort = ort, .tab = tab, .grenze = grenze,
            .merkmale = merkmale, .ereignisse = ereignisse};
}

// The "I" button beside a pick list.
SteuerDaten InfoKnopf(const char *name, int seite, QRect ort, int tab, quint16 merkmale = 0)
{
    // RundBevel is added to whatever flags the row passes: AchsfolgeInfo gets Umschalten |
    // RundBevel. The cast back to quint16 is needed because | on the flags yields an int.
    return {.name = name, .art = A::Bevel, .seite = seite, .ort = ort, .tab = tab, .text = TextI,
            .hilfe = Resourcen::HlpVorgabeInfo, .merkmale = quint16(merkmale | RundBevel), .ereignisse = "Action"};
}

// The unit button beside a measure field; its caption becomes the unit when the window opens.
SteuerDaten EinheitKnopf(const char *name, int index, int seite, QRect ort, int tab, const char *ereignisse)
{
    // Single unit buttons pass index -1. The three HoechstEinheit buttons pass 1 to 3, the same
    // indices as the Hoechst and HoechstArt rows at the same heights. The event order varies by
    // row: "Open Action" or "Action Open".
    return {.name = name, .index = index, .art = A::Bevel, .seite = seite, .ort = ort, .tab = tab, .text = TextMm,
            .hilfe = ModellBearbeitenTexte::HlpEinheitDialog, .ereignisse = ereignisse};
}

SteuerDaten KalenderKnopf(const char *name, int seite, QRect ort, int tab)
{
    // Shows the calendar icon instead of a caption and is left out of tab order.
    return {.name = name, .art = A::Bevel, .seite = seite, .ort = ort, .tab = tab, .merkmale = KeinTabStopp,
            .bild = KalenderIcon, .ereignisse = "Action"};
}

SteuerDaten Waehrung(const char *name, QRect ort, int tab)
{
    // Always on page 1. Its Open event lets a handler replace the "EUR" caption when the window
    // opens.
    return {.name = name, .art = A::Etikett, .seite = 1, .ort = ort, .tab = tab, .text = TextEur,
            .ereignisse = "Open"};
}

SteuerDaten Haken(const char *name, QRect ort, int tab, Text text)
{
    // Every check box sits on page 1.
    return {.name = name, .art = A::Haken, .seite = 1, .ort = ort, .tab = tab, .text = text, .ereignisse = "Action"};
}

SteuerDaten Knopf(const char *name, int seite, QRect ort, int tab, Text text, quint16 merkmale = 0,
                  Text hilfe = nullptr)
{
    // The general push button. The dependent-record buttons below build on it.
    return {.name = name, .art = A::Knopf, .seite = seite, .ort = ort, .tab = tab, .text = text, .hilfe = hilfe,
            .merkmale = merkmale, .ereignisse = "Action"};
}

// The four buttons and the wheel under a list of dependent records.
SteuerDaten Einfuegen(const char *name, int seite, int tab, quint16 merkmale = 0)
{
    // The four buttons sit 100 pixels apart at y 561, from x 32 to 332, with the wheel at x 432.
    // Lists on pages 1 to 4 use them. HistEinfuegen, FunkEinfuegen and ZugEinfuegen pass
    // DimmtNicht; LebenEinfuegen does not.
    return Knopf(name, seite, {32, 561, 80, 20}, tab, Resourcen::ResEinfuegen, merkmale);
}
SteuerDaten Aendern(const char *name, int seite, int tab)
{
    return Knopf(name, seite, {132, 561, 80, 20}, tab, Resourcen::ResAendern);
}
SteuerDaten Loeschen(const char *name, int seite, int tab)
{
    return Knopf(name, seite, {232, 561, 80, 20}, tab, Resourcen::ResLoeschen);
}
SteuerDaten Kopieren(const char *name, int seite, int tab)
{
    return Knopf(name, seite, {332, 561, 80, 20}, tab, Resourcen::ResKopieren);
}
SteuerDaten Rad(const char *name, int seite, QRect ort, int tab)
{
    // A wheel binds no events and has no caption.
    return {.name = name, .art = A::Rad, .seite = seite, .ort = ort, .tab = tab};
}

SteuerDaten KopierListe(const char *name, int seite, QRect ort, int tab, Text titel, Text hilfe, const char *breiten,
                        const char *ereignisse)
{
    // breiten lists the column widths separated by commas: "120,80,200" for three columns.
    // LebenListe passes nullptr.
    return {.name = name, .art = A::KopierListe, .seite = seite, .ort = ort, .tab = tab, .text = titel,
            .hilfe = hilfe, .breiten = breiten, .ereignisse = ereignisse};
}

SteuerDaten BildKnopf(int index, int top, int tab, Text text, quint16 merkmale = 0)
{
    // Member 0 is registered as "BildAuswahl", the others as "Bildauswahl".
    return {.name = index == 0 ? "BildAuswahl" : "Bildauswahl", .index = index, .art = A::Bevel, .seite = 1,
            .ort = {896, top, 22, 22}, .tab = tab, .text = text,
            .merkmale = quint16(merkmale | Umschalten | RundBevel), .ereignisse = "Action"};
}

SteuerDaten Kategorie(int index, int links)
{
    // The five pick lists start 172 pixels apart, at 92, 264, 436, 608 and 780. Their tab numbers
    // equal their indices 1 to 5, which fills the gap between the label's 0 and BaureiheText's 6.
    return {.name = "Kategorie", .index = index, .art = A::Popup, .seite = 0, .ort = {links, 19, 150, 20},
            .tab = index, .ereignisse = "Change Open"};
}

SteuerDaten Hoechst(int index, int top, int tab)
{
    // Each Hoechst field shares its index and top (290, 320 or 350) with a HoechstArt and a
    // HoechstEinheit row, making one row of the maximum-speed group.
    return {.name = "Hoechst", .index = index, .art = A::Feld, .seite = 3, .ort = {637, top, 55, 22}, .tab = tab,
            .grenze = 6, .ereignisse = MassEreignisse};
}

SteuerDaten HoechstArt(int index, int top, int tab)
{
    return {.name = "HoechstArt", .index = index, .art = A::Popup, .seite = 3, .ort = {757, top, 150, 20},
            .tab = tab, .ereignisse = PopupEreignisse};
}

// The vector's order is the order of creation and registration. Tab numbers count within each
// seite. Several rows at the end belong to earlier pages and fill the tab gaps left there, such as
// GleisSystem at 36 to 38 on page 1.
std::vector<SteuerDaten> BaueTabelle()
{
    namespace MB = ModellBearbeitenTexte;
    // Designated initializers must name SteuerDaten's members in declaration order, which is why
    // every row lists name, index, art, seite, ort, tab and so on in that sequence.
    return {
        // CreateControls0: the header, the tab panel and the first rows of the page "Model".
        Etikett("KategorieText", 0, {20, 20, 71, 18}, 0, Resourcen::ResKategorieDP),
        Kategorie(1, 92), Kategorie(2, 264), Kategorie(3, 436), Kategorie(4, 608), Kategorie(5, 780),
        Etikett("BaureiheText", 0, {20, 50, 62, 18}, 6, Resourcen::ResBaureiheDP),
        Feld("Baureihe", 0, {120, 48, 150, 22}, 7, 250, TextEreignisse),
        Etikett("BetriebsNrText", 0, {293, 50, 112, 18}, 8, MB::ResBetriebsnrDP),
        Feld("BetriebsNr", 0, {410, 48, 241, 22}, 9, 250, "MouseDown KeyDown TextChange"),
        Etikett("AchsfolgeText", 0, {670, 50, 69, 18}, 10, Resourcen::ResAchsfolgeDP),
        Popup("Achsfolge", 0, {741, 49, 157, 20}, 11),
        InfoKnopf("AchsfolgeInfo", 0, {908, 48, 22, 22}, 12, Umschalten),
        Etikett("GesellschaftText", 0, {20, 80, 83, 18}, 13, Resourcen::ResGesellschaftDP),
        Popup("Gesellschaft", 0, {111, 79, 504, 20}, 14),
        InfoKnopf("GesellschaftInfo", 0, {626, 78, 25, 22}, 15, Umschalten),
        Etikett("TenderText", 0, {670, 80, 69, 18}, 16, Resourcen::ResTenderDP),
        Popup("Tender", 0, {741, 79, 157, 20}, 17),
        InfoKnopf("TenderInfo", 0, {908, 78, 22, 22}, 18, Umschalten | NimmtFokus),
        {.name = "Auswahl", .art = A::Reiter, .seite = 0, .ort = {20, 110, 910, 491}, .tab = 19, .text = Seitentitel,
         .merkmale = KeinTabStopp, .kanten = AlleKanten, .ereignisse = "Change MouseDown"},
        Etikett("HerstellerText", 1, {32, 150, 73, 18}, 0, Resourcen::ResHerstellerDP),
        Popup("Hersteller", 1, {104, 149, 268, 20}, 1),
        InfoKnopf("HerstellerInfo", 1, {380, 148, 22, 22}, 2, NimmtFokus),
        Etikett("EpocheText", 1, {445, 150, 55, 18}, 3, Resourcen::ResEpocheDP),
        Popup("Epoche", 1, {503, 149, 60, 20}, 4),
        InfoKnopf("EpocheInfo", 1, {571, 148, 22, 22}, 5),
        Etikett("ArtikelNrText", 1, {32, 180, 107, 18}, 8, Resourcen::ResArtikelnrDP),
        Feld("ArtikelNr", 1, {142, 178, 116, 22}, 9, 250, TextEreignisse),
        Etikett("OrtText", 1, {274, 180, 37, 18}, 10, Resourcen::ResOrtDP),
        Popup("Ort", 1, {313, 178, 250, 20}, 11),

        // CreateControls1: the page "Model" down to the paint scheme.
        InfoKnopf("OrtInfo", 1, {571, 178, 22, 22}, 12),
        Etikett("BewertungText", 1, {32, 210, 79, 18}, 14, Resourcen::ResBewertungDP),
        Popup("Bewertung", 1, {111, 209, 259, 20}, 15, "Change MouseDown Open GotFocus"),
        InfoKnopf("BewertungInfo", 1, {378, 208, 22, 22}, 16, Umschalten),
        Etikett("SerienNrText", 1, {32, 240, 100, 18}, 21, MB::ResSeriennrDP),
        Feld("SerienNr", 1, {136, 238, 297, 22}, 22, 250, "MouseDown TextChange KeyDown Open"),
        Etikett("LaengeText", 1, {414, 210, 50, 18}, 20, Resourcen::ResLaengeDP),
        Feld("Laenge", 1, {460, 207, 73, 22}, 17, 250, MassEreignisse),
        EinheitKnopf("LaengeEinheit", -1, 1, {543, 207, 50, 22}, 18, "Open Action"),
        {.name = "Bild", .art = A::Leinwand, .seite = 1, .ort = {610, 149, 273, 109}, .tab = 6,
         .hilfe = Resourcen::HlpBildEinsetzen, .merkmale = KeinTabStopp, .ereignisse = "DropObject MouseDown Open Paint"},
        BildKnopf(0, 148, 7, Text1, Gedrueckt), BildKnopf(1, 175, 13, Text2), BildKnopf(2, 206, 19, Text3),
        BildKnopf(3, 235, 26, Text4),
        Etikett("DecoderText", 1, {32, 270, 60, 18}, 27, MB::ResDecoderDP),
        Popup("Decoder", 1, {96, 268, 338, 20}, 28),
        InfoKnopf("DecoderInfo", 1, {442, 266, 22, 22}, 29),
        Etikett("DigitalAdresseText", 1, {491, 270, 174, 18}, 30, MB::ResDigitalAdresseDP),
        Feld("DigitalAdresse", 1, {552, 268, 366, 22}, 31, 250, TextEreignisse),
        Etikett("ErstProduktJahrText", 1, {32, 300, 156, 18}, 32, Resourcen::ResErstProduktJahrDP),
        Feld("ErstProduktJahr", 1, {191, 297, 44, 22}, 33, 4, JahrEreignisse),
        Etikett("LetztProduktJahrText", 1, {264, 300, 156, 18}, 34, Resourcen::ResLetztProduktJahrDP),
        Feld("LetztProduktJahr", 1, {423, 297, 44, 22}, 35, 4, JahrEreignisse),
        Haken("DSSSchnittstelle", {746, 329, 128, 20}, 44, MB::ResDSSSchnittst),
        Haken("Gesupert", {801, 360, 105, 20}, 51, MB::ResGesupert),
        Etikett("LackierungText", 1, {32, 330, 78, 18}, 39, Resourcen::ResLackierungDP),
        Popup("Lackierung", 1, {111, 329, 282, 20}, 40, "Open Change MouseDown"),
        InfoKnopf("LackierungInfo", 1, {401, 328, 22, 22}, 41),
        Haken("OriginalVerpackung", {445, 329, 171, 20}, 42, Resourcen::ResOriginalverpackung),
        Haken("NEMSchacht", {614, 329, 107, 20}, 43, MB::ResNEMSchacht),

        // CreateControls2: dealer, prices, text, the history list and the functions list.
        Etikett("HaendlerText", 1, {32, 360, 55, 18}, 45, Resourcen::ResHaendlerDP),
        Popup("Haendler", 1, {93, 359, 300, 20}, 46),
        InfoKnopf("HaendlerInfo", 1, {401, 358, 22, 22}, 47),
        Haken("Beleuchtung", {445, 359, 100, 20}, 48, Resourcen::ResBeleuchtung),
        Haken("Sound", {566, 359, 65, 20}, 49, MB::ResSound),
        Haken("Rauch", {652, 359, 137, 20}, 50, MB::ResRauch),
        Etikett("KatalogPreisText", 1, {32, 390, 98, 18}, 52, Resourcen::ResKatalogpreisDP),
        Feld("KatalogPreis", 1, {126, 388, 100, 22}, 53, 0, "TextChange MouseDown KeyDown LostFocus GotFocus"),
        Waehrung("KatalogPreisWaehrung", {235, 390, 30, 18}, 54),
        Etikett("KaufPreisText", 1, {361, 390, 97, 18}, 55, Resourcen::ResKaufpreisDP),
        Feld("KaufPreis", 1, {467, 388, 100, 22}, 56, 0, MassEreignisse),
        Waehrung("KaufPreisWaehrung", {575, 390, 30, 18}, 57),
        Etikett("AktuellerWertText", 1, {32, 420, 103, 18}, 61, MB::ResAktWertDP),
        Feld("AktuellerWert", 1, {136, 418, 100, 22}, 62, 0, MassEreignisse),
        Waehrung("AktuellerWertWaehrung", {245, 420, 30, 18}, 63),
        Etikett("VerkaufsPreisText", 1, {361, 420, 103, 18}, 64, MB::ResVerkaufspreisDP),
        Feld("VerkaufsPreis", 1, {467, 418, 100, 22}, 65, 0, MassEreignisse),
        Waehrung("VerkaufspreisWaehrung", {576, 420, 30, 18}, 66),
        Etikett("VerkaufsDatumText", 1, {696, 420, 103, 18}, 67, MB::ResVerkaufsdatumDP),
        Feld("VerkaufsDatum", 1, {800, 418, 90, 22}, 68, 10, DatumEreignisse),
        KalenderKnopf("VerkaufsDatumKalender", 1, {895, 417, 23, 23}, 69),
        Etikett("TextText", 1, {32, 450, 38, 18}, 70, Resourcen::ResTextDP),
        Feld("Text", 1, {67, 448, 851, 22}, 71, 250, TextEreignisse, Rechtschreibung),
        KopierListe("HistListe", 1, {32, 490, 886, 51}, 72, Resourcen::ResHistorieListe, MB::HlpHistListe,
                    "120,80,200", SortierListenEreignisse),
        Einfuegen("HistEinfuegen", 1, 73, DimmtNicht), Aendern("HistAendern", 1, 74), Loeschen("HistLoeschen", 1, 75),
        Kopieren("HistKopieren", 1, 76), Rad("HistInArbeit", 1, {432, 563, 16, 16}, 77),
        KopierListe("FunkListe", 2, {32, 149, 886, 392}, 0, MB::ResFunkListe, MB::HlpFunkListe, "120,80,200",
                    ListenEreignisse),

        // CreateControls3: the functions' buttons and the page "Original" down to the measures.
        Einfuegen("FunkEinfuegen", 2, 1, DimmtNicht), Aendern("FunkAendern", 2, 2),
        Etikett("BauartText", 3, {32, 150, 47, 18}, 0, Resourcen::ResBauartDP),
        Feld("Bauart", 3, {82, 148, 310, 22}, 1, 250, TextEreignisse),
        Etikett("GattungText", 3, {416, 150, 57, 18}, 2, Resourcen::ResGattungDP),
        Feld("Gattung", 3, {478, 148, 310, 22}, 3, 250, TextEreignisse),
        Loeschen("FunkLoeschen", 2, 3), Kopieren("FunkKopieren", 2, 4), Rad("FunkInArbeit", 2, {432, 563, 16, 16}, 5),
        Etikett("LieferantText", 3, {32, 180, 62, 18}, 6, Resourcen::ResLieferantDP),
        Popup("Lieferant", 3, {97, 179, 280, 20}, 7),
        InfoKnopf("Lieferantinfo", 3, {385, 178, 22, 22}, 8),
        Etikett("LieferNrText", 3, {430, 180, 95, 16}, 9, Resourcen::ResLieferNrDP),
        Feld("LieferNr", 3, {530, 178, 251, 22}, 10, 250, TextEreignisse),
        Etikett("AbnahmeText", 3, {32, 210, 65, 18}, 11, Resourcen::ResAbnahmeDP),
        Feld("Abnahme", 3, {103, 209, 90, 22}, 12, 10, DatumEreignisse),
        KalenderKnopf("AbnahmeKalender", 3, {200, 209, 23, 23}, 13),
        Etikett("AusmusterungText", 3, {460, 210, 100, 18}, 17, Resourcen::ResAusmustDP),
        Feld("Ausmusterung", 3, {559, 209, 90, 22}, 18, 10, DatumEreignisse),
        KalenderKnopf("AusmusterungKalender", 3, {656, 208, 23, 23}, 19),
        Etikett("VerschrottungText", 3, {698, 210, 92, 18}, 20, Resourcen::ResVerschrottlDP),
        Feld("Verschrottung", 3, {796, 208, 90, 22}, 21, 10, DatumEreignisse),
        KalenderKnopf("VerschrottungKalender", 3, {892, 208, 23, 23}, 22),
        Etikett("GewichtText", 3, {32, 240, 56, 18}, 23, Resourcen::ResGewichtDP),
        Feld("Gewicht", 3, {93, 238, 55, 22}, 24, 6, MassEreignisse),
        EinheitKnopf("GewichtEinheit", -1, 3, {154, 238, 50, 22}, 25, "Open Action"),
        Etikett("LeistungText", 3, {269, 240, 59, 18}, 26, Resourcen::ResLeistungDP),
        Feld("Leistung", 3, {333, 238, 55, 22}, 27, 6, MassEreignisse),
        EinheitKnopf("LeistungEinheit", -1, 3, {393, 238, 50, 22}, 28, "Open Action"),
        Etikett("LuepText", 3, {509, 240, 30, 18}, 29, Resourcen::ResLuepDP),

        // CreateControls4: measures, years, engine rows, the maximum speed and the life cycle.
        Feld("Luep", 3, {544, 238, 55, 22}, 30, 6, MassEreignisse),
        EinheitKnopf("LuepEinheit", -1, 3, {605, 238, 50, 22}, 31, "Open Action"),
        Etikett("AnzugText", 3, {722, 240, 82, 18}, 32, Resourcen::ResAnzugDP),
        Feld("Anzug", 3, {810, 238, 55, 22}, 33, 6, MassEreignisse),
        EinheitKnopf("AnzugEinheit", -1, 3, {871, 237, 45, 22}, 34, "Open Action"),
        Etikett("ErstBaujahrText", 3, {32, 270, 94, 18}, 35, Resourcen::ResErstBaujahrDP),
        Feld("ErstBaujahr", 3, {131, 269, 44, 22}, 36, 4, JahrEreignisse),
        Etikett("LetztBaujahrText", 3, {200, 270, 103, 16}, 37, Resourcen::ResLetztBaujahrDP),
        Feld("LetztBaujahr", 3, {309, 268, 44, 22}, 38, 4, JahrEreignisse),
        Etikett("MotorText", 3, {32, 300, 47, 16}, 45, Resourcen::ResMotorDP),
        Feld("Motor", 3, {82, 298, 532, 22}, 46, 250, TextEreignisse),
        Etikett("GetriebeText", 3, {32, 330, 61, 16}, 50, Resourcen::ResGetriebeDP),
        Feld("Getriebe", 3, {97, 328, 517, 22}, 51, 250, TextEreignisse),
        Etikett("AntriebText", 3, {32, 360, 55, 16}, 55, Resourcen::ResAntriebDP),
        Feld("Antrieb", 3, {90, 358, 524, 22}, 56, 250, TextEreignisse),
        {.name = "HoechstBox", .art = A::Gruppe, .seite = 3, .ort = {627, 267, 288, 113}, .tab = 41,
         .text = Resourcen::ResHoechstGeschwDP},
        Hoechst(1, 290, 42), HoechstArt(1, 290, 44), Hoechst(2, 320, 47), HoechstArt(2, 320, 49),
        Hoechst(3, 350, 52), HoechstArt(3, 350, 54),
        EinheitKnopf("HoechstEinheit", 1, 3, {699, 290, 50, 22}, 43, "Action Open"),
        EinheitKnopf("HoechstEinheit", 2, 3, {699, 320, 50, 22}, 48, "Action Open"),
        EinheitKnopf("HoechstEinheit", 3, 3, {699, 350, 50, 22}, 53, "Action Open"),
        Etikett("OrgTextText", 3, {32, 390, 38, 16}, 57, Resourcen::ResTextDP),
        Feld("OrgText", 3, {71, 388, 844, 22}, 58, 250, TextEreignisse, Rechtschreibung),
        KopierListe("LebenListe", 3, {32, 430, 886, 111}, 59, MB::ResLebenListe, MB::HlpLebenListe, nullptr,
                    SortierListenEreignisse),
        Einfuegen("LebenEinfuegen", 3, 60), Aendern("LebenAendern", 3, 61),

        // CreateControls5: the notes and documents pages, the trains page, late members of pages 1 and 3.
        Loeschen("LebenLoeschen", 3, 62), Rad("LebenInArbeit", 3, {432, 563, 16, 16}, 64),
        {.name = "NotizFeld", .art = A::TextBereich, .seite = 5, .ort = {32, 180, 886, 409}, .tab = 1,
         .merkmale = Rechtschreibung, .kanten = AlleKanten, .ereignisse = "SelChange MouseDown KeyDown"},
        Kopieren("LebenKopieren", 3, 63),
        {.name = "DokuListe", .art = A::Liste, .seite = 6, .ort = {32, 150, 886, 391}, .tab = 0,
         .text = Resourcen::ResDokuListe, .hilfe = MB::HlpDokuListe, .breiten = "120,200",
         .ereignisse = "DoubleClick Change KeyDown CellTextChange DropObject DragEnter CellLostFocus CellBackgroundPaint"},
        Knopf("DokuUrl", 6, {32, 561, 110, 20}, 1, MB::ResDokuURL, 0, MB::HlpDokuURL),
        Knopf("DokuDatei", 6, {162, 561, 110, 20}, 2, MB::ResDokuDatei, 0, MB::HlpDokuDatei),
        Knopf("DokuBild", 6, {292, 561, 110, 20}, 3, MB::ResDokuBild, 0, MB::HlpDokuBild),
        Knopf("DokuNotiz", 6, {422, 561, 110, 20}, 4, MB::ResDokuNotiz, 0, MB::HlpDokuNotiz),
        Knopf("DokuOeffnen", 6, {552, 561, 80, 20}, 5, MB::ResOeffnen),
        Knopf("DokuLoeschen", 6, {652, 561, 80, 20}, 6, Resourcen::ResLoeschen),
        Rad("DokuInArbeit", 6, {752, 563, 16, 16}, 7),
        Rad("ZugInArbeit", 4, {432, 563, 16, 16}, 5), Kopieren("ZugKopieren", 4, 4), Loeschen("ZugLoeschen", 4, 3),
        Aendern("ZugAendern", 4, 2), Einfuegen("ZugEinfuegen", 4, 1, DimmtNicht),
        KopierListe("ZugListe", 4, {32, 149, 886, 392}, 0, MB::ResZugListe, MB::HlpZugListe, "120,200",
                    ListenEreignisse),
        {.name = "Stile", .art = A::Stilleiste, .seite = 5, .ort = {32, 148, 551, 20}, .tab = 0,
         .merkmale = KeinTabStopp},
        InfoKnopf("GleisSystemInfo", 1, {896, 297, 22, 22}, 38),
        Popup("GleisSystem", 1, {528, 297, 360, 20}, 37),
        Etikett("GleisSystemText", 1, {485, 300, 44, 18}, 36, Resourcen::ResGleisSystemDP),
        KalenderKnopf("ZStellungKalender", 3, {412, 209, 23, 23}, 16),
        Feld("ZStellung", 3, {318, 209, 90, 22}, 15, 10, DatumEreignisse),
        Etikett("ZStellungText", 3, {243, 210, 71, 18}, 14, Resourcen::ResZStellungDP),
        Feld("Baujahr", 3, {871, 148, 44, 22}, 5, 4, JahrEreignisse),
        Etikett("BaujahrText", 3, {814, 150, 54, 18}, 4, Resourcen::ResBaujahrDP),
        {.name = "AnzahlArrows", .art = A::Pfeile, .seite = 1, .ort = {580, 238, 13, 23}, .tab = 25,
         .merkmale = KeinTabStopp, .ereignisse = "Up Down"},
        {.name = "Anzahl", .art = A::Feld, .seite = 1, .ort = {531, 238, 44, 22}, .tab = 24, .text = Text1,
         .grenze = 4, .merkmale = NurZiffern, .ereignisse = JahrEreignisse},
        Etikett("AnzahlText", 1, {464, 240, 55, 18}, 23, Resourcen::ResAnzahlDP),

        // CreateControls6: purchase date, power system, the bottom row, timer and socket.
        Etikett("KaufDatumText", 1, {696, 390, 104, 18}, 58, MB::ResKaufdatumDP),
        Feld("KaufDatum", 1, {800, 388, 90, 22}, 59, 10, DatumEreignisse),
        KalenderKnopf("KaufDatumKalender", 1, {895, 387, 23, 23}, 60),
        Popup("StromSystem", 3, {426, 269, 188, 20}, 40),
        Etikett("StromSystemText", 3, {375, 270, 45, 16}, 39, Resourcen::ResStromSystemDP),
        {.name = "RueckButton", .art = A::Bevel, .seite = 0, .ort = {20, 621, 26, 26}, .tab = 20,
         .hilfe = Resourcen::HlpVorherigerEintrag, .kanten = Links | Unten, .bild = LinksPfeilGross,
         .ereignisse = "Action"},
        {.name = "VorButton", .art = A::Bevel, .seite = 0, .ort = {66, 621, 26, 26}, .tab = 21,
         .hilfe = Resourcen::HlpNachfolgenderEintrag, .kanten = Links | Unten, .bild = RechtsPfeilGross,
         .ereignisse = "Action"},
        {.name = "Abbrechen", .art = A::Knopf, .seite = 0, .ort = {740, 627, 90, 20}, .tab = 22,
         .text = Resourcen::ResAbbrechen, .merkmale = AbbruchKnopf, .kanten = Rechts | Unten, .ereignisse = "Action"},
        {.name = "OK", .art = A::Knopf, .seite = 0, .ort = {850, 627, 80, 20}, .tab = 23,
         .text = Resourcen::ResEinfuegen, .kanten = Rechts | Unten, .ereignisse = "Action"},
        {.name = "WarteCursorTimer", .art = A::Uhr, .seite = -1, .ereignisse = "Action"},
        {.name = "BildSocket", .art = A::Socket, .seite = -1, .ereignisse = "Error DownloadComplete ReceiveProgress"},
        // The hint line: why a refused field is refused.
        {.name = "Hinweis", .art = A::Etikett, .seite = 0, .ort = {100, 628, 630, 18}, .tab = 24,
         .kanten = Links | Rechts | Unten},
    };
}

} // namespace

std::span<const SteuerDaten> Steuertabelle()
{
    // Built on the first call; C++ makes that initialization happen once, even with several
    // threads. The vector is never changed afterwards, so the SteuerDaten pointers the register
    // keeps from Registriere stay valid for the whole program.
    static const std::vector<SteuerDaten> tabelle = BaueTabelle();
    // The span views the static vector and stays valid as long as the vector does.
    return tabelle;
}

quint8 Kanten(const SteuerDaten &daten)
{
    // A kanten of zero counts as not set. Any row that names its edges, such as Abbrechen with
    // Rechts | Unten, keeps them.
    if (daten.kanten)
        return daten.kanten;
    // The default follows the kind of control. The Einfuegen buttons and the wheels get Links |
    // Unten, HistListe and DokuListe get AlleKanten, and a Feld or Etikett gets Links | Oben.
    switch (daten.art) {
    case A::Knopf:
    case A::Rad:
        return Links | Unten;
    case A::KopierListe:
    case A::Liste:
        return AlleKanten;
    default:
        return Links | Oben;
    }
}

} // namespace ModellEditor
