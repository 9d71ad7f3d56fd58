/*
 * Binds each application menu item name to a handler that calls one of the services handed over in
 * AppDienste. The charts and evaluation lists go through EinzelFensterZugang, so an open window is
 * reused and a missing one is built and filled. The page setup is kept in the preferences as text
 * of the form "size id;orientation;left,top,right,bottom" in millimetres, written by
 * SeitenEinrichtungText and read back by LeseSeitenEinrichtung.
 */
#include "AppBefehle.h"

#include "core/GlobaleDaten.h"
#include "core/MenuHandlers.h"
#include "db/Voreinstellungen.h"
#include "widgets/LinkOeffner.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace AppBefehle {

namespace {

// The charts and evaluation lists: item name and window key.
struct Auswertung {
    const char16_t *punkt;
    const char16_t *schluessel;
};
// Bound in a loop below; an item whose key has no entry in dienste.fenster gets a command that
// does nothing.
constexpr Auswertung Auswertungen[] = {
    {u"BalkenAktuellerWert", u"AktWertGraph"},   {u"BalkenAusgaben", u"AusgabenGraph"},
    {u"BalkenEinnahmen", u"EinnahmenGraph"},     {u"BalkenKaufpreis", u"KaufPreisGraph"},
    {u"BalkenKatalogpreis", u"KatPreisGraph"},   {u"AuswertungHistorie", u"Historie"},
    {u"AuswertungErsatzteile", u"Ersatzteile"},  {u"AuswertungKategorien", u"Kategorien"},
    {u"AuswertungZugbildung", u"Zugbildung"},
};

// Each name is both the menu item and the key into dienste.datenbank.
constexpr const char16_t *DatenbankBefehle[] = {u"LokalNeu",      u"LokalOeffnen",      u"RealServerNeu",
                                                u"RealServerOeffnen", u"PostgreSQLNeu", u"PostgreSQLOeffnen"};

// An unset service makes the command do nothing.
void Rufe(const std::function<void()> &dienst)
{
    if (dienst)
        dienst();
}

// Show, raise and activate together bring a hidden window, or one behind others, to the front with
// focus.
void Bringe(QWidget *fenster)
{
    if (!fenster)
        return;
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

// The web pages, the mail and the forum; a message when nothing opens.
void OeffneAdresse(const QString &adresse)
{
    LinkOeffner::OeffneOderMelde(QUrl(adresse), QApplication::activeWindow());
}

// With no preferences loaded the dialog starts from an empty text and the result is not stored. An
// injected dialog takes the place of the real one; a cancel leaves the stored format unchanged.
void Seiteneinrichtung(const AppDienste &dienste)
{
    auto &vorEin = GlobaleDaten::VorEin;
    const QString gespeichert = vorEin ? vorEin->GetPapierformat() : QString();
    const auto text = dienste.seitenEinrichtung ? dienste.seitenEinrichtung(gespeichert)
                                                : ZeigeSeitenEinrichtung(gespeichert);
    if (text && vorEin)
        vorEin->SetPapierformat(*text);
}

} // namespace

QString ForumURL()
{
    return u"https://forum.zandevo.example"_s;
}

void ZeigeAuswertung(const EinzelFensterZugang &zugang, bool aktualisieren)
{
    // The live window decides, not a stored open flag: a flag left set by a
    // crash must not show an empty window that was never built.
    if (QWidget *offen = zugang.offen ? zugang.offen() : nullptr) {
        Bringe(offen);
        return;
    }
    // Without an accessor the window cannot be built, so the command does nothing.
    if (!zugang.zugriff)
        return;
    Bringe(zugang.zugriff());
    // Only a newly built window is refreshed; a live one returned earlier keeps its content.
    if (aktualisieren && zugang.aktualisiere)
        zugang.aktualisiere();
}

void ApplicationAddMenuHandlers(MenuHandlers &handlers, AppDienste alleDienste)
{
    // The handlers share one copy of the services for the whole run.
    const auto geteilt = std::make_shared<const AppDienste>(std::move(alleDienste));
    const AppDienste &dienste = *geteilt;
    const auto binde = [&handlers, geteilt](const QString &name, std::function<void()> befehl) {
        handlers.Binde(name, [geteilt, befehl = std::move(befehl)] {
            befehl();
            return false;
        });
    };
    binde(u"AppleAbout"_s, [&dienste] { Rufe(dienste.about); });
    binde(u"AblagePapierformat"_s, [&dienste] { Seiteneinrichtung(dienste); });
    binde(u"ZandevoWeb"_s, [] { OeffneAdresse(GlobaleDaten::ZandevoURL()); });
    binde(u"MacDovrelWeb"_s, [] { OeffneAdresse(GlobaleDaten::MacQuilURL()); });
    binde(u"ZandevoMail"_s, [] { OeffneAdresse(GlobaleDaten::ZandevoSMTP()); });
    binde(u"AblageDatensicherung"_s, [&dienste] { Rufe(dienste.datensicherung); });
    binde(u"HelpMenueMacQuilHilfe"_s, [&dienste] { Rufe(dienste.hilfe); });
    // Quit here only clears the flag for saving the window state.
    binde(u"AblageBeenden"_s, [] { GlobaleDaten::FensterStatusSpeichern = false; });
    binde(u"BearbeitenVoreinstellungen"_s, [&dienste] { Rufe(dienste.voreinstellungen); });
    for (const Auswertung &a : Auswertungen) {
        // The key is copied into the handler and looked up on each call, so the window is built
        // only when first asked for.
        const QString schluessel = QString::fromUtf16(a.schluessel);
        binde(QString::fromUtf16(a.punkt), [&dienste, schluessel] {
            if (const auto it = dienste.fenster.constFind(schluessel); it != dienste.fenster.constEnd())
                ZeigeAuswertung(*it);
        });
    }
    // The speed tool is brought up without the refresh step.
    binde(u"AuswertungTacho"_s, [&dienste] {
        if (const auto it = dienste.fenster.constFind(u"Tacho"_s); it != dienste.fenster.constEnd())
            ZeigeAuswertung(*it, false);
    });
    binde(u"UpdateTesten"_s, [&dienste] {
        // Set before the call, so the flag is already set while the check runs.
        GlobaleDaten::UpdateManuell = true;
        Rufe(dienste.updatePruefen);
    });
    binde(u"AblageReorg"_s, [&dienste] { Rufe(dienste.reorganisieren); });
    binde(u"WebFetchKonfig"_s, [&dienste] { Rufe(dienste.webFetchKonfigurieren); });
    binde(u"ZandevoForum"_s, [] { OeffneAdresse(ForumURL()); });
    binde(u"AblageReduzieren"_s, [&dienste] { Rufe(dienste.bildReduzieren); });
    for (const char16_t *befehl : DatenbankBefehle) {
        const QString name = QString::fromUtf16(befehl);
        // value() yields an empty function for a missing name, which Rufe ignores.
        binde(name, [&dienste, name] { Rufe(dienste.datenbank.value(name)); });
    }
}

QString SeitenEinrichtungText(const QPageLayout &layout)
{
    // Margins are written in millimetres: A4 (id 0) portrait (0) with margins 10, 15, 10, 15 gives
    // "0;0;10,15,10,15".
    const QMarginsF r = layout.margins(QPageLayout::Millimeter);
    return QStringLiteral("%1;%2;%3,%4,%5,%6")
        .arg(int(layout.pageSize().id()))
        .arg(int(layout.orientation()))
        .arg(r.left())
        .arg(r.top())
        .arg(r.right())
        .arg(r.bottom());
}

bool LeseSeitenEinrichtung(const QString &text, QPageLayout &layout)
{
    const QStringList teile = text.split(u';');
    const QStringList raender = teile.value(2).split(u',');
    bool ok1 = false, ok2 = false;
    const int id = teile.value(0).toInt(&ok1);
    const int ausrichtung = teile.value(1).toInt(&ok2);
    // Needs exactly three parts, four margins, an integer size id within QPageSize's range and one
    // of the two orientations; otherwise the layout is left untouched.
    if (teile.size() != 3 || raender.size() != 4 || !ok1 || !ok2 || id < 0 || id > QPageSize::LastPageSize
        || (ausrichtung != QPageLayout::Portrait && ausrichtung != QPageLayout::Landscape))
        return false;
    layout.setPageSize(QPageSize(QPageSize::PageSizeId(id)));
    layout.setOrientation(QPageLayout::Orientation(ausrichtung));
    // Units go first, so the margins read from the text are taken as millimetres, as they were
    // written.
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMargins(QMarginsF(raender[0].toDouble(), raender[1].toDouble(), raender[2].toDouble(),
                                raender[3].toDouble()));
    return true;
}

std::optional<QString> ZeigeSeitenEinrichtung(const QString &stored)
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setResolution(1200);
    QPageLayout layout = drucker.pageLayout();
    // An empty or unreadable stored text leaves the printer's default layout in the dialog.
    if (!stored.isEmpty() && LeseSeitenEinrichtung(stored, layout))
        drucker.setPageLayout(layout);
    QPageSetupDialog dialog(&drucker);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return SeitenEinrichtungText(drucker.pageLayout());
}

} // namespace AppBefehle
