// The delete functions of every table: tombstones for the phone sync, emptied
// pictures and the delete statement, as one unit that succeeds or is rolled
// back.
#include "DBInterface.h"

#include "core/Debug.h"
#include "db/BildSpeicher.h"
#include "db/DBError.h"
#include "sql/Connection.h"
#include "db/DBInterface_Intern.h"

using namespace Qt::Literals::StringLiterals;

namespace DBInterface {

namespace {

// How the tombstones for the phone sync are written before rows are deleted.
enum class Grabstein {
    Keiner,  // the companion does not hold these rows
    FuerID,  // one for the given ID, whether or not a row has it
    JeZeile, // one per row found, in the order of the plan's select
};

// Which picture columns BildLoeschen empties before the rows go.
enum class Bilder {
    Keine,
    Modell,     // "Bild1" to "Bild4", paths emptied too
    MitPfad,    // "Bild", path emptied too
    PfadBleibt, // "Bild"; a document keeps its file paths
};

using Zeilen = Auswahl (*)(const QString &);

// One delete: the key's tombstones, then its pictures, then the statement; Fuehre runs these steps
// in that order. zeilen may be null only when grabstein is not JeZeile and bilder is Keine,
// because both steps call it without a check.
struct LoeschPlan {
    QLatin1StringView tabellenText; // written with each tombstone
    Grabstein grabstein;
    Zeilen zeilen; // the rows of the key, for tombstones and pictures
    Bilder bilder;
    QLatin1StringView sql; // the delete statement; "?" is the key
    bool commit;           // the few deletes that commit on their own
};

// One tombstone for the model's ID. DBSelModellID finds the row whose four pictures are emptied.
constexpr LoeschPlan PlanModellID{"Modelle"_L1, Grabstein::FuerID, DBSelModellID, Bilder::Modell,
                                  "Delete From Modelle where (ID = ?)"_L1, false};
constexpr LoeschPlan PlanHistorieID{"Historie"_L1, Grabstein::FuerID, nullptr, Bilder::Keine,
                                    "Delete From Historie where (ID = ?)"_L1, false};
// A per-row plan: its select yields the IDs, and each ID gets its own tombstone before the rows
// go.
constexpr LoeschPlan PlanHistorieModellID{"Historie"_L1, Grabstein::JeZeile, DBSelHistorieModellID,
                                          Bilder::Keine,
                                          "Delete From Historie where (ModellID = ?)"_L1, false};
constexpr LoeschPlan PlanErsatzteilID{"Ersatzteile"_L1, Grabstein::FuerID, nullptr, Bilder::Keine,
                                      "Delete From Ersatzteile where (ID = ?)"_L1, false};
constexpr LoeschPlan PlanErsatzteilHistorieID{
    "Ersatzteile"_L1, Grabstein::JeZeile, DBSelErsatzteileHistorieID, Bilder::Keine,
    "Delete From Ersatzteile where (HistorieID = ?)"_L1, false};
constexpr LoeschPlan PlanLebenID{"Lebenslauf"_L1, Grabstein::FuerID, DBSelLebenID, Bilder::MitPfad,
                                 "Delete From Lebenslauf where (ID = ?)"_L1, false};
constexpr LoeschPlan PlanLebenModellID{"Lebenslauf"_L1, Grabstein::JeZeile, DBSelLebenModellID,
                                       Bilder::MitPfad,
                                       "Delete From Lebenslauf where (ModellID = ?)"_L1, false};
// Documents get no tombstone; their pictures are emptied but the file paths are kept.
constexpr LoeschPlan PlanDokuID{{}, Grabstein::Keiner, DBSelDokuID, Bilder::PfadBleibt,
                                "Delete From Dokumente where (ID = ?)"_L1, false};
constexpr LoeschPlan PlanDokuModellID{{}, Grabstein::Keiner, DBSelDokuModellID, Bilder::PfadBleibt,
                                      "Delete From Dokumente where (ModellID = ?)"_L1, false};
constexpr LoeschPlan PlanFunktionenID{{}, Grabstein::Keiner, nullptr, Bilder::Keine,
                                      "Delete From Funktionen where (ID = ?)"_L1, false};
constexpr LoeschPlan PlanFunktionenModellID{{}, Grabstein::Keiner, nullptr, Bilder::Keine,
                                            "Delete From Funktionen where (ModellID = ?)"_L1, false};
constexpr LoeschPlan PlanZugbildungID{"Zugbildung"_L1, Grabstein::FuerID, nullptr, Bilder::Keine,
                                      "Delete From Zugbildung where (ID = ?)"_L1, false};
constexpr LoeschPlan PlanZugbildungModellID{{}, Grabstein::Keiner, nullptr, Bilder::Keine,
                                            "Delete From Zugbildung where (ModellID = ?)"_L1, false};
constexpr LoeschPlan PlanKategorienNummer{"Kategorien"_L1, Grabstein::JeZeile, DBSelKategorienNummer,
                                          Bilder::Keine,
                                          "Delete From Kategorien where (Nummer = ?)"_L1, false};
constexpr LoeschPlan PlanKategorienMotherNummer{
    "Kategorien"_L1, Grabstein::JeZeile, DBSelKategorienMotherNummer, Bilder::Keine,
    "Delete From Kategorien where (MotherNummer = ?)"_L1, false};
// The only plan with commit set: this delete commits at once.
constexpr LoeschPlan PlanKategorienID{{}, Grabstein::Keiner, nullptr, Bilder::Keine,
                                      "Delete From Kategorien where (ID = ?)"_L1, true};
constexpr LoeschPlan PlanVorgabewerteArt{"Vorgabewerte"_L1, Grabstein::JeZeile, DBSelVorgabewerteArt,
                                         Bilder::Keine,
                                         "Delete From Vorgabewerte where (Art = ?)"_L1, false};
constexpr LoeschPlan PlanVorgabewerteID{{}, Grabstein::Keiner, nullptr, Bilder::Keine,
                                        "Delete From Vorgabewerte where (ID = ?)"_L1, false};
// No "?" in the statement, so no value is bound and the empty default key goes unused.
constexpr LoeschPlan PlanListenAusgabe{{}, Grabstein::Keiner, nullptr, Bilder::Keine,
                                       "Delete From ListenAusgabe"_L1, false};

// FuerID writes one tombstone for the key even when no row has it. JeZeile writes one per row
// found and stops at the first failure, leaving the rollback to Fuehre.
bool SchreibeGrabsteine(const LoeschPlan &plan, const QString &schluessel)
{
    if (plan.grabstein == Grabstein::FuerID)
        return SetDelTable(plan.tabellenText, schluessel);
    if (plan.grabstein == Grabstein::Keiner)
        return true;
    // Without the rows no tombstone can be written for them, so nothing may
    // be deleted either.
    Auswahl zeilen = plan.zeilen(schluessel);
    if (!zeilen) {
        Debug::DBErrorDebug();
        return false;
    }
    // Example: a model with three history rows gives three tombstones, each with its own row ID
    // and the text "Historie".
    for (; !zeilen->eof(); zeilen->moveNext()) {
        if (!SetDelTable(plan.tabellenText, zeilen->text(u"ID"_s)))
            return false;
    }
    return true;
}

// Runs a fresh select of the key's rows and lets BildLoeschen empty one picture column in them. A
// failed select or a failed emptying logs the error and returns false.
bool LeereBild(const LoeschPlan &plan, const QString &schluessel, const QString &bild, bool pfadBehalten)
{
    Auswahl zeilen = plan.zeilen(schluessel);
    if (!zeilen || !Hilfsroutinen::BildLoeschen(zeilen.get(), bild, pfadBehalten)) {
        Debug::DBErrorDebug();
        return false;
    }
    return true;
}

bool LeereBilder(const LoeschPlan &plan, const QString &schluessel)
{
    switch (plan.bilder) {
    case Bilder::Keine:
        return true;
    case Bilder::Modell:
        // Emptying one picture walks the record set to its end: a new select each time.
        for (const auto &bild : {u"Bild1"_s, u"Bild2"_s, u"Bild3"_s, u"Bild4"_s}) {
            if (!LeereBild(plan, schluessel, bild, false))
                return false;
        }
        return true;
    case Bilder::MitPfad:
        return LeereBild(plan, schluessel, u"Bild"_s, false);
    case Bilder::PfadBleibt:
        return LeereBild(plan, schluessel, u"Bild"_s, true);
    }
    // Only reached by a Bilder value outside the four cases, which counts as a failure.
    return false;
}

bool LoescheZeilen(Connection &db, const LoeschPlan &plan, const QString &schluessel)
{
    // The key is bound only when the statement has a placeholder, as PlanListenAusgabe has none.
    const QVariantList werte = plan.sql.contains(u'?') ? QVariantList{schluessel} : QVariantList{};
    db.execute(QString(plan.sql), werte);
    // The result of execute is not read; success is judged by whether Debug::DBErrorDebug reports
    // an error.
    if (Debug::DBErrorDebug())
        return false;
    if (!plan.commit)
        return true;
    // Plans without commit leave the transaction open for a later commit elsewhere.
    db.commit();
    return !Debug::DBErrorDebug();
}

bool Fuehre(const LoeschPlan &plan, const QString &schluessel = {})
{
    Connection *db = Intern::Verbindung();
    if (!db)
        return false;
    // The three steps short-circuit: the first failure skips the rest and falls through to the
    // rollback.
    if (SchreibeGrabsteine(plan, schluessel) && LeereBilder(plan, schluessel)
        && LoescheZeilen(*db, plan, schluessel))
        return true;
    // Tombstones of rows that stay, or emptied pictures of rows that stay,
    // would be lost data: the whole transaction goes back.
    db->rollback();
    Debug::SchreibeDebug(u"Rolled back after a failed delete: "_s + plan.sql);
    return false;
}

} // namespace

// Each public delete pairs one plan with its key; its result is Fuehre's.
bool DBDelModellID(const QString &id) { return Fuehre(PlanModellID, id); }
bool DBDelHistorieID(const QString &id) { return Fuehre(PlanHistorieID, id); }
bool DBDelHistorieModellID(const QString &modellID) { return Fuehre(PlanHistorieModellID, modellID); }
bool DBDelErsatzteilID(const QString &id) { return Fuehre(PlanErsatzteilID, id); }
bool DBDelErsatzteilHistorieID(const QString &historieID)
{
    return Fuehre(PlanErsatzteilHistorieID, historieID);
}
bool DBDelLebenID(const QString &id) { return Fuehre(PlanLebenID, id); }
bool DBDelLebenModellID(const QString &modellID) { return Fuehre(PlanLebenModellID, modellID); }
bool DBDelDokuID(const QString &id) { return Fuehre(PlanDokuID, id); }
bool DBDelDokuModellID(const QString &modellID) { return Fuehre(PlanDokuModellID, modellID); }
bool DBDelFunktionenID(const QString &id) { return Fuehre(PlanFunktionenID, id); }
bool DBDelFunktionenModellID(const QString &modellID) { return Fuehre(PlanFunktionenModellID, modellID); }
bool DBDelZugbildungID(const QString &id) { return Fuehre(PlanZugbildungID, id); }
bool DBDelZugbildungModellID(const QString &modellID) { return Fuehre(PlanZugbildungModellID, modellID); }
bool DBDelKategorienNummer(const QString &nummer) { return Fuehre(PlanKategorienNummer, nummer); }
bool DBDelKategorienMotherNummer(const QString &motherNummer)
{
    return Fuehre(PlanKategorienMotherNummer, motherNummer);
}
bool DBDelKategorienID(const QString &id) { return Fuehre(PlanKategorienID, id); }
bool DBDelVorgabewerteArt(const QString &art) { return Fuehre(PlanVorgabewerteArt, art); }
bool DBDelVorgabewerteID(const QString &id) { return Fuehre(PlanVorgabewerteID, id); }
bool DBDelListenAusgabe() { return Fuehre(PlanListenAusgabe); }

} // namespace DBInterface
