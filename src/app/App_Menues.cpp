// The application's menus: the shared menu bar's dispatch ends at the
// application's handlers (among them reorganising the database and reducing
// its pictures); the pop-ups' "Administer default values" row
// opens the default-value editor; the category editor refreshes the main
// window when it closes; the preferences window opens modally.
#include "App.h"
#include "DatenbankWechselAktionen.h"
#include "DatensicherungAktion.h"

#include "core/GlobaleDaten.h"
#include "core/QuitRequest.h"
#include "db/Datenbank.h"
#include "db/Wartung.h"
#include "core/StringUtils.h"
#include "db/Voreinstellungen.h"
#include "menus/AppBefehle.h"
#include "menus/HauptMenue.h"
#include "menus/Hilfe.h"
#include "menus/Menue.h"
#include "menus/MenuRouter.h"
#include "modellist/ModellListeDienste.h"
#include "modeleditor/ModellBearbeiten.h"
#include "modeleditor/ModellEditorDienste.h"
#include "modellist/Modelle.h"
#include "subeditors/SubEditorDienste.h"
#include "prefsdialog/VoreinMenue.h"
#include "refdata/KategorienBearbeiten.h"
#include "refdata/VorgabeVerwalten.h"
#include "exchange/SpreadsheetBridge.h"
#include "exchangedialogs/ExportDialoge.h"
#include "exchangedialogs/ImportFenster.h"
#include "update/About.h"
#include "update/UpdatePruefen.h"
#include "update/WebFetchKonfigurieren.h"
#include "reports/Drucken.h"
#include "reports/Graphiken.h"
#include "reports/Ersatzteile.h"
#include "reports/Historie.h"
#include "reports/Kategorienverteilung.h"
#include "reports/Tacho.h"
#include "reports/Zugbildung.h"
#include "reports/Steckbrief.h"
#include "widgets/LinkOeffner.h"
#include "widgets/BildReduzieren.h"
#include "widgets/FensterAnzeige.h"
#include "sync/SyncDirekt.h"
#include "widgets/FensterMenue.h"
#include "widgets/VorgabeQuelle.h"

#include <QAction>

static void BindeImport();

namespace {

// The model editor opens the record editors and the link and note dialogs;
// the editors step through its lists and refresh them after each write.
void BindeUnterEditoren()
{
    using SubEditoren::ModellListe;
    // Both enumerations list the four kinds in the same order.
    auto art = [](ModellListe liste) { return static_cast<ModellEditor::ListenArt>(int(liste)); };
    const std::pair<DatensatzEditorZugang ModellEditorDienste::*, ModellListe> editoren[] = {
        {&ModellEditorDienste::Historie, ModellListe::Historie},
        {&ModellEditorDienste::Funktion, ModellListe::Funktionen},
        {&ModellEditorDienste::Leben, ModellListe::Leben},
        {&ModellEditorDienste::Zug, ModellListe::Zug}};
    ModellEditorDienste &dienste = ModellEditor::Dienste();
    for (const auto &[zugang, liste] : editoren)
        dienste.*zugang = {[liste](const QString &id) { SubEditoren::OeffneEinfuegen(liste, id); },
                           [liste](const QString &id, int zeile) { SubEditoren::OeffneAendern(liste, id, zeile); },
                           [liste] { return static_cast<QWidget *>(SubEditoren::Offen(liste)); }};
    dienste.Ersatzteil.Offen = [] { return static_cast<QWidget *>(SubEditoren::Offen(QStringLiteral("Ersatzteil"))); };
    dienste.URLEingabe = &SubEditoren::LinkDialog;
    dienste.NotizBearbeiten = &SubEditoren::NotizDialog;
    SubEditoren::Modell() = {
        [art](ModellListe liste, int zeile) {
            ModellBearbeiten *editor = ModellBearbeiten::Offen();
            return editor ? editor->Listen().GetListenID(art(liste), zeile) : QString();
        },
        [art](ModellListe liste) {
            ModellBearbeiten *editor = ModellBearbeiten::Offen();
            return editor ? editor->Listen().GetListenAnzahl(art(liste)) : 0;
        },
        [] {
            if (ModellBearbeiten *editor = ModellBearbeiten::Offen())
                editor->Aktualisiere();
        },
        // The list's buttons come back whichever window is in front then.
        [] {
            if (ModellBearbeiten *editor = ModellBearbeiten::Offen())
                editor->DimButtons();
        }};
}

} // namespace

