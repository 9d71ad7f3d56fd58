#include "DatenbankOeffnen.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/DBAktualisieren.h"
#include "db/Datenbank.h"

#include <QFileInfo>

namespace DatenbankOeffnen {

namespace {

Ausgang fehlgeschlagen(const QString &meldung = {})
{
    return {Ergebnis::Fehlgeschlagen, meldung};
}

} // namespace

QString ServerFehlerMeldung(const ServerSettings &s)
{
    // The password never reaches a message or the log.
    return StringUtils::ErsetzeText(Resourcen::ResFehlerDBServer(), s.database, s.host, QString::number(s.port),
                                    s.user, s.password.isEmpty() ? QString() : QStringLiteral("********"));
}

QString ServerFehlerMeldung(const Connection &versuch, const ServerSettings &server)
{
    QString text = ServerFehlerMeldung(server);
    if (versuch.kind() == DbKind::CubeSql)
        text += QStringLiteral("\r\r") + versuch.errorMessage();
    return text;
}

ServerSettings ServerGlobale()
{
    using namespace GlobaleDaten;
    return {DatenbankName, DatenbankHost, DatenbankPort, DatenbankUserName, DatenbankPassword};
}

Ausgang OeffneLokal(const QString &pfad)
{
    // A journal left beside the file is what SQLite needs to recover: never deleted here.
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return fehlgeschlagen();
    const QString absolut = QFileInfo(pfad).absoluteFilePath();
    const DBAktualisieren::Pruefung pruefung = DBAktualisieren::Versionspruefung(absolut, StringUtils::GetProgVersion());
    if (!pruefung.ok())
        return {pruefung.unbrauchbar ? Ergebnis::Fehlgeschlagen : Ergebnis::Abgelehnt, pruefung.meldung};
    auto db = Connection::createLocal(absolut);
    if (!db->connect()) {
        Debug::SchreibeDebug(db->errorMessage());
        return fehlgeschlagen();
    }
    GlobaleDaten::Datenbank = std::move(db);
    GlobaleDaten::DatenbankPfad = absolut;
    return {Ergebnis::Geoeffnet, {}};
}

std::unique_ptr<Connection> NeueServerVerbindung(int kind)
{
    const ServerSettings einstellungen = ServerGlobale();
    return kind == DbKind::CubeSql ? Connection::createCubeSql(einstellungen)
                                   : Connection::createPostgres(einstellungen);
}

Ausgang OeffneServer(int kind)
{
    using namespace GlobaleDaten;
    auto db = NeueServerVerbindung(kind);
    if (!db->connect()) {
        Debug::SchreibeDebug(db->errorMessage());
        return fehlgeschlagen(ServerFehlerMeldung(*db, ServerGlobale()));
    }
    const DBAktualisieren::Pruefung pruefung = DBAktualisieren::PruefeDatenbank(*db, StringUtils::GetProgVersion());
    if (!pruefung.ok())
        return {pruefung.unbrauchbar ? Ergebnis::Fehlgeschlagen : Ergebnis::Abgelehnt, pruefung.meldung};
    Datenbank = std::move(db);
    DBAktualisieren::AktualisiereDB(*Datenbank, kind, StringUtils::GetProgVersion());
    return {Ergebnis::Geoeffnet, {}};
}

Ausgang OeffneGespeicherte()
{
    const int typ = GlobaleDaten::DatenbankTyp;
    if (typ <= DbKind::Local)
        return OeffneLokal(GlobaleDaten::DatenbankPfad);
    return OeffneServer(typ == DbKind::CubeSql ? DbKind::CubeSql : DbKind::PostgreSql);
}

} // namespace DatenbankOeffnen
