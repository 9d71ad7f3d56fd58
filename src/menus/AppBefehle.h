// The application's menu commands (About, page setup, web pages, mail,
// backup, help, quit, preferences, charts and evaluation lists, speed tool,
// update check, reorganising, web picture sources, picture reduction and the
// database commands), bound by item name. The windows and services they open
// live in other folders; the start-up hands them over as AppDienste.
#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class MenuHandlers;
class QPageLayout;
class QWidget;

// A window that exists at most once: its live instance (nullptr while it
// is not built), its accessor (builds it on first use) and its refresh.
struct EinzelFensterZugang {
    std::function<QWidget *()> offen;
    std::function<QWidget *()> zugriff;
    std::function<void()> aktualisiere;
};

struct AppDienste {
    // By window key: "AktWertGraph", "AusgabenGraph", "EinnahmenGraph",
    // "KaufPreisGraph", "KatPreisGraph", "Historie", "Ersatzteile",
    // "Kategorien", "Zugbildung", "Tacho".
    QHash<QString, EinzelFensterZugang> fenster;
    // Modal windows and services; an unset one does nothing.
    std::function<void()> about;
    std::function<void()> voreinstellungen;
    std::function<void()> webFetchKonfigurieren;
    std::function<void()> bildReduzieren;
    std::function<void()> datensicherung;
    std::function<void()> reorganisieren;
    std::function<void()> updatePruefen;
    std::function<void()> hilfe;
    // Shows the page-setup dialog for the stored setup text; gives the
    // confirmed setup text, or nothing when cancelled.
    std::function<std::optional<QString>(const QString &stored)> seitenEinrichtung;
    // The six database commands, by item name ("LokalNeu", ...).
    QHash<QString, std::function<void()>> datenbank;
};

namespace AppBefehle {

// The forum of the program's users.
QString ForumURL();

// Binds every application command to its item name.
void ApplicationAddMenuHandlers(MenuHandlers &handlers, AppDienste dienste);

// Shows the window of the key: brings a live instance forward unchanged, or
// builds it, shows it and fills it.
void ZeigeAuswertung(const EinzelFensterZugang &zugang, bool aktualisieren = true);

// The page setup as stored text and back.
QString SeitenEinrichtungText(const QPageLayout &layout);
bool LeseSeitenEinrichtung(const QString &text, QPageLayout &layout);
// The real dialog over QPrinter and QPageSetupDialog.
std::optional<QString> ZeigeSeitenEinrichtung(const QString &stored);

} // namespace AppBefehle
