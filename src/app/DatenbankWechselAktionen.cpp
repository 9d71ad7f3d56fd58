/*
 * Menu handlers that switch the open collection to a local file or to a server database. Each
 * handler builds an Oberflaeche on the stack and hands it to DatenbankWechsel. The Oberflaeche
 * forwards progress, messages and the file choice to a FensterAnzeige, sends closing and
 * refreshing to the callbacks held in Aktuell(), and asks the copy question through
 * KopiereDBFrage. Both server kinds go through FrageServer, which fills the dialog with the values
 * last typed in this run, or with the GlobaleDaten connection values when none were typed.
 * SetzeFenster replaces the callbacks and forgets the typed values.
 */
#include "DatenbankWechselAktionen.h"

#include "core/MenuHandlers.h"
#include "core/Debug.h"
#include "core/StringUtils.h"
#include "core/FileTypes.h"
#include "core/GlobaleDaten.h"
#include "db/DBAnlegen.h"
#include "db/DatenbankWechsel.h"
#include "sync/SyncDirekt.h"
#include "widgets/DialogDienst.h"
#include "widgets/FensterAnzeige.h"
#include "widgets/KopiereDBFrage.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace DatenbankWechselAktionen {

namespace {

// A function-local static, so the callbacks exist before the first SetzeFenster and every handler
// shares them. A default Fenster has only serverEingabe set.
Fenster &Aktuell()
{
    static Fenster fenster;
    return fenster;
}

// The switch's view of the windows.
class Oberflaeche : public WechselOberflaeche
{
public:
    void Start(const QString &hinweis, int maximum) override { m_anzeige.Start(hinweis, maximum); }
    void Ende() override { m_anzeige.Ende(); }
    void Meldung(const QString &text) override { m_anzeige.Meldung(text); }
    QString WaehleDatenbankDatei() override { return m_anzeige.WaehleDatenbankDatei(); }

    // An unset callback is skipped rather than called, so a switch still works with no windows
    // bound.
    void FensterSchliessen() override
    {
        if (Aktuell().schliessen)
            Aktuell().schliessen();
    }
    void HauptfensterAktualisieren() override
    {
        if (Aktuell().hauptfensterAktualisieren)
            Aktuell().hauptfensterAktualisieren();
        // The sync server serves the new collection only when its user
        // switched sync on for it on this computer.
        SyncDirekt::SyncFuerSammlung();
    }
    std::optional<DatenbankKopie::Status> FrageKopie(bool zumServer) override
    {
        // The question is asked with no parent window, and zumServer is passed on as the switch
        // gives it.
        return KopiereDBFrage::Frage(nullptr, zumServer);
    }

private:
    // Each Oberflaeche gets its own display, so a handler's progress window lasts only as long as
    // that handler's call.
    FensterAnzeige m_anzeige;
};

QString DateiFilter()
{
    // The Datenbank name filters are joined with ";;", the separator Qt file dialogs expect
    // between filters.
    return FileTypes::NameFilters(u"Datenbank"_s).join(u";;"_s);
}

// What was typed last in this run: a failed attempt leaves the connection
// values alone, but the next attempt starts from the typed ones.
std::optional<ServerSettings> &LetzteEingabe()
{
    static std::optional<ServerSettings> letzte;
    return letzte;
}

std::optional<ServerSettings> FrageServer()
{
    // Without an input dialog, both server handlers return at once and do nothing.
    if (!Aktuell().serverEingabe)
        return std::nullopt;
    // Example: the first attempt starts from GlobaleDaten. If the user types port 5433 and the
    // switch fails, the next attempt shows 5433 again. This code never writes GlobaleDaten.
    const ServerSettings start = LetzteEingabe().value_or(
        ServerSettings{GlobaleDaten::DatenbankName, GlobaleDaten::DatenbankHost, GlobaleDaten::DatenbankPort,
                       GlobaleDaten::DatenbankUserName, GlobaleDaten::DatenbankPassword});
    std::optional<ServerSettings> eingabe = Aktuell().serverEingabe(start);
    // Only an OK result is kept, so Cancel leaves the earlier typed values in place.
    if (eingabe)
        LetzteEingabe() = eingabe;
    return eingabe;
}

bool ServerNeu(int kind)
{
    const std::optional<ServerSettings> server = FrageServer();
    // A cancelled dialog still counts as handled, so the menu item's default action never follows.
    if (!server)
        return true;
    Oberflaeche ui;
    DatenbankWechsel::ServerNeu(ui, kind, *server, StringUtils::GetProgVersion());
    return true;
}

bool ServerOeffnen(int kind)
{
    const std::optional<ServerSettings> server = FrageServer();
    if (!server)
        return true;
    Oberflaeche ui;
    DatenbankWechsel::ServerOeffnen(ui, kind, *server, StringUtils::GetProgVersion());
    return true;
}

} // namespace

void SetzeFenster(Fenster fenster)
{
    Aktuell() = std::move(fenster);
    // A new set of windows makes the next server dialog start from GlobaleDaten again.
    LetzteEingabe().reset();
}

bool _LokalNeu_Action()
{
    Oberflaeche ui;
    // The suggested file is ResDBName in the home folder. The chosen path goes to LokalNeu exactly
    // as returned, including the empty path of a cancelled dialog.
    const QString pfad = WidgetDienste::Dialoge()->DateiSichern(
        nullptr, QString(), QDir::home().filePath(DBAnlegen::ResDBName()), DateiFilter());
    DatenbankWechsel::LokalNeu(ui, pfad);
    return true;
}

bool _LokalOeffnen_Action()
{
    Oberflaeche ui;
    // The open dialog starts in the home folder and offers the same Datenbank filters as the save
    // dialog.
    const QString pfad = WidgetDienste::Dialoge()->DateiOeffnen(nullptr, QString(), QDir::homePath(), DateiFilter());
    DatenbankWechsel::LokalOeffnen(ui, pfad, StringUtils::GetProgVersion());
    return true;
}

bool _RealServerNeu_Action()
{
    return ServerNeu(DbKind::CubeSql);
}

bool _RealServerOeffnen_Action()
{
    return ServerOeffnen(DbKind::CubeSql);
}

bool _PostgreSQLNeu_Action()
{
    return ServerNeu(DbKind::PostgreSql);
}

bool _PostgreSQLOeffnen_Action()
{
    return ServerOeffnen(DbKind::PostgreSql);
}

void Binde(MenuHandlers &handlers)
{
    // Each item name maps to exactly one handler below, and the menu finds the handler by this
    // name.
    handlers.Binde(u"LokalNeu"_s, &_LokalNeu_Action);
    handlers.Binde(u"LokalOeffnen"_s, &_LokalOeffnen_Action);
    handlers.Binde(u"RealServerNeu"_s, &_RealServerNeu_Action);
    handlers.Binde(u"RealServerOeffnen"_s, &_RealServerOeffnen_Action);
    handlers.Binde(u"PostgreSQLNeu"_s, &_PostgreSQLNeu_Action);
    handlers.Binde(u"PostgreSQLOeffnen"_s, &_PostgreSQLOeffnen_Action);
}

} // namespace DatenbankWechselAktionen
