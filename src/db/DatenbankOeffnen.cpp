/*
 * Opens the collection at start-up or on request and installs it as GlobaleDaten::Datenbank, but
 * only once it has passed its checks. OeffneGespeicherte picks a local file or a server from
 * DatenbankTyp. A local file may open write-locked, with its full check deferred: a timer starts a
 * thread, and the thread's finding is queued back to the event loop. There, PruefungFertig either
 * releases the file or reports damage through the registered handler. Each successful connect
 * raises g_oeffnung, and any finding tagged with an older number is dropped.
 */
#include "DatenbankOeffnen.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/DBAktualisieren.h"
#include "db/Datenbank.h"
#include "db/Unversehrtheit.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace DatenbankOeffnen {

namespace {

Ausgang fehlgeschlagen(const QString &meldung = {})
{
    return {Ergebnis::Fehlgeschlagen, meldung};
}

// Set by SetzeBeschaedigtHandler; while it is empty, messages from PruefungFertig are dropped.
std::function<void(const QString &)> g_beschaedigt;
bool g_laeuft = false;
// Counts the openings, so a check's answer reaches only the opening it was made for.
int g_oeffnung = 0;

// Runs on the main thread. Suppose opening 2 started a check and the user then opened another file
// (g_oeffnung 3): the answer for 2 returns at once and leaves g_laeuft as opening 3 set it. A
// matching answer ends the running state, then acts only if the same local file is still open. An
// empty finding releases the file, and any message from that goes to the handler too.
void PruefungFertig(int oeffnung, const QString &pfad, const QString &befund)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (oeffnung != g_oeffnung)
        return;
    g_laeuft = false;
    if (!db || db->kind() > DbKind::Local || db->path() != pfad)
        return;
    QString meldung;
    if (befund.isEmpty()) {
        meldung = DBAktualisieren::Freigeben(*db, StringUtils::GetProgVersion()).meldung;
    } else {
        Debug::SchreibeDebug(QStringLiteral("quick_check: ") + befund);
        meldung = StringUtils::ErsetzeText(Unversehrtheit::ResBeschaedigt(), pfad, befund);
    }
    if (!meldung.isEmpty() && g_beschaedigt)
        g_beschaedigt(meldung);
}

// Reads the file through on a connection of its own; the answer comes back
// on the event loop.
void LaufePruefung(int oeffnung, const QString &pfad)
{
    // A newer opening may have arrived before the timer fired; then no thread is started.
    if (oeffnung != g_oeffnung)
        return;
    // The lambdas capture path and number by value. The queued invocation on the application
    // object makes PruefungFertig run on the main thread, not on this one.
    QThread *faden = QThread::create([pfad, oeffnung] {
        const QString befund = Unversehrtheit::DateiBefund(pfad);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [oeffnung, pfad, befund] { PruefungFertig(oeffnung, pfad, befund); },
            Qt::QueuedConnection);
    });
    // The thread object deletes itself once its work has finished, so nothing else holds it.
    QObject::connect(faden, &QThread::finished, faden, &QObject::deleteLater);
    faden->start(QThread::LowPriority);
}

// The check starts once the event loop runs, after the window that opened
// the collection has filled its list: both read the whole file, and the
// user waits only for the list.
void StarteHintergrundPruefung(const QString &pfad)
{
    g_laeuft = true;
    // A zero-delay single shot runs only once the event loop turns; the opening number is captured
    // now, not when it fires.
    QTimer::singleShot(0, QCoreApplication::instance(), [pfad, oeffnung = g_oeffnung] { LaufePruefung(oeffnung, pfad); });
}

} // namespace

// The five values fill the resource text in the order database, host, port, user, password. A
// password shows as eight asterisks, or as nothing when none was given.
QString ServerFehlerMeldung(const ServerSettings &s)
{
    // The password never reaches a message or the log.
    return StringUtils::ErsetzeText(Resourcen::ResFehlerDBServer(), s.database, s.host, QString::number(s.port),
                                    s.user, s.password.isEmpty() ? QString() : QStringLiteral("********"));
}

QString ServerFehlerMeldung(const Connection &versuch, const ServerSettings &server)
{
    QString text = ServerFehlerMeldung(server);
    // Only a cubeSQL attempt adds its connection's own error text below the general message.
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
    // The absolute path is used for the check, the connection and the stored DatenbankPfad alike.
    const QString absolut = QFileInfo(pfad).absoluteFilePath();
    const DBAktualisieren::Pruefung pruefung = DBAktualisieren::Versionspruefung(
        absolut, StringUtils::GetProgVersion(), DBAktualisieren::EchteDateirechte(), true);
    if (!pruefung.ok())
        return {pruefung.unbrauchbar ? Ergebnis::Fehlgeschlagen : Ergebnis::Abgelehnt, pruefung.meldung};
    auto db = Connection::createLocal(absolut);
    if (!db->connect()) {
        Debug::SchreibeDebug(db->errorMessage());
        return fehlgeschlagen();
    }
    // The write lock is set before the connection is installed; if it cannot be set, the opening
    // fails instead of leaving a writable, unchecked file.
    if (pruefung.spaeterPruefen && !Unversehrtheit::SchreibSperre(*db, true)) {
        Debug::SchreibeDebug(db->errorMessage());
        return fehlgeschlagen();
    }
    // The number rises before installing, so answers still pending for an earlier file are
    // ignored.
    ++g_oeffnung;
    g_laeuft = false;
    GlobaleDaten::Datenbank = std::move(db);
    GlobaleDaten::DatenbankPfad = absolut;
    if (pruefung.spaeterPruefen)
        StarteHintergrundPruefung(GlobaleDaten::Datenbank->path());
    return {Ergebnis::Geoeffnet, {}};
}

void SetzeBeschaedigtHandler(std::function<void(const QString &)> handler)
{
    g_beschaedigt = std::move(handler);
}

bool PruefungLaeuft()
{
    return g_laeuft;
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
    ++g_oeffnung;
    g_laeuft = false;
    // The connection is installed only if the check passes; AktualisiereDB then runs on the
    // installed one.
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
    // Every kind up to Local is a file; above it, CubeSql stays cubeSQL and every other value
    // opens PostgreSQL.
    if (typ <= DbKind::Local)
        return OeffneLokal(GlobaleDaten::DatenbankPfad);
    return OeffneServer(typ == DbKind::CubeSql ? DbKind::CubeSql : DbKind::PostgreSql);
}

} // namespace DatenbankOeffnen
