// The model editor's own texts: X(name, English default), each looked up as
// "ModellBearbeiten.<name>" for the running language. A carriage return in a
// default stays as given; the window shows it as a line break. The window
// and the parts it is made of share them.
#pragma once

#include <QString>

// Holds every text of the model editor once, as X(name, English default), so the declarations
// below and the definitions in ModellBearbeitenTexte.cpp come from the same list and cannot drift
// apart. The X given to the list decides what each entry expands to. Here it declares one function
// per name. In the .cpp it defines a function that looks up "ModellBearbeiten." plus the name and
// falls back to the default. A tab in a default separates the column headings of a list, and ^1
// marks where the caller puts a value through StringUtils::ErsetzeText, as the picture code does
// with a path or a status code.
#define MQ_MODELLBEARBEITEN_TEXTE(X) \
    X(HlpDokuBild, "With this Button you add a picture to the List.") \
    X(HlpDokuDatei, "With this Button you add a link to a file to the List.") \
    X(HlpDokuListe, "This list shows all documents") \
    X(HlpDokuNotiz, "With this Button you add a notice to the List.") \
    X(HlpDokuURL, "With this Button you add an URL to the List.") \
    X(HlpEinheitDialog, "Here you can enter values in other units") \
    X(HlpFunkListe, "This list shows function") \
    X(HlpHistListe, "This list shows the history") \
    X(HlpLebenListe, "This list shows the life cycle") \
    X(HlpZugListe, "This list shows the marshaling") \
    X(ResAendernTitel, "Change Train") \
    X(ResAktWertDP, "Current Price:") \
    X(ResBetriebsnrDP, "Number:") \
    X(ResDateiFehltText, "The attached file was not found. Please coose it with the following dialog.") \
    X(ResDateiFehltTitel, "File not found") \
    X(ResDecoderDP, "Decoder:") \
    X(ResDigitalAdresseDP, "Address:") \
    X(ResDokuBild, "Insert Picture") \
    X(ResDokuDatei, "Insert File") \
    X(ResDokuFehler, "The document could not be saved. The collection has been left as it was.") \
    X(ResDokumente, "Documents") \
    X(ResDokuNotiz, "Insert Notice") \
    X(ResDokuURL, "Insert URL") \
    X(ResDSSSchnittst, "DSS-Interface") \
    X(ResFehlerWebFetchCode, "While downloading the error ^1 occured.") \
    X(ResFehlerWebFetchDatei, "There was no picture found by the URL \r\r^1.") \
    X(ResFenstertitel, "Insert Train") \
    X(ResFunkListe, "Function\tNumber\tValue\tText") \
    X(ResFunktionen, "Functions") \
    X(ResGesupert, "Optimized") \
    X(ResKaufdatumDP, "Purchase Date:") \
    X(ResLebenListe, "Home\tFrom\tTill\tPainting\tUsage\tModifications\tText") \
    X(ResListenKopierFehler, "The entries could not be copied. The collection has been left as it was.") \
    X(ResListenLoeschFehler, "The entries could not be deleted. The collection has been left as it was.") \
    X(ResNEMSchacht, "NEM-Slot") \
    X(ResOeffnen, "Open") \
    X(ResRauch, "Smoke Generator") \
    X(ResSeriennrDP, "Serial Number:") \
    X(ResSound, "Sound") \
    X(ResSpeicherFehler, "The model could not be saved. Your input is kept.\r\r^1") \
    X(ResUebertragen, "Transfer changes...") \
    X(ResUebertragenText, "Do you like to transfer the changes to similar files?") \
    X(ResUebertragenTitel, "Transfer changes") \
    X(ResVerkaufsdatumDP, "Sales Date:") \
    X(ResVerkaufspreisDP, "Sales Price:") \
    X(ResWebFetchFortschritt, "Load picture from web...") \
    X(ResZugListe, "Train\tNo.\tTitle\tText")

namespace ModellBearbeitenTexte {
// Each entry becomes a function that takes nothing and returns the looked-up text, e.g.
// X(ResDokumente, "Documents") gives QString ResDokumente(); the default plays no part in the
// declaration.
#define MQ_MB_TEXT(name, standard) QString name();
// One expansion covers the whole list, so an entry added above is declared here and defined in the
// .cpp with no further edit.
MQ_MODELLBEARBEITEN_TEXTE(MQ_MB_TEXT)
#undef MQ_MB_TEXT
} // namespace ModellBearbeitenTexte
