// Switching the open collection to another database.
#include "DatenbankWechsel.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "core/Verbindungsdatei.h"
#include "db/DBAktualisieren.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "db/Nachschlagen.h"
#include "db/Schema.h"
#include "db/UniqueID.h"
#include "db/Voreinstellungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace DatenbankWechsel {

namespace {

// Replaces the open connection; the previous one is committed and closed.
void UebernimmVerbindung(std::unique_ptr<Connection> neu)
{
    if (GlobaleDaten::Datenbank) {
        GlobaleDaten::Datenbank->commit();
        GlobaleDaten::Datenbank->close();
    }
    GlobaleDaten::Datenbank = std::move(neu);
}

void SchreibeVerbindungsdatei()
{
    if (GlobaleDaten::PrefOrdner.isEmpty())
        return;
    QString fehler;
    if (!Verbindungsdatei::Schreibe(QDir(GlobaleDaten::PrefOrdner).filePath(GlobaleDaten::PrefDateiName()),
                                    Verbindungsdatei::AusGlobalen(), &fehler))
        Debug::SchreibeDebug(u"Connection file not written: "_s + fehler);
}

// What every successful switch ends with.
void NachDemWechsel(WechselOberflaeche &ui)
{
    if (GlobaleDaten::VorEin)
        GlobaleDaten::VorEin->ResetPuffer();
    Hilfsroutinen::LeerePuffer();
    Hilfsroutinen::TrenneZaehlerVerbindung();
    Hilfsroutinen::LadeUniqueID();
    if (GlobaleDaten::VorEin)
        GlobaleDaten::VorEin->SetOffen(u"Modelle"_s);
    ui.HauptfensterAktualisieren();
}

void SetzeServerGlobale(const ServerSettings &s)
{
    GlobaleDaten::DatenbankName = s.database;
    GlobaleDaten::DatenbankHost = s.host;
    GlobaleDaten::DatenbankPort = s.port;
    GlobaleDaten::DatenbankUserName = s.user;
    GlobaleDaten::DatenbankPassword = s.password;
}

// The server error message; a kind without a client on this system says so too.
QString VerbindungsFehler(const Connection &neu, const ServerSettings &server)
{
    QString text = ServerFehlerText(server);
    if (neu.kind() == DbKind::CubeSql)
        text += u"\r\r"_s + neu.errorMessage();
    return text;
}

// Runs the copy question with the new database open; on a failed copy the
// previous one is open again.
bool KopieGelungen(WechselOberflaeche &ui, bool zumServer, std::unique_ptr<Connection> &alt)
{
    const std::optional<DatenbankKopie::Status> status = ui.FrageKopie(zumServer);
    if (status != DatenbankKopie::Status::Fehlgeschlagen)
        return true;
    GlobaleDaten::Datenbank = std::move(alt);
    return false;
}

} // namespace

QString ResNoDB()
{
    return Lokalisiert("app.ResNoDB", u"You selected no valid database"_s);
}

QString ServerFehlerText(const ServerSettings &s)
{
    return StringUtils::ErsetzeText(Resourcen::ResFehlerDBServer(), s.database, s.host, QString::number(s.port),
                                    s.user, s.password.isEmpty() ? QString() : u"********"_s);
}

std::unique_ptr<Connection> ServerVerbindung(int kind, const ServerSettings &server)
{
    return kind == DbKind::PostgreSql ? Connection::createPostgres(server) : Connection::createCubeSql(server);
}

