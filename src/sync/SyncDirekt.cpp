// The phone sync: server, command buffer and dispatch.
#include "SyncDirekt.h"

#include "SyncAustausch.h"
#include "SyncBilder.h"
#include "SyncFormat.h"
#include "SyncGeloescht.h"
#include "SyncLauf.h"
#include "SyncServer.h"

#include "core/Debug.h"
#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "core/ZahlLesen.h"
#include "db/Datenbank.h"
#include "db/Voreinstellungen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace SyncDirekt {

namespace {

// The port used whenever the stored setting is missing or unusable.
constexpr quint16 StandardPort = 8080;

// One entry of the dispatch table: the command word and the function that turns the command's
// parameter into the reply body.
struct Befehl {
    QStringView wort;
    QString (*ausfuehren)(const QString &parameter);
};

// The command words, compared as whole words ignoring case.
const Befehl Befehle[] = {
    {u"TesteVerbindung", [](const QString &) { return u"<KVX><VerbindungOK></KVX>"_s; }},
    {u"GlobalReset", SetGlobalReset},
    {u"GetErsatzteile", [](const QString &) { return Hole(Ersatzteile); }},
    {u"SetErsatzteile", [](const QString &p) { return Setze(Ersatzteile, p); }},
    {u"GetHistorie", [](const QString &) { return Hole(Historie); }},
    {u"SetHistorie", [](const QString &p) { return Setze(Historie, p); }},
    {u"GetKategorien", [](const QString &) { return Hole(Kategorien); }},
    {u"SetKategorien", [](const QString &p) { return Setze(Kategorien, p); }},
    {u"GetLebenslauf", [](const QString &) { return Hole(Lebenslauf); }},
    {u"SetLebenslauf", [](const QString &p) { return Setze(Lebenslauf, p); }},
    {u"GetModelle", [](const QString &) { return Hole(Modelle); }},
    {u"GetModellBild", GetModellBild},
    {u"SetModelle", [](const QString &p) { return Setze(Modelle, p); }},
    {u"GetVorgabewerte", [](const QString &) { return Hole(Vorgabewerte); }},
    {u"SetVorgabewerte", [](const QString &p) { return Setze(Vorgabewerte, p); }},
    {u"GetGeloescht", [](const QString &) { return GetGeloescht(); }},
    {u"SetGeloescht", SetGeloescht},
    {u"SetAktualisieren", [](const QString &) { return SetAktualisieren(); }},
};

// A function-local static, created on first use; Vergiss replaces it with a fresh buffer, which
// drops any half-received command.
SyncHttp::BefehlsPuffer &Puffer()
{
    static SyncHttp::BefehlsPuffer puffer;
    return puffer;
}

// Started on the first call. Its elapsed milliseconds are the time the buffer is given with every
// request.
QElapsedTimer &Uhr()
{
    static QElapsedTimer uhr;
    if (!uhr.isValid())
        uhr.start();
    return uhr;
}

// A reference to the pointer, so that SyncServerRestart can create the server once and later calls
// find it again.
SyncHttp::Server *&ServerZeiger()
{
    static SyncHttp::Server *server = nullptr;
    return server;
}

QString ResFehler()
{
    return Lokalisiert("HTTPServer.ResFehler", u"Beim Starten des Servers ist der Fehler ^1 aufgetreten."_s);
}

// Always logged; shown to the user only when the application set the meldung hook.
void Melde(const QString &text)
{
    Debug::SchreibeDebug(text);
    if (Hooks().meldung)
        Hooks().meldung(text);
}

// The collections whose sync switch, set elsewhere, was said in this run.
QSet<QString> &Gesagt()
{
    static QSet<QString> sammlungen;
    return sammlungen;
}

} // namespace

Dienste &Hooks()
{
    static Dienste dienste;
    return dienste;
}

SyncHttp::Server *Server()
{
    return ServerZeiger();
}

// Hands the raw request, the peer and the current clock time to the buffer. Once the buffer holds
// a whole command, it passes that command to Synchronisiere.
std::optional<QByteArray> BearbeiteParamter(const QByteArray &anfrage, const QString &peer)
{
    return Puffer().bearbeite(anfrage, peer, Uhr().elapsed(), Synchronisiere);
}

// Example: "70000" and "0" lie outside the range, so both give 8080; a text that yields no number
// counts as 0 and also gives 8080.
quint16 PortAusEinstellung(const QString &text)
{
    const qint64 port = ZahlLesen::Ganzzahl(text).value_or(0);
    if (port >= 1 && port <= 65535)
        return quint16(port);
    Debug::SchreibeDebug(u"Sync server: the port \""_s + text + u"\" is unusable; listening on 8080"_s);
    return StandardPort;
}

