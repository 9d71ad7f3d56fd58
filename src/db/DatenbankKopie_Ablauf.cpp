// The two copy runs behind the copy questions: finding the source, copying, reporting.
#include "DatenbankKopie.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "db/Arbeitsanzeige.h"
#include "db/DBAktualisieren.h"
#include "db/Datenbank.h"
#include "db/Wartung.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace DatenbankKopie {

QString ResServerFensterTitel()
{
    return Lokalisiert("KopiereDBServer.ResFensterTitel", u"Copy database"_s);
}

QString ResServerMeldung()
{
    return Lokalisiert("KopiereDBServer.ResMeldung", u"Do you want to copy the local database to the server?"_s);
}

QString ResServerKopiere()
{
    return Lokalisiert("KopiereDBServer.ResKopiere", u"Copy data..."_s);
}

QString ResLokaleDBWaehlen()
{
    return Lokalisiert("KopiereDBServer.ResLokaleDBWaehlen",
                       u"Please select the local database file in the following dialog."_s);
}

QString ResKeineLokaleDB()
{
    return Lokalisiert("KopiereDBServer.ResKeineLokaleDB", u"You selected no local database."_s);
}

QString ResLokalFensterTitel()
{
    return Lokalisiert("KopiereDBLokal.ResFensterTitel", u"Copy database"_s);
}

QString ResLokalMeldung()
{
    return Lokalisiert("KopiereDBLokal.ResMeldung",
                       u"Do you want copy the data from the server to the local database?"_s);
}

QString ResLokalKopiere()
{
    return Lokalisiert("KopiereDBLokal.ResKopiere", u"Copy data..."_s);
}

QString ResKeinServer()
{
    return Lokalisiert("KopiereDBLokal.ResKeinServer",
                       u"No conection to the server\r\rPlease connect again to the server and try to download "
                       "the data again."_s);
}

QString ResKopieFehler()
{
    return Lokalisiert("KopiereDBServer.ResKopieFehler",
                       u"The data could not be copied: ^1 rows of table ^2 failed.\r\rThe database was not "
                       "changed; the previous database stays open."_s);
}

namespace {

Status Kopiere(Connection &quelle, Arbeitsanzeige &anzeige)
{
    Connection *ziel = GlobaleDaten::Datenbank.get();
    if (!ziel)
        return Status::Fehlgeschlagen;
    Debug::SchreibeDebug(u"Kopiere Datenbank"_s);
    const Ergebnis e = KopiereAlle(quelle, *ziel);
    Debug::SchreibeDebug(u"Kopiere Datenbank Ende: "_s + QString::number(e.zeilen) + u" rows"_s);
    if (e.ok())
        return Status::Kopiert;
    QString text = ResKopieFehler();
    text.replace(u"^1"_s, QString::number(e.fehler)).replace(u"^2"_s, e.fehlerTabelle);
    anzeige.Meldung(text);
    return Status::Fehlgeschlagen;
}

// The local file to copy from, passed by the opening check and connected; nullptr when none.
std::unique_ptr<Connection> OeffneQuelle(const QString &pfad, const QString &programmVersion,
                                         Arbeitsanzeige &anzeige)
{
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return nullptr;
    const DBAktualisieren::Pruefung pruefung = DBAktualisieren::Versionspruefung(pfad, programmVersion);
    if (!pruefung.ok()) {
        anzeige.Meldung(pruefung.meldung);
        return nullptr;
    }
    auto quelle = Connection::createLocal(pfad);
    return quelle->connect() ? std::move(quelle) : nullptr;
}

} // namespace

Status KopiereLokalZumServer(Arbeitsanzeige &anzeige, const QString &programmVersion)
{
    anzeige.Start(ResServerKopiere(), 0);
    std::unique_ptr<Connection> quelle;
    if (GlobaleDaten::DatenbankTyp == DbKind::Local && !GlobaleDaten::DatenbankPfad.isEmpty()) {
        Hilfsroutinen::LoescheJournalDatei();
        // The file is still the open database until the switch: its changes go in first.
        if (Connection *offen = GlobaleDaten::Datenbank.get(); offen && offen->kind() <= DbKind::Local)
            offen->commit();
        quelle = OeffneQuelle(GlobaleDaten::DatenbankPfad, programmVersion, anzeige);
    }
    if (!quelle) {
        anzeige.Meldung(ResLokaleDBWaehlen());
        quelle = OeffneQuelle(anzeige.WaehleDatenbankDatei(), programmVersion, anzeige);
    }
    Status status = Status::KeineQuelle;
    if (quelle)
        status = Kopiere(*quelle, anzeige);
    else
        anzeige.Meldung(ResKeineLokaleDB());
    anzeige.Ende();
    return status;
}

bool DownloadAngeboten()
{
    return GlobaleDaten::DatenbankTyp == DbKind::PostgreSql && !GlobaleDaten::DatenbankHost.isEmpty()
        && !GlobaleDaten::DatenbankName.isEmpty();
}

Status KopiereServerZuLokal(Arbeitsanzeige &anzeige)
{
    anzeige.Start(ResLokalKopiere(), 0);
    auto quelle = Connection::createPostgres({GlobaleDaten::DatenbankName, GlobaleDaten::DatenbankHost,
                                              GlobaleDaten::DatenbankPort, GlobaleDaten::DatenbankUserName,
                                              GlobaleDaten::DatenbankPassword});
    Status status = Status::KeineQuelle;
    if (quelle->connect())
        status = Kopiere(*quelle, anzeige);
    else
        anzeige.Meldung(ResKeinServer());
    anzeige.Ende();
    return status;
}

} // namespace DatenbankKopie