bool LokalNeu(WechselOberflaeche &ui, const QString &pfad)
{
    ui.FensterSchliessen();
    if (pfad.isEmpty()) {
        ui.HauptfensterAktualisieren();
        return false;
    }
    const DBAnlegen::Ergebnis ergebnis = DBAnlegen::LegeDateiAn(pfad, DbKind::Local, &Hilfsroutinen::GetUniqueIDLokal);
    auto neu = Connection::createLocal(pfad);
    if (ergebnis != DBAnlegen::Ergebnis::Ok || !neu->connect()) {
        if (const QString text = DBAnlegen::Meldung(ergebnis); !text.isEmpty())
            ui.Meldung(text);
        ui.HauptfensterAktualisieren();
        return false;
    }
    std::unique_ptr<Connection> alt = std::move(GlobaleDaten::Datenbank);
    GlobaleDaten::Datenbank = std::move(neu);
    if (DatenbankKopie::DownloadAngeboten() && !KopieGelungen(ui, false, alt)) {
        QFile::remove(pfad); // half filled, and never the open database
        ui.HauptfensterAktualisieren();
        return false;
    }
    if (alt) {
        alt->commit();
        alt->close();
    }
    GlobaleDaten::DatenbankTyp = DbKind::Local;
    GlobaleDaten::DatenbankPfad = QFileInfo(pfad).absoluteFilePath();
    NachDemWechsel(ui);
    return true;
}

bool LokalOeffnen(WechselOberflaeche &ui, const QString &pfad, const QString &programmVersion)
{
    if (pfad.isEmpty())
        return false;
    // The chosen file is checked and connected before anything of the open
    // database is touched, so a refused file changes nothing.
    const DBAktualisieren::Pruefung pruefung = DBAktualisieren::Versionspruefung(pfad, programmVersion);
    if (!pruefung.ok()) {
        ui.Meldung(pruefung.meldung);
        return false;
    }
    auto neu = Connection::createLocal(pfad);
    if (!QFileInfo(pfad).isFile() || !neu->connect() || !Schema::HatAktuellesLayout(*neu)) {
        ui.Meldung(ResNoDB());
        return false;
    }
    ui.FensterSchliessen();
    UebernimmVerbindung(std::move(neu));
    GlobaleDaten::DatenbankTyp = DbKind::Local;
    GlobaleDaten::DatenbankPfad = QFileInfo(pfad).absoluteFilePath();
    NachDemWechsel(ui);
    return true;
}

bool ServerNeu(WechselOberflaeche &ui, int kind, const ServerSettings &server, const QString &programmVersion)
{
    (void)programmVersion;
    auto neu = ServerVerbindung(kind, server);
    if (!neu->connect()) {
        ui.Meldung(VerbindungsFehler(*neu, server));
        return false;
    }
    if (!DBAnlegen::LegeInhaltAn(*neu, kind, &Hilfsroutinen::GetUniqueIDLokal)) {
        ui.Meldung(DBAnlegen::ResAnlegeFehler());
        ui.Meldung(ServerFehlerText(server));
        return false;
    }
    // Editors of the previous collection must not write into the new one.
    ui.FensterSchliessen();
    std::unique_ptr<Connection> alt = std::move(GlobaleDaten::Datenbank);
    GlobaleDaten::Datenbank = std::move(neu);
    if (!KopieGelungen(ui, true, alt)) {
        ui.HauptfensterAktualisieren();
        return false;
    }
    if (alt) {
        alt->commit();
        alt->close();
    }
    GlobaleDaten::DatenbankTyp = kind;
    SetzeServerGlobale(server);
    SchreibeVerbindungsdatei();
    NachDemWechsel(ui);
    return true;
}

bool ServerOeffnen(WechselOberflaeche &ui, int kind, const ServerSettings &server, const QString &programmVersion)
{
    auto neu = ServerVerbindung(kind, server);
    if (!neu->connect()) {
        ui.Meldung(VerbindungsFehler(*neu, server));
        return false;
    }
    const DBAktualisieren::Pruefung pruefung = DBAktualisieren::PruefeDatenbank(*neu, programmVersion);
    if (!pruefung.ok()) {
        ui.Meldung(pruefung.meldung);
        return false;
    }
    ui.FensterSchliessen();
    UebernimmVerbindung(std::move(neu));
    GlobaleDaten::DatenbankTyp = kind;
    SetzeServerGlobale(server);
    DBAktualisieren::AktualisiereDB(*GlobaleDaten::Datenbank, kind, programmVersion);
    SchreibeVerbindungsdatei();
    NachDemWechsel(ui);
    return true;
}

} // namespace DatenbankWechsel