void SyncServerRestart(bool starten)
{
    SyncHttp::Server *&server = ServerZeiger();
    // Stopping keeps the server object, so a later start reuses it together with its error
    // message.
    if (!starten) {
        if (server)
            server->stoppe();
        return;
    }
    if (!server) {
        server = new SyncHttp::Server(BearbeiteParamter);
        server->setzeFehlerMeldung(
            [](int nummer) { Melde(StringUtils::ErsetzeText(ResFehler(), QString::number(nummer))); });
    }
    // Set on every start, so a peer hook installed after the first start still takes effect.
    server->setzePeerPruefung([](const QHostAddress &adresse) {
        return Hooks().peerPruefung ? Hooks().peerPruefung(adresse) : SyncHttp::IstLokalerPeer(adresse);
    });
    // Without preferences the server listens on 8080.
    const QString portText = GlobaleDaten::VorEin ? GlobaleDaten::VorEin->GetPort() : u"8080"_s;
    int fehler = 0;
    // A failed start reports the error number in place of "^1" of the localised message.
    if (!server->starte(PortAusEinstellung(portText), &fehler))
        Melde(StringUtils::ErsetzeText(ResFehler(), QString::number(fehler)));
}

// The server follows this user's switch on this computer. A collection whose own switch is on
// while this user's is off only gets the hint, and the server stays stopped.
void SyncFuerSammlung()
{
    Voreinstellungen *v = GlobaleDaten::VorEin.get();
    const bool erlaubt = v && v->GetiOSSyncDirekt();
    SyncServerRestart(erlaubt);
    // Example: the user's switch is off and the collection's is on, so execution goes on to the
    // hint; if the collection's switch is off or unset, the function returns here.
    if (erlaubt || !v || !v->SammlungiOSSyncDirekt().value_or(false))
        return;
    const QString name = Voreinstellungen::SammlungsName();
    // Gesagt remembers each collection name until Vergiss, so reopening the same collection says
    // nothing again.
    if (Gesagt().contains(name))
        return;
    Gesagt().insert(name);
    const QString text = StringUtils::ErsetzeTextEinmal(ResNichtGestartet(), {QDir::toNativeSeparators(name)});
    Debug::SchreibeDebug(text);
    if (Hooks().hinweis)
        Hooks().hinweis(text);
}

QString ResNichtGestartet()
{
    return Lokalisiert("SyncDirekt.ResNichtGestartet",
                       u"The collection \"^1\" has phone sync switched on, but not by you on this computer "
                       "(another user, another computer or an earlier version of ^P switched it on). ^P has not "
                       "started the sync server for it.\r\rTo sync this collection with your handheld, choose "
                       "Edit > Preferences, tick \"Synchronize with iOS direct\" on the first page (or click "
                       "\"Use\" beside it) and click OK. While sync is on, any device on your network can read "
                       "and change this collection."_s);
}

QString Synchronisiere(const QString &befehl)
{
    QString wort;
    QString parameter;
    TeileParamter(befehl, wort, parameter);
    // The run's record is begun for every command, before the word is looked up, including one
    // that matches no entry.
    Protokoll().beginne();
    for (const Befehl &b : Befehle) {
        if (wort.compare(b.wort, Qt::CaseInsensitive) != 0)
            continue;
        try {
            const QString antwort = b.ausfuehren(parameter);
            // The window is refreshed only after a SetAktualisieren that did not answer
            // "<Fehler>".
            if (b.wort == u"SetAktualisieren" && antwort != "<Fehler>"_L1 && Hooks().nachAbgleich)
                Hooks().nachAbgleich();
            return antwort;
        } catch (const std::exception &e) {
            Debug::SchreibeDebug(u"Sync: the command "_s + wort + u" failed: "_s + QString::fromLocal8Bit(e.what()));
        } catch (...) {
            Debug::SchreibeDebug(u"Sync: the command "_s + wort + u" failed"_s);
        }
        // Reached only after an exception; the failure has already been logged with the command
        // word.
        return u"<Fehler>"_s;
    }
    // No entry matched the word.
    return u"<Fehler>"_s;
}

// Clears the collections already told, the command buffer and the run's record, then calls
// SetGlobalReset with an empty parameter.
void Vergiss()
{
    Gesagt().clear();
    Puffer() = SyncHttp::BefehlsPuffer();
    Protokoll().leere();
    SetGlobalReset(QString());
}

} // namespace SyncDirekt