QString app::UpdateServer()
{
    return GlobaleDaten::VorEin ? GlobaleDaten::VorEin->GetUpdateServer() : QStringLiteral(MQ_UPDATE_SERVER);
}

void app::BaueMenues()
{
    m_menuRouter = std::make_unique<MenuRouter>(HauptMenue::Instanz());
    m_menuRouter->SetzeAppHandler(&m_menuHandlers);
    m_menuHandlers.SetzeAnpassung([] {
        Menue::AdjustMenu(HauptMenue::Instanz());
        // A copy built without the release key says in the item that it cannot check.
        if (QAction *punkt = HauptMenue::Instanz().Punkt(QStringLiteral("UpdateTesten")))
            punkt->setText(UpdatePruefen::MenueText());
    });
    m_menuRouter->SetzeAppRegeln([this](HauptMenue &) { Event_EnableMenuItems(); });
    // The quit item's own command when no handler took it over.
    m_menuRouter->SetzeBeenden([] { Quit::Request(); });
    WidgetDienste::SetzeMenue(m_menuRouter.get());

    AppDienste dienste;
    dienste.hilfe = [] { Hilfe::Starten(); };
    dienste.reorganisieren = [] {
        if (GlobaleDaten::Datenbank) {
            FensterAnzeige anzeige(QApplication::activeWindow());
            Hilfsroutinen::Reorganisieren(*GlobaleDaten::Datenbank, anzeige);
        }
    };
    dienste.bildReduzieren = [] {
        BildReduzieren dialog(QApplication::activeWindow());
        dialog.exec();
    };
    dienste.voreinstellungen = [] { VoreinMenue::ZeigeModal(); };
    dienste.about = [] { About::Instanz()->exec(); };
    dienste.updatePruefen = [] { UpdatePruefen::Manuell(UpdateServer(), StringUtils::GetProgVersion()); };
    dienste.webFetchKonfigurieren = [] { WebFetchKonfigurieren::Instanz()->exec(); };
    // The five charts by their window keys; a database switch closes the open ones.
    for (const Graphik::GraphikTyp &typ : Graphik::Typen()) {
        const QString key = QString::fromLatin1(typ.schluessel);
        dienste.fenster.insert(key, Graphiken::Zugang(typ.art));
        RegistriereFenster(key, [art = typ.art] { return static_cast<QWidget *>(Graphiken::Offen(art)); });
    }
    BindeAuswertungen(dienste);
    // A model saved in the editor refreshes the open charts and evaluation lists.
    ModellEditor::Dienste().Auswertungen = dienste.fenster;
    AppBefehle::ApplicationAddMenuHandlers(m_menuHandlers, std::move(dienste));
    // The database commands close the open windows first and show the list of
    // the new collection afterwards.
    DatenbankWechselAktionen::Fenster fenster;
    fenster.schliessen = [this] { FensterSchliessen(); };
    fenster.hauptfensterAktualisieren = [this] {
        ZeigeHauptfenster();
        Modelle::Instanz()->GesamtAktualisiere();
        // The train list stays open across a switch: its filters come from the new collection.
        if (Zugbildung *zuege = Zugbildung::Offen())
            zuege->FuelleFilterNeu();
    };
    DatenbankWechselAktionen::SetzeFenster(std::move(fenster));
    DatenbankWechselAktionen::Binde(m_menuHandlers);
    DatensicherungAktion::Binde(m_menuHandlers);

    // The exported spreadsheet opens like any document the program opens.
    SpreadsheetBridge::setOpener([](const QString &pfad) { return LinkOeffner::OeffneDatei(pfad); });

    WidgetDienste::SetzeVorgabeEditor([](const QString &displayName, const QString &art) {
        VorgabeVerwalten editor(QApplication::activeWindow());
        editor.Setze(displayName, art);
        editor.exec();
        return editor.Lese();
    });
    BindeDrucken();
    BindeExport();
    BindeImport();
    // The list's Insert and Change open the model editor; a database switch closes it by its keys.
    ModellEditor::VerbindeModellListe();
    for (const QString key : {QStringLiteral("ModelleEinfuegen"), QStringLiteral("ModelleAendern")})
        RegistriereFenster(key, [] { return static_cast<QWidget *>(ModellBearbeiten::Offen()); });
    // The record editors: a database switch closes them by their keys.
    for (const QString name : {QStringLiteral("Historie"), QStringLiteral("Ersatzteil"), QStringLiteral("Funktion"),
                               QStringLiteral("Leben"), QStringLiteral("Zug")})
        for (const QString modus : {QStringLiteral("Einfuegen"), QStringLiteral("Aendern")})
            RegistriereFenster(name + modus, [name] { return static_cast<QWidget *>(SubEditoren::Offen(name)); });
    BindeUnterEditoren();
    // Edited categories change the category pop-ups, headings and cells of
    // the main window; a closed main window has nothing to refresh.
    KategorienBearbeiten::SetzeGesamtAktualisieren([] {
        if (Modelle *hauptfenster = Modelle::Offen())
            hauptfenster->GesamtAktualisiere();
        if (ModellBearbeiten *editor = ModellBearbeiten::Offen())
            editor->Kategorien().KategorienNeu();
    });
    BindeSync();
}

