// The texts of the preferences window: title, page names, captions, labels,
// pop-up rows (one text, rows parted by carriage returns), the headings of
// the output field list (parted by tabs), help tags and the colour prompt.
// Each is looked up as "VoreinMenue." + name for the running language.
#pragma once

#include <span>

// X(name, English default text)
#define MQ_VOREIN_TEXTE(X) \
    X(ResFensterTitel, "Preferences") \
    X(ResAllgemein, "General") \
    X(ResAusgabe, "Output") \
    X(ResExport, "Export") \
    X(ResKategorien, "Categories") \
    X(ResVorgabe, "Default values") \
    X(ResLists, "Lists") \
    /* General */ \
    X(ResEinheitenDP, "Units:") \
    X(ResWaehrungDP, "Currency:") \
    X(ResNachkommastellen, "Decimal digits") \
    X(ResDatumDP, "Date:") \
    X(ResLaengeModellDP, "Length (Model):") \
    X(ResLaengeOrgDP, "Length (Original):") \
    X(ResDatensicherungDP, "Backup:") \
    X(ResBackupVor, "Execute Backup") \
    X(ResBackupNach, "") \
    X(ResDatensicherungOrdnerDP, "Folder for Backup:") \
    X(ResMaximal, "At most") \
    X(ResDatensicherungen, "Backup files") \
    X(ResSonstigesDP, "Miscellaneous:") \
    X(ResUpdate, "Check for Updates") \
    X(ResAutoSeriennummer, "Automatic serial number") \
    X(ResAutoSpeichern, "Store changes automatic when going to next page") \
    X(ResiOSSyncDirekt, "Synchronize with iOS direct") \
    X(ResIPAdresseDP, "IP address:") \
    X(ResPortDP, "Port:") \
    /* Output */ \
    X(ResListBildschirmDP, "Lists (Monitor):") \
    X(ResHintergrund, "Colored background lines") \
    X(ResListenHintergrund, "List backgound") \
    X(ResListDruckerDP, "Lists / Abstract (Printer):") \
    X(ResDialogAppearance, "Dialogs (Linux):") \
    X(ResDruckenDP, "Printing:") \
    X(ResDruckPDF, "Redirect print output to a PDF file") \
    X(ResDruckCUPS, "Direct usage of CUPS for printing (Linux only)") \
    /* Export */ \
    X(ResSteckbriefSeite, "Print one modell per page") \
    X(ResSteckbriefTrenn, "Separator between models") \
    X(ResSteckbriefTitel, "Print first field as title") \
    X(ResBilderGroesseText, "Picture size between") \
    X(ResBildergroesseMitte, "and") \
    X(ResBildergroesseNach, "lines") \
    X(ResHTMLDP, "HTML:") \
    X(ResUebersichtDP, "Overview:") \
    X(ResErsatzteileDP, "Spare Parts:") \
    X(ResNotizDP, "Notice:") \
    X(ResBilderHoeheText, "Picture height for preview:") \
    X(ResBilderHoehePixel, "pixel") \
    X(ResTitelExport, "Export title") \
    X(ResTrennenSpaltenExport, "to separate columns") \
    /* Default values */ \
    X(ResOrt, "Location") \
    X(ResFunktionen, "Functions") \
    /* Names a screen reader reads for the fields of the currency row */ \
    X(ResTausenderTrenner, "Thousands separator") \
    X(ResWaehrungName, "Currency name") \
    X(ResDezimalTrenner, "Decimal separator") \
    X(ResUntereinheitName, "Minor unit name") \
    /* Pop-up rows and list headings */ \
    X(ResBackupAuswahl, "always\rdaily\rweekly\rmonthly\rnever") \
    X(ResTrennzeichen, "Semicolon\rComma\rTabulator\rSpace") \
    X(ResListenTitel, "Field\tList\tAbstract\tHTML") \
    /* Help tags */ \
    X(HlpDruckPDF, "With activated option the print output will be redirected to a PDF-file. ") \
    X(HlpDruckCUPS, "On some Linux systems the printout may be bad. The problem comes from a problem in the used " \
                    "frame-work, which we can't solve. To get nevertheless a good printout you can activate this option.") \
    X(HlpPort, "Change the port, if it is used by a web-server on this machine") \
    X(HlpHochButton, "Moves the line up") \
    X(HlpTiefButton, "Moves the line down")

namespace VoreinTexte {

// One text: its qualified name and its English default.
struct Eintrag {
    const char *name;     // "VoreinMenue.ResAllgemein"
    const char16_t *text; // "General"
};

// Every text of the window, in table order (for translation tools and tests).
std::span<const Eintrag> Eintraege();

} // namespace VoreinTexte
