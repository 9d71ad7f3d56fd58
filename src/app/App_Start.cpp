// Start-up and shutdown of the application object.
#include "App.h"
#include "DatensicherungAktion.h"

#include "AnwendungsHost.h"
#include "WaehleDB.h"

#include "core/Debug.h"
#include "core/FormatEinstellungen.h"
#include "core/GlobaleDaten.h"
#include "core/Plattform.h"
#include "core/QuitRequest.h"
#include "core/StringUtils.h"
#include "core/Verbindungsdatei.h"
#include "db/Datenbank.h"
#include "db/DatenbankOeffnen.h"
#include "db/ServerSemaphore.h"
#include "db/UniqueID.h"
#include "db/Unversehrtheit.h"
#include "db/Voreinstellungen.h"
#include "exchange/ImportKopie.h"
#include "menus/HauptMenue.h"
#include "menus/Hilfe.h"
#include "menus/Menue.h"
#include "modellist/Modelle.h"
#include "sync/SyncDirekt.h"
#include "update/About.h"
#include "update/UpdatePruefen.h"
#include "widgets/DBVorgabeQuelle.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/VorgabeQuelle.h"

#include <QDir>

#include <array>

namespace {

// Editors, charts and evaluation lists whose open flag each start clears;
// the others ("Modelle", "Zugbildung", "Tacho", ...) reopen as they were left.
constexpr std::array<const char *, 20> startOffenZuruecksetzen{
    "ModelleAendern", "ModelleEinfuegen", "HistorieAendern", "HistorieEinfuegen", "ErsatzteilAendern",
    "ErsatzteilEinfuegen", "FunktionAendern", "FunktionEinfuegen", "LebenAendern", "LebenEinfuegen",
    "ZugAendern", "ZugEinfuegen", "AusgabenGraph", "EinnahmenGraph", "AktWertGraph",
    "KatPreisGraph", "KaufPreisGraph", "Historie", "Ersatzteile", "Kategorien"};

// Windows a database switch closes, in this order; the train list, the speed
// tool and the picture windows stay open.
constexpr std::array<const char *, 21> wechselSchliessen{
    "Modelle", "HistorieEinfuegen", "HistorieAendern", "ErsatzteilEinfuegen", "ErsatzteilAendern",
    "FunktionEinfuegen", "FunktionAendern", "LebenEinfuegen", "LebenAendern", "ZugEinfuegen",
    "ZugAendern", "ModelleEinfuegen", "ModelleAendern", "AusgabenGraph", "EinnahmenGraph",
    "AktWertGraph", "KatPreisGraph", "KaufPreisGraph", "Historie", "Ersatzteile", "Kategorien"};

QString verbindungsdatei()
{
    return QDir(GlobaleDaten::PrefOrdner).filePath(GlobaleDaten::PrefDateiName());
}

} // namespace

void app::Initialise()
{
    using namespace GlobaleDaten;
    GetPrefOrdner();
    Debug::ErstelleDebug();
    ZeigeStartbild();
    // Shared-file mode: refresh the local copy and claim the semaphore, or stop here.
    AnwendungsHost host([this](const QString &text) { ZeigeMeldung(text); });
    if (ServerSemaphore::TesteSemaphore(host) == ServerSemaphore::Start::Beenden)
        Quit::Request();
    ForceQuit = false;
    // An update archive left over from an earlier run.
    Hilfsroutinen::DeleteDownload();
    // Copies of files being imported when a run was killed or crashed.
    ImportKopie::RaeumeAuf();
    KategorienPuffer.clear();
    VorgabePuffer.clear();
    SchriftArten.clear();
    // Beside the program or in the installed data folder.
    HelpAvailable = Hilfsroutinen::GetHelpAvailable();
    DokuAvailable = Hilfsroutinen::GetDokuAvailable();

    // The store is reachable only once the stored database is open.
    auto vorEin = std::make_unique<Voreinstellungen>();
    oeffneDatenbank();
    VorEin = std::move(vorEin);
    // From now on the conversions read their formats from the open collection.
    SetzeFormatEinstellungen(VorEin.get());

    ladeUniqueID();
    FensterStatusSpeichern = true;
    AutoBeenden = true;
    Weiss = {255, 255, 255};
    HellRot = {255, 220, 200};
    Rot = {200, 0, 0};
    HellGelb = {255, 246, 162};
    HellGrau = {200, 200, 200};
    Blau = {0, 0, 255};
    Schwarz = {0, 0, 0};
    FensterRoutinen::LadeHilfeFensterPos();
    ResetFensterOffen();
    ZeigeHauptfenster();
    // Served only when its user switched sync on for it on this computer.
    SyncDirekt::SyncFuerSammlung();
    Menue::SetzeFetchMenu(HauptMenue::Instanz());
    if (About *startbild = About::Offen())
        startbild->close();
    StarteUpdatePruefung();
}

void app::ZeigeStartbild()
{
    About *startbild = About::Instanz();
    // Drawn whenever the start-up yields (the list fill); no loop of its own,
    // which would run queued events before the collection is open.
    startbild->show();
    startbild->SetzeStart();
}

PrefOrdnerWahl::Orte app::PrefOrte() const
{
    return PrefOrdnerWahl::SystemOrte();
}

void app::GetPrefOrdner()
{
    const auto wahl = PrefOrdnerWahl::Waehle(PrefOrte());
    if (!wahl) {
        ZeigeMeldung(StringUtils::ErsetzeText(ResFehlerPrefSchreibgeschuetzt()));
        GlobaleDaten::ForceQuit = true;
        Quit::Request();
    }
    GlobaleDaten::PrefOrdner = wahl->ordner;
    GlobaleDaten::DebugAusgeben = wahl->debugAusgeben;
}

