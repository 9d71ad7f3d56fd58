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
#include "db/DatenbankOeffnen.h"
#include "db/Datenbank.h"
#include "db/Nachschlagen.h"
#include "db/Schema.h"
#include "db/UniqueID.h"
#include "db/Unversehrtheit.h"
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
    if (GlobaleDaten::Datenbank)
        Unversehrtheit::SchliesseSauber(*GlobaleDaten::Datenbank);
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

// The new database is open while the copy question runs; the previous one
// comes back unless the switch is confirmed: after a failed copy, and when a
// quit request ends the copy half way. A new local file left half filled is
// removed, so it is never opened as a collection.
class Probewechsel
{
public:
    Probewechsel(std::unique_ptr<Connection> neu, const QString &neueDatei = {})
        : m_alt(std::exchange(GlobaleDaten::Datenbank, std::move(neu)))
        , m_neueDatei(neueDatei)
    {
    }
    ~Probewechsel()
    {
        if (m_bestaetigt)
            return;
        GlobaleDaten::Datenbank = std::move(m_alt);
        if (!m_neueDatei.isEmpty())
            QFile::remove(m_neueDatei);
    }
    Probewechsel(const Probewechsel &) = delete;
    Probewechsel &operator=(const Probewechsel &) = delete;

    // The new database stays; the previous one is committed and closed.
    void Bestaetige()
    {
        m_bestaetigt = true;
        if (m_alt)
            Unversehrtheit::SchliesseSauber(*m_alt);
    }

private:
    std::unique_ptr<Connection> m_alt;
    QString m_neueDatei;
    bool m_bestaetigt = false;
};

// Makes the new database the open one, asking the copy question first when
// `fragen`; false when the copy failed or was cut short, and then the
// previous database is the open one again.
bool NimmNeue(WechselOberflaeche &ui, std::unique_ptr<Connection> neu, bool zumServer, bool fragen,
              const QString &neueDatei = {})
{
    Probewechsel probe(std::move(neu), neueDatei);
    if (fragen && ui.FrageKopie(zumServer) == DatenbankKopie::Status::Fehlgeschlagen)
        return false;
    probe.Bestaetige();
    return true;
}

} // namespace

QString ResNoDB()
{
    return Lokalisiert("app.ResNoDB", u"You selected no valid database"_s);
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
    Unversehrtheit::MarkiereSitzung(*neu, true);
    if (!NimmNeue(ui, std::move(neu), false, DatenbankKopie::DownloadAngeboten(), pfad)) {
        ui.HauptfensterAktualisieren(); // on the previous database, open again
        return false;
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
        ui.Meldung(DatenbankOeffnen::ServerFehlerMeldung(*neu, server));
        return false;
    }
    if (!DBAnlegen::LegeInhaltAn(*neu, kind, &Hilfsroutinen::GetUniqueIDLokal)) {
        ui.Meldung(DBAnlegen::ResAnlegeFehler());
        ui.Meldung(DatenbankOeffnen::ServerFehlerMeldung(server));
        return false;
    }
    // Editors of the previous collection must not write into the new one.
    ui.FensterSchliessen();
    if (!NimmNeue(ui, std::move(neu), true, true)) {
        ui.HauptfensterAktualisieren(); // on the previous database, open again
        return false;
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
        ui.Meldung(DatenbankOeffnen::ServerFehlerMeldung(*neu, server));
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
