// The named settings of the preferences store as data: for each its name (of
// the Get/Set pair), its key in table Voreinstellung (index 1) and the value a
// getter gives while no row exists. Settings with a rule of their own (date
// format, page setup, list colour, indexed names, help window) are written
// out in Voreinstellungen_Katalog.cpp.
#pragma once

#include "core/Bauinfo.h"

// X(name, key, default text)
#define MQ_TEXT_EINSTELLUNGEN(X) \
    X(WaehrungVor, "WaehrungVor", "Eur") \
    X(WaehrungNach, "WaehrungNach", "Cen") \
    X(WaehrungTrenn, "WaehrungTrenn", ",") \
    X(WaehrungTausender, "WaehrungTausender", "'") \
    X(LaengeModellEinheit, "LaengeModellEinheit", "mm") \
    X(LaengeOriginalEinheit, "LaengeOriginalEinheit", "m") \
    X(LeistungEinheit, "LeistungEinheit", "kW") \
    X(GewichtEinheit, "GewichtEinheit", "t") \
    X(AnzugEinheit, "AnzugEinheit", "Nm") \
    X(GeschwindigkeitEinheit, "GeschwindigkeitEinheit", "km/h") \
    X(SchriftArtBildschirm, "ListSchriftArtBildschirm", "System") \
    X(SchriftArtDrucker, "ListSchriftArtDrucker", "System") \
    X(SchriftArtDialoge, "ListSchriftArtDialoge", "System") \
    X(DruckerOS, "DruckerOS", "") \
    X(Port, "Port", "8080")

// X(name, key, default number): stored as decimal text, read as the number at its start.
#define MQ_ZAHL_EINSTELLUNGEN(X) \
    X(SchriftGroesseBildschirm, "ListSchriftGroesseBildschirm", 0) \
    X(SchriftGroesseDrucker, "ListSchriftGroesseDrucker", 10) \
    X(SchriftGroesseDialoge, "ListSchriftGroesseDialoge", 0) \
    X(FeldHoeheDialoge, "FeldHoeheDialoge", 10) \
    X(ControlHoeheDialoge, "ControlHoeheDialoge", 10) \
    X(SteckbriefBildGroesseVon, "SteckbriefBildGroesseVon", 3) \
    X(SteckbriefBildGroesseBis, "SteckbriefBildGroesseBis", 3) \
    X(ExportTrenn, "ExportTrennZeichen", 0) \
    X(HTMLVorschauHoehe, "HTMLVorschauHoehe", 10) \
    X(Datensicherung, "Datensicherung", 4) \
    X(MaxBackup, "MaxBackup", 10)

// X(name, key, default): stored as "1" or "0"; only "1" reads as on.
#define MQ_SCHALTER_EINSTELLUNGEN(X) \
    X(ListHintergrund, "ListHintergrund", true) \
    X(DruckenPDF, "DruckenPDF", false) \
    X(SteckbriefSeite, "SteckbriefSeite", false) \
    X(SteckbriefTrenn, "SteckbriefTrenn", false) \
    X(SteckbriefTitel, "SteckbriefTitel", false) \
    X(TitelExportieren, "TitelExportieren", false) \
    X(BackupOrdner, "BackupOrdner", false) \
    X(AutoSpeichern, "AutoSpeichern", false) \
    X(AutoSeriennummer, "AutoSeriennummer", false)

// Settings of the user of this computer (core/BenutzerEinstellungen.h): the
// programs printing runs and the update server to trust. The getter gives
// the user's value, else the default; a collection never decides them. Its
// old row is only shown beside the user's value (Sammlung...), for the user
// to take, and may switch a switch off, never on.
// X(name, key, default text)
#define MQ_BENUTZER_TEXTE(X) \
    X(CUPSDrucken, "CUPSDrucken", "lpr -o media=^1 ^2") \
    X(CUPSLoeschen, "CUPSLoeschen", "rm ^1") \
    X(UpdateServer, "UpdateServer", MQ_UPDATE_SERVER)
// X(name, key, default), stored as "1" or "0"; off while the user's file is not used
#define MQ_BENUTZER_SCHALTER(X) \
    X(DruckenCUPS, "DruckenCUPS", false) \
    X(AutoUpdate, "AutoUpdate", true)

// X(name, key): whole numbers of seconds or IDs, stored without separators; 0 without a row.
#define MQ_ZAEHLER_EINSTELLUNGEN(X) \
    X(LetztDatensicherung, "LetztDatensicherung") \
    X(LastUniqueID, "LastUniqueID")

// X(name, key, English default): headings of the HTML export, defaulting to
// the running language's text.
#define MQ_HTML_EINSTELLUNGEN(X) \
    X(HTMLUebersicht, "HTMLUebersicht", "Overview") \
    X(HTMLHistorie, "HTMLHistorie", "History") \
    X(HTMLErsatz, "HTMLErsatz", "Spare Parts") \
    X(HTMLLeben, "HTMLLeben", "Life cycle") \
    X(HTMLNotiz, "HTMLNotiz", "Notice") \
    X(HTMLFunktionen, "HTMLFunktionen", "Functions") \
    X(HTMLZugbildung, "HTMLZugbildung", "Marshaling")