void app::oeffneDatenbank()
{
    if (const auto werte = Verbindungsdatei::Lese(verbindungsdatei())) {
        Verbindungsdatei::InGlobale(*werte);
    } else {
        // No file, or none of ours: the kind stays, the values are emptied.
        const int typ = GlobaleDaten::DatenbankTyp;
        Verbindungsdatei::InGlobale({});
        GlobaleDaten::DatenbankTyp = typ;
    }
    const auto ausgang = DatenbankOeffnen::OeffneGespeicherte();
    switch (ausgang.ergebnis) {
    case DatenbankOeffnen::Ergebnis::Geoeffnet:
        if (GlobaleDaten::DatenbankTyp <= DbKind::Local)
            SpeichereVerbindung();
        return;
    case DatenbankOeffnen::Ergebnis::Abgelehnt:
        ZeigeMeldung(ausgang.meldung);
        GlobaleDaten::ForceQuit = true;
        Quit::Request();
    case DatenbankOeffnen::Ergebnis::Fehlgeschlagen:
        if (!ausgang.meldung.isEmpty())
            ZeigeMeldung(ausgang.meldung);
        if (WaehleDatenbank())
            Quit::Request();
        return;
    }
}

bool app::WaehleDatenbank()
{
    WaehleDB dialog;
    dialog.exec();
    Quit::ThrowIfRequested();
    return dialog.ProgBeenden();
}

void app::ladeUniqueID()
{
    // Above the stored counter, the clock and the largest ID of the
    // collection: a crash that lost the stored counter brings no ID back.
    if (GlobaleDaten::Datenbank)
        Hilfsroutinen::LadeUniqueID();
}

void app::speichereUniqueID()
{
    Hilfsroutinen::SpeichereUniqueID();
}

void app::ResetFensterOffen()
{
    if (!GlobaleDaten::VorEin)
        return;
    for (const char *key : startOffenZuruecksetzen)
        GlobaleDaten::VorEin->ResetOffen(QString::fromLatin1(key));
}

void app::ZeigeHauptfenster()
{
    // The pop-ups of the filter bar read the default values of the open collection.
    static DBVorgabeQuelle vorgaben;
    if (!WidgetDienste::Vorgaben())
        WidgetDienste::SetzeVorgaben(&vorgaben);
    RegistriereFenster(QStringLiteral("Modelle"), [] { return static_cast<QWidget *>(Modelle::Offen()); });
    Modelle::Instanz();
}

void app::StarteUpdatePruefung()
{
    // A check started now counts as automatic: it stays silent when the version is current.
    GlobaleDaten::UpdateManuell = false;
    if (GlobaleDaten::VorEin)
        UpdatePruefen::Automatisch(GlobaleDaten::VorEin->GetAutoUpdate(), UpdateServer(),
                                   StringUtils::GetProgVersion());
}

void app::SpeichereVerbindung()
{
    const Verbindungsdatei::Werte werte = Verbindungsdatei::AusGlobalen();
    QString fehler;
    if (!Verbindungsdatei::Kodiere(werte, &fehler)) {
        ZeigeMeldung(fehler);
        return;
    }
    // An unwritable folder keeps the old file; nothing to tell the user then.
    if (!Verbindungsdatei::Schreibe(verbindungsdatei(), werte, &fehler))
        Debug::SchreibeDebug(QStringLiteral("Speichern: ") + fehler);
}

void app::RegistriereFenster(const QString &key, std::function<QWidget *()> fenster)
{
    m_fenster.insert(key, std::move(fenster));
}

void app::FensterSchliessen()
{
    for (const char *name : wechselSchliessen) {
        const QString key = QString::fromLatin1(name);
        if (!GlobaleDaten::VorEin || !GlobaleDaten::VorEin->IstOffen(key))
            continue;
        const auto fenster = m_fenster.value(key);
        QWidget *widget = fenster ? fenster() : nullptr;
        if (!widget)
            continue;
        if (key == u"Modelle") {
            // Closing the main window for a switch must not quit.
            GlobaleDaten::AutoBeenden = false;
            widget->close();
            GlobaleDaten::AutoBeenden = true;
        } else {
            widget->close();
        }
    }
}

void app::Event_Close()
{
    using namespace GlobaleDaten;
    if (!ForceQuit) {
        AutoBeenden = false;
        FensterStatusSpeichern = false;
        // The backup reopens the database; when that fails there is none left to close.
        if (Datenbank && !m_datenbankBelegt)
            DatensicherungAktion::AutoDatensicherung();
        if (Datenbank) {
            // With the database held by another program nothing is written to it.
            if (!m_datenbankBelegt) {
                FensterRoutinen::SpeichereHilfeFensterPos();
                speichereUniqueID();
                if (VorEin)
                    SpeichereVerbindung();
                Unversehrtheit::SchliesseSauber(*Datenbank);
            }
            Datenbank->close();
        }
        // After the last write, so the server's copy holds everything; never
        // while another program holds the database.
        if (!m_datenbankBelegt) {
            AnwendungsHost host([this](const QString &text) { ZeigeMeldung(text); });
            ServerSemaphore::SchreibeSemaphore(host);
        }
    }
    LoescheHilfeDateien();
}

void app::LoescheHilfeDateien()
{
    // Only the folder we unpacked the help into, never a path from elsewhere.
    if (!m_hilfeOrdner.isEmpty())
        QDir(m_hilfeOrdner).removeRecursively();
    m_hilfeOrdner.clear();
    Hilfe::LoescheHilfeDateien();
}
