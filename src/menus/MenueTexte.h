// The menu texts of module Menue: one function per text, looked up by its
// qualified name ("Menue.MenAblage") for the running language.
#pragma once

#include <QString>

// Each entry pairs a function name with the English text that is handed to Lokalisiert along with
// the key "Menue." plus that name. The list is expanded twice, here into declarations and in
// MenueTexte.cpp into definitions, so a new text needs only a new line here and the two stay in
// step.
#define MQ_MENUE_TEXTE(X) \
    X(MenAblage, "&File") \
    X(MenDatenbank, "Database") \
    X(MenLokal, "Local database") \
    X(MenNeu, "New...") \
    X(MenOeffnen, "Open...") \
    X(MenRealServer, "cubeSQL Server") \
    X(MenPostgreSQL, "PostgreSQL Server") \
    X(MenSchliessen, "Close") \
    X(MenPapierformat, "Page Setup...") \
    X(MenDrucken, "Print...") \
    X(MenSteckbriefDrucken, "Print Abstract...") \
    X(MenBildGroesse, "Reduce image size...") \
    X(MenReorg, "Reorganize...") \
    X(MenExportieren, "Export") \
    X(MenDatei, "File...") \
    X(MenXML, "XML...") \
    X(MenClipboard, "Clipboard...") \
    X(MenBild, "Picture...") \
    X(MenHTML, "HTML...") \
    X(MenPDF, "PDF...") \
    X(MenImportieren, "Import") \
    X(MenWebFetch, "Load Pictures from Web") \
    X(MenKonfigurieren, "Config...") \
    X(MenBackup, "Backup...") \
    X(MenBeenden, "Quit") \
    X(MenBearbeiten, "&Edit") \
    X(MenAusschneiden, "Cut") \
    X(MenKopieren, "Copy") \
    X(MenEinsetzen, "Insert") \
    X(MenLoeschen, "Delete") \
    X(MenAlles, "Select All") \
    X(MenFinden, "Find...") \
    X(MenErneutFinden, "Find next") \
    X(MenVollbild, "Full Size...") \
    X(MenVorEinstellungen, "Preferences...") \
    X(MenAuswertung, "Rep&orts") \
    X(MenAusgaben, "Costs...") \
    X(MenEinnahmen, "Earn...") \
    X(MenAktWert, "Price...") \
    X(MenKatalogPreis, "Catalog Price...") \
    X(MenKaufpreis, "Purchase Price...") \
    X(MenHistorie, "History...") \
    X(MenErsatzteile, "Spare Parts...") \
    X(MenKategorienVerteilung, "Categories...") \
    X(MenZugbildung, "Marshaling...") \
    X(MenTacho, "Speedometer...") \
    X(MenFenster, "&Window") \
    X(MenHelpMenue, "Help") \
    X(MenMacQuilHilfe, "Mac-Quil Help") \
    X(MenUpdateTesten, "Check for Updates...") \
    X(MenInternet, "Zandevo GbR on the Web...") \
    X(MenMail, "Mail to Zandevo GbR...") \
    X(MenMacQuilURLText, "Mac-Quil on the Web...") \
    X(MenZandevoForum, "Forum (German only)") \
    X(MenUeberMacQuil, "About Mac-Quil...")

namespace Menue {

// Turns an entry such as MenAblage into the declaration QString MenAblage(); the text argument is
// not used here.
#define MQ_MENUE_DEKLARATION(name, text) QString name();
// Declares one function per list entry in namespace Menue, matching the definitions built from the
// same list.
MQ_MENUE_TEXTE(MQ_MENUE_DEKLARATION)
#undef MQ_MENUE_DEKLARATION

} // namespace Menue