namespace {

// A window that exists at most once, reached through its class; the speed
// tool has no refresh.
template <class F>
EinzelFensterZugang Zugang()
{
    EinzelFensterZugang zugang{[] { return static_cast<QWidget *>(F::Offen()); },
                               [] { return static_cast<QWidget *>(F::Instanz()); }, {}};
    if constexpr (!std::is_same_v<F, Tacho>)
        zugang.aktualisiere = [] { F::Instanz()->Aktualisiere(); };
    return zugang;
}

} // namespace

// The evaluation lists and the speed tool, by window key: the Reports items
// open them, a database switch closes those it closes by key.
void app::BindeAuswertungen(AppDienste &dienste)
{
    const std::pair<QString, EinzelFensterZugang> fenster[] = {
        {QStringLiteral("Historie"), Zugang<Historie>()},
        {QStringLiteral("Ersatzteile"), Zugang<Ersatzteile>()},
        {QStringLiteral("Kategorien"), Zugang<Kategorienverteilung>()},
        {QStringLiteral("Zugbildung"), Zugang<Zugbildung>()},
        {QStringLiteral("Tacho"), Zugang<Tacho>()},
    };
    for (const auto &[key, zugang] : fenster) {
        dienste.fenster.insert(key, zugang);
        RegistriereFenster(key, zugang.offen);
    }
}

// The phone sync: the preferences window stops and restarts the server; a
// collection holding sync on that its user has not switched on is said
// without holding up the program (the start-up and each switch decide the
// server); a completed run refreshes the main window; a server that cannot
// start says so.
void app::BindeSync()
{
    ModellListe::Dienste().SyncServerRestart = [](bool starten) { SyncDirekt::SyncServerRestart(starten); };
    SyncDirekt::Hooks().meldung = [this](const QString &text) { ZeigeMeldung(text); };
    SyncDirekt::Hooks().hinweis = [this](const QString &text) { ZeigeHinweis(text); };
    SyncDirekt::Hooks().nachAbgleich = [] {
        if (Modelle *hauptfenster = Modelle::Offen())
            hauptfenster->GesamtAktualisiere();
    };
}

// File > Import of the model list: the four import windows, which refresh
// the list after a completed import.
static void BindeImport()
{
    ModellListe::Dienste().Importiere = [](const QString &art) {
        ImportFenster::Zeige(art, [] {
            if (Modelle *hauptfenster = Modelle::Offen())
                hauptfenster->Aktualisiere();
        }, Modelle::Offen());
    };
}

void app::BindeDrucken()
{
    ModellListeDienste &liste = ModellListe::Dienste();
    liste.DruckeListe = [](QAbstractItemView *l, const QString &titel) { Drucken::DruckeListe(l, false, titel); };
    liste.ExportiereListePDF = [](QAbstractItemView *l, const QString &titel) {
        Drucken::ExportiereListePDF(l, false, titel);
    };
    liste.DruckeSteckbrief = [](QAbstractItemView *l) { Steckbrief::DruckeSteckbrief(l); };
    ModellEditor::Dienste().DruckeSteckbrief = [](const QString &id) { Steckbrief::DruckeSteckbrief(id); };
    liste.DruckLaeuft = &Drucken::Laeuft;
}

void app::BindeExport()
{
    ModellListe::Dienste().Exportiere = [](const QString &art, QAbstractItemView *l, bool alle) {
        ExportDialoge::Exportiere(art, l, alle);
    };
    // The editor asks about unsaved changes before it calls this.
    ModellEditor::Dienste().ExportiereXML = [](const QString &id) {
        ExportDialoge::ExportiereModell(id, ModellBearbeiten::Offen());
    };
}
