// The texts shared by windows, dialogs, exports and imports all over the
// program: one function per text (Resourcen::ResAendern() ...), each looked up
// by its qualified name ("Resourcen.ResAendern") for the running language and
// falling back to its English default. Placeholders ("^1".."^5") are left for
// the caller (StringUtils::ErsetzeText). The English defaults are kept exactly
// as the translations are keyed on them, odd spellings included.
#pragma once

#include <QString>

#include <span>

// X(name, English default text), in the order of the translation files.
#define MQ_RESOURCEN_TEXTE(X) \
    /* Command words: buttons, check boxes, context-menu items (a context-menu item adds "..."). */ \
    X(ResAendern, "Change") \
    X(ResNeu, "New") \
    X(ResNeuEintrag, "New") \
    X(ResEinfuegen, "Insert") \
    X(ResKopieren, "Copy") \
    X(ResLoeschen, "Delete") \
    X(ResAktualisieren, "Update") \
    X(ResAbbrechen, "Cancel") \
    X(ResOK, "OK") \
    X(ResSchliessen, "Close") \
    X(ResBeenden, "Quit") \
    X(ResZurueck, "Back") \
    X(ResTesten, "Test data...") \
    X(ResUeberschreiben, "Update existing entries") \
    X(ResErgaenzen, "Add default values from import") \
    X(ResBeleuchtung, "Lights") \
    X(ResOriginalverpackung, "Original Packing") \
    X(ResTextfarbe, "Text Color") \
    /* Record kinds, pick lists and periods; the XML export and import take element names from some. */ \
    X(ResModell, "Model") \
    X(ResOriginal, "Original") \
    X(ResNotiz, "Notice") \
    X(ResHistorie, "History...") \
    X(ResErsatzteile, "Spare Parts...") \
    X(ResErsatzteil, "Spare Parts") \
    X(ResLebenslauf, "Life Cycle") \
    X(ResDokumente, "Documents") \
    X(ResFunktionen, "Functions") \
    X(ResZugbildung, "Marshaling") \
    X(ResAktion, "Action") \
    X(ResAchsfolge, "Axles") \
    X(ResOrt, "Place") \
    X(ResBewertung, "Rating") \
    X(ResEpoche, "Era") \
    X(ResGesellschaft, "Railway") \
    X(ResHaendler, "Dealer") \
    X(ResHersteller, "Maker") \
    X(ResLieferant, "Vendor") \
    X(ResGeschw, "Speed") \
    X(ResLackierung, "Painting") \
    X(ResDecoder, "Decoder") \
    X(ResTender, "Tender") \
    X(ResGleisSystem, "Track") \
    X(ResStromSystem, "Power") \
    X(ResMonatlich, "Monthly") \
    X(ResJaehrlich, "Yearly") \
    X(ResPixel, "Pixel") \
    X(ResSteckbrief, "Abstract") \
    X(ResFehler, "Error") \
    /* Captions of labels and group boxes. */ \
    X(ResLieferantDP, "Vendor:") \
    X(ResErstBaujahrDP, "First Year:") \
    X(ResLetztBaujahrDP, "Last Year:") \
    X(ResAbnahmeDP, "Acceptan.:") \
    X(ResGewichtDP, "Weight:") \
    X(ResLuepDP, "Len.:") \
    X(ResHoechstGeschwDP, "Maximum speed:") \
    X(ResLeistungDP, "Power:") \
    X(ResAnzugDP, "Attraction:") \
    X(ResMotorDP, "Engine:") \
    X(ResGetriebeDP, "Gear:") \
    X(ResAntriebDP, "Trans.:") \
    X(ResVerschrottlDP, "Scrapping:") \
    X(ResAusmustDP, "Rejection:\r") \
    X(ResLieferNrDP, "Vendor No.:") \
    X(ResGeschwDP, "Speed:") \
    X(ResDienststelleDP, "Home:") \
    X(ResLaengeDP, "Length:") \
    X(ResDateiDP, "File:") \
    X(ResGroesseDP, "Size:") \
    X(ResFarbeDP, "Color:") \
    X(ResBaureiheDP, "Class:") \
    X(ResBewertungDP, "Rating:") \
    X(ResEpocheDP, "Era:") \
    X(ResGesellschaftDP, "Railway:") \
    X(ResHaendlerDP, "Dealer:") \
    X(ResHerstellerDP, "Maker:") \
    X(ResKategorieDP, "Category:") \
    X(ResOrtDP, "Place:") \
    X(ResArtikelnrDP, "Item Number:") \
    X(ResKatalogpreisDP, "Price:") \
    X(ResKaufpreisDP, "Purchase Price:") \
    X(ResSchriftartDP, "Font:") \
    X(ResTextDP, "Text:") \
    X(ResAktionDP, "Action:") \
    X(ResArtDP, "Item:") \
    X(ResAnsichtDP, "View:") \
    X(ResSteckbriefDP, "Abstract:") \
    X(ResAchsfolgeDP, "Axles:") \
    X(ResLackierungDP, "Painting:") \
    X(ResHistorieDP, "History:") \
    X(ResLebenslaufDP, "Life Cycle:") \
    X(ResErstProduktJahrDP, "First Year:") \
    X(ResLetztProduktJahrDP, "Last Year:") \
    X(ResSpaltenListeTitelDP, "Select columns") \
    X(ResVorschauDP, "Preview:") \
    X(ResFunktionenDP, "Functions:") \
    X(ResTenderDP, "Tender:") \
    X(ResBauartDP, "Type:") \
    X(ResGattungDP, "Category:") \
    X(ResZugbildungDP, "Marshaling:") \
    X(ResZugDP, "Train:") \
    X(ResTextfeldHoeheDP, "Text fields:") \
    X(ResControlHoeheDP, "Controls:") \
    X(ResTitelDP, "Titel:") \
    X(ResAnzahlDP, "Number:") \
    X(ResEinzelPreisDP, "Single price:") \
    X(ResGesamtPreisDP, "Total price:") \
    X(ResGleisSystemDP, "Track:") \
    X(ResStromSystemDP, "Power:") \
    X(ResZStellungDP, "Park:") \
    X(ResBaujahrDP, "Year:") \
    X(ResWagenNrDP, "No.:") \
    /* Lists: column titles joined by tabs, pop-up rows by carriage returns; a translation keeps number and order. */ \
    X(ResHistorieListe, "Action\tDate\tTitle\tText") \
    X(ResErsatzteileListe, "Item\tMaker\tItem Number\tNumber\tTotal price\tText") \
    X(ResImportLebenliste, "Home\tFrom\tTill\tPainting\tPicture\tUsage\tModifications\tText") \
    X(ResDokuListe, "Type\tTitle\tText") \
    X(ResSpaltenListe, "Field\tColumn") \
    X(ResImportDokuliste, "Type\tTitel\tText\tPicture\tURL\tPathAbs\tPathShell") \
    X(ResImportFunkListe, "Function\tNumber\tValue\tText") \
    X(ResImportZugListe, "Train\tNumber\tTitle\tText") \
    X(ResFeldHoehen, "-6 Pixel\r-5 Pixel\r-4 Pixel\r-3 Pixel\r-2 Pixel\r-1 Pixel\rStandard\r+1 Pixel\r+2 Pixel\r+3 Pixel\r+4 Pixel\r+5 Pixel\r+6 Pixel") \
    X(ResDatumFormate, "dd.mm.yyyy\rdd/mm/yyyy\rmm/dd/yyyy\ryyyy/mm/dd") \
    /* The seventy model fields by number (from 1); the XML export and import name their elements after these titles, so no two give the same element name. */ \
    X(ResImportHauptListe, \
      "Category 1\tCategory 2\tCategory 3\tCategory 4\tCategory 5\t" \
      "Railway\tClass\tNumber\tAxles\tTender\t" \
      "Maker\tEra\tItem Number\tTrack\tPlace\t" \
      "Rating\tQuantity\tSerial Number\tLength\tPicture 1\t" \
      "Picture 2\tPicture 3\tPicture 4\tDealer\tAddress (Digital)\t" \
      "Sound\tSmoke Generator\tNEM-Slot\tPainting\tDecoder\t" \
      "DSS-Interface\tOptimized\tFirst Year\tLast Year\tLights\t" \
      "Price\tCurrent Price\tOriginal Packing\tPurchase Price\tPurchase Date\t" \
      "Sales Price\tSales Date\tText (Modell)\tType\tCategory\t" \
      "Vendor\tVendor No.\tAcceptance\tPark\tRejection\t" \
      "Sprapping\tWeight\tPower\tLength over Buffers\tAttraction\t" \
      "First Built\tYear\tLast Built\tPower System\tEngine\t" \
      "Gear\tTransmission\tSpeed 1\tType 1\tSpeed 2\t" \
      "Type 2\tSpeed 3\tType 3\tText (Original)\tNotice") \
    /* Messages, titles and the help file name. */ \
    X(ResBitteAktualisieren, "Please update") \
    X(ResGeandertHazardText, "Save the modifications?") \
    X(ResGeandertHazardTitel, "Save Modifications") \
    X(ResFehlerDBServer, "Error connecting Server\r\rIt is not possible to connect to the server:\r\r    DatabaseName: ^1\r    Host: ^2\r    Port: ^3\r    UserName: ^4\r    Password: ^5") \
    X(ResVorgabeVorhanden, "This default value is used by a modell.\r\rYou can not delete it.") \
    X(ResHelpTitel, "Mac-Quil Help") \
    X(ResHelpDatei, "Help.vv") \
    /* Help tags (tooltips). */ \
    X(HlpVorherigerEintrag, "Previous Entry") \
    X(HlpNachfolgenderEintrag, "Next Entry") \
    X(HlpMailStarten, "Opens a mail to the entered address") \
    X(HlpWebStarten, "This Button opens Open the entered web page") \
    X(HlpVorgabeInfo, "Additional information about the value in the list") \
    X(HlpBildEinsetzen, "Here you can isnert a picture")

namespace Resourcen {

#define MQ_RESOURCEN_DEKLARATION(name, text) QString name();
MQ_RESOURCEN_TEXTE(MQ_RESOURCEN_DEKLARATION)
#undef MQ_RESOURCEN_DEKLARATION

// One shared text: its qualified name and its English default.
struct Eintrag {
    const char *name;       // "Resourcen.ResAendern"
    const char16_t *text;   // "Change"
};

// Every shared text, in table order (for translation tools and tests).
std::span<const Eintrag> Eintraege();

} // namespace Resourcen
