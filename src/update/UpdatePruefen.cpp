/*
 * Checks the update server for another version in up to two GETs. The first fetches the version
 * file. Only when that offers another version does the second fetch the same address with ".sig"
 * added, whose signature must match the built-in key. Both fetches share one reply slot, one
 * buffer and one deadline timer, and m_versionInhalt tells which fetch a finished reply belongs
 * to. Each end goes through Ende before fertig is emitted.
 */
#include "UpdatePruefen.h"

#include "UpdateDienste.h"
#include "UpdateFragen.h"
#include "UpdateInstallation.h"
#include "UpdateFortschritt.h"
#include "VersionsSignatur.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/QuitRequest.h"
#include "core/StringUtils.h"
#include "menus/MenueTexte.h"

#include <QApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::Literals::StringLiterals;

namespace {

UpdatePruefen::Anbieten &AnbietenHaken()
{
    // A function-local static: empty until SetzeAnbieten is called, and Event_PageReceived then
    // falls back to ZeigeAngebot.
    static UpdatePruefen::Anbieten haken;
    return haken;
}

void ZeigeAngebot(const VersionsDatei::Antwort &antwort, const QUrl &archiv)
{
    // The offer window is told whether the program folder can be written; exec blocks until it
    // closes, and Quit::ThrowIfRequested runs only after that.
    UpdateFragen fragen(UpdateInstallation::Beschreibbar(UpdateDienste::ProgrammOrdner()),
                        QApplication::activeWindow());
    fragen.SetzeHinweis(antwort.hinweis);
    fragen.SetzeArchiv(antwort.pruefsumme, archiv);
    fragen.exec();
    Quit::ThrowIfRequested();
}

} // namespace

QString UpdatePruefen::ResFehler()
{
    return Lokalisiert("UpdatePruefen.ResFehler",
                       u"No Internet connection could be established.\r\rThis may have different reasons. For "
                       u"example it can be posible that the proxy server does not allow connections.\r\rIf the "
                       u"error occurs permanently, you should deactivate the automatic update in the preferences."_s);
}

QString UpdatePruefen::ResVersionAktuell()
{
    // German in every language, as it has always been.
    return Lokalisiert("UpdatePruefen.ResVersionAktuell", u"Diese Version ist auf dem neuesten Stand."_s);
}

QString UpdatePruefen::ResPruefeHinweis()
{
    return Lokalisiert("UpdatePruefen.ResPruefeHinweis", u"Looking for a new version..."_s);
}

// What a manual check says when it learned nothing of a new version.
#define MQ_TEXT(name, text) \
    QString UpdatePruefen::name() \
    { \
        return Lokalisiert("UpdatePruefen." #name, u"" text ""_s); \
    }
// Each use defines a static text getter; the empty u"" before the text and ""_s after it join the
// pieces into one UTF-16 literal made a QString, keyed by the class and getter name.
MQ_TEXT(ResOhneSchluessel, "This copy of ^P cannot check for updates: it was built without the release key that "
                           "tells a genuine update from a forged one.\r\rThe automatic check is off as well.")
MQ_TEXT(ResMenueOhneSchluessel, "Check for Updates (not in this copy)...")
MQ_TEXT(ResNurHttps, "The update server ^1 cannot be asked: updates are only looked for over https, so that no one "
                     "on the network can answer in the server's place.\r\rPlease give the update server an address "
                     "that begins with \"https://\".")
MQ_TEXT(ResNichtSigniert, "The update server offers another version, but the offer is not signed with the release "
                          "key.\r\rNothing was downloaded or installed.")
MQ_TEXT(ResUnlesbar, "The answer of the update server could not be read, so it is not known whether a new version "
                     "exists.\r\rPlease try again later.")
#undef MQ_TEXT

bool UpdatePruefen::KannPruefen()
{
    // An empty key means this build carries no release key, and every check is refused.
    return !VersionsSignatur::Schluessel().isEmpty();
}

QString UpdatePruefen::MenueText()
{
    return KannPruefen() ? Menue::MenUpdateTesten() : ResMenueOhneSchluessel();
}

void UpdatePruefen::SetzeAnbieten(Anbieten anbieten)
{
    AnbietenHaken() = std::move(anbieten);
}

UpdatePruefen *UpdatePruefen::Manuell(const QString &server, const QString &progVersion)
{
    if (!HatSchluessel()) {
        UpdateDienste::Meldung(StringUtils::ErsetzeText(ResOhneSchluessel()));
        return nullptr;
    }
    const QUrl versionDatei(GlobaleDaten::QuilVersionLink(server));
    // An empty link is taken as a server QuilVersionLink refused. Example: an address with a host
    // and the scheme http gets ResNurHttps naming it; an empty or unparsable address has no host
    // and gets ResFehler.
    if (versionDatei.isEmpty()) {
        // A server address other than https (plain http to another computer
        // among them) is refused before any connection is tried.
        const QUrl adresse(server.trimmed(), QUrl::StrictMode);
        const bool ohneHttps = adresse.isValid() && !adresse.host().isEmpty()
            && adresse.scheme().compare(u"https", Qt::CaseInsensitive) != 0;
        UpdateDienste::Meldung(ohneHttps ? StringUtils::ErsetzeText(ResNurHttps(), adresse.toDisplayString())
                                         : ResFehler());
        return nullptr;
    }
    auto *pruefen = new UpdatePruefen(QUrl(GlobaleDaten::QuilLink(server)), progVersion);
    pruefen->Starte(versionDatei, true);
    return pruefen;
}

UpdatePruefen *UpdatePruefen::Automatisch(bool autoUpdate, const QString &server, const QString &progVersion)
{
    const QUrl versionDatei(GlobaleDaten::QuilVersionLink(server));
    // The short-circuit order makes HatSchluessel, which logs, run only when the check would
    // otherwise go ahead.
    if (!autoUpdate || versionDatei.isEmpty() || !HatNetzAdresse(versionDatei) || !HatSchluessel())
        return nullptr;
    auto *pruefen = new UpdatePruefen(QUrl(GlobaleDaten::QuilLink(server)), progVersion);
    pruefen->Starte(versionDatei, false);
    return pruefen;
}

bool UpdatePruefen::HatSchluessel()
{
    if (KannPruefen())
        return true;
    // A build without the release key could not tell a true update from a forged one.
    Debug::SchreibeDebug(u"Update: this build has no public key to check updates with; none is offered"_s);
    return false;
}

bool UpdatePruefen::HatNetzAdresse(const QUrl &ziel)
{
    const QHostAddress host(ziel.host());
    // A host name is no address, so QHostAddress of "localhost" is null and not loopback; hence
    // the name compare.
    if (host.isLoopback() || ziel.host().compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &netz : interfaces) {
        const auto flags = netz.flags();
        // One interface that is up, running, not loopback and holding an address suffices; the
        // host itself is never resolved or contacted here.
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack) && !netz.addressEntries().isEmpty())
            return true;
    }
    return false;
}

UpdatePruefen::UpdatePruefen(const QUrl &archiv, const QString &progVersion)
    : QObject(QCoreApplication::instance()), m_archiv(archiv), m_progVersion(progVersion)
{
}

void UpdatePruefen::Starte(const QUrl &versionDatei, bool zeigeWarten)
{
    m_versionDatei = versionDatei;
    m_zeigeWarten = zeigeWarten;
    // One single-shot deadline spans both fetches: Hole does not restart it, so the signature must
    // arrive within what is left.
    m_frist.setSingleShot(true);
    m_frist.setInterval(UpdateDienste::Frist());
    connect(&m_frist, &QTimer::timeout, this, &UpdatePruefen::Event_Frist);
    m_frist.start();
    if (zeigeWarten) {
        QPointer<UpdatePruefen> selbst(this);
        // The callback holds a QPointer, so a cancel pressed after the checker was deleted does
        // nothing.
        UpdateFortschritt::Instanz()->SetzeWarten(ResPruefeHinweis(), [selbst] {
            if (selbst)
                selbst->Event_Abbrechen();
        });
    }
    Hole(versionDatei, VersionsDatei::MaxGroesse);
}

void UpdatePruefen::Hole(const QUrl &adresse, qint64 maxGroesse)
{
    // Each fetch starts with an empty buffer and its own size limit; the same slots serve both
    // fetches.
    m_inhalt.clear();
    m_zuGross = false;
    m_maxGroesse = maxGroesse;
    QNetworkRequest anfrage(adresse);
    anfrage.setTransferTimeout(UpdateDienste::ZeitLimit());
    m_antwort = UpdateDienste::Netz().get(anfrage);
    connect(m_antwort, &QNetworkReply::readyRead, this, &UpdatePruefen::Event_ReadyRead);
    connect(m_antwort, &QNetworkReply::finished, this, &UpdatePruefen::Event_Finished);
}

void UpdatePruefen::Event_ReadyRead()
{
    m_inhalt += m_antwort->readAll();
    // A version file and its signature are small; an endless reply is neither.
    if (m_inhalt.size() > m_maxGroesse) {
        m_zuGross = true;
        m_antwort->abort();
    }
}

void UpdatePruefen::Event_Frist()
{
    m_fristAbgelaufen = true;
    // The abort ends the reply; Event_Finished sees the flag and reports a failed connection.
    if (m_antwort)
        m_antwort->abort();
}

void UpdatePruefen::Event_Abbrechen()
{
    m_abgebrochen = true;
    if (m_antwort)
        m_antwort->abort();
}

void UpdatePruefen::Event_Finished()
{
    QNetworkReply *antwort = m_antwort;
    antwort->deleteLater();
    if (!m_zuGross && antwort->isOpen())
        m_inhalt += antwort->readAll();
    const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // No reply, or one broken off: the connection failed. A reply the server
    // sent whole, whatever its status, is judged as it stands.
    const bool abgebrochen = antwort->error() != QNetworkReply::NoError && (status == 0 || status == 200);
    // The user's cancel is checked first, so it stays silent even when the deadline also passed or
    // the connection failed.
    if (m_abgebrochen) {
        Ende(); // the user's cancel: nothing to say
        Q_EMIT fertig();
        return;
    }
    if (m_fristAbgelaufen || (abgebrochen && !m_zuGross)) {
        Ende();
        Event_Error();
        Q_EMIT fertig();
        return;
    }
    if (!m_versionInhalt) {
        // A reply cut off by the size limit goes on with status 0, for which Werte returns before
        // marking anything a version file.
        const int gelesen = m_zuGross ? 0 : status;
        const VersionsDatei::Antwort antwort = VersionsDatei::Werte(gelesen, m_inhalt, m_progVersion);
        // An error page, an empty or endless reply: nothing was learned.
        if (!antwort.versionsDatei) {
            Ende();
            Debug::SchreibeDebug(u"Update: the answer of "_s + m_versionDatei.toString() + u" (status "_s
                                 + QString::number(status) + u") is no version file"_s);
            MeldeManuell(ResUnlesbar());
            Q_EMIT fertig();
            return;
        }
        // Only an offer needs the signature: a reply that offers nothing is
        // judged as it stands.
        if (antwort.angebot) {
            // Content and status are kept for after the signature fetch; returning without Ende
            // keeps the timer running and the checker alive.
            m_versionInhalt = m_inhalt;
            m_versionStatus = gelesen;
            QUrl signatur = m_versionDatei;
            // The suffix goes on the path only, so a query in the address is kept: a path ending
            // in "/v" becomes "/v.sig".
            signatur.setPath(signatur.path() + u".sig"_s);
            Hole(signatur, VersionsSignatur::MaxGroesse);
            return;
        }
        Ende();
        Event_PageReceived(gelesen, m_inhalt);
        Q_EMIT fertig();
        return;
    }
    // The signature must come with status 200 and within its size limit, and must verify the
    // stored version content against the built-in key.
    const bool stimmt = status == 200 && !m_zuGross
        && VersionsSignatur::Stimmt(*m_versionInhalt, m_inhalt, VersionsSignatur::Schluessel());
    Ende();
    if (stimmt) {
        // The stored content is parsed again with its stored status, so the offer shown comes from
        // the signed text.
        Event_PageReceived(m_versionStatus, *m_versionInhalt);
    } else {
        Debug::SchreibeDebug(u"Update: the version file of "_s + m_versionDatei.toString()
                             + u" has no valid signature; nothing is offered"_s);
        MeldeManuell(ResNichtSigniert());
    }
    Q_EMIT fertig();
}

void UpdatePruefen::MeldeManuell(const QString &text)
{
    if (GlobaleDaten::UpdateManuell)
        UpdateDienste::Meldung(text);
}

void UpdatePruefen::Ende()
{
    m_frist.stop();
    if (m_zeigeWarten)
        UpdateFortschritt::Schliesse();
    // Cleared so that a later Ende does not close the window again; deleteLater lets the caller
    // still emit fertig.
    m_zeigeWarten = false;
    deleteLater();
}

void UpdatePruefen::Event_Error()
{
    // Shown whether the check was manual or automatic, unlike MeldeManuell.
    UpdateDienste::Meldung(ResFehler());
}

void UpdatePruefen::Event_PageReceived(int status, const QByteArray &inhalt)
{
    const VersionsDatei::Antwort antwort = VersionsDatei::Werte(status, inhalt, m_progVersion);
    // With no offer, an automatic check stays silent and a manual one says the version is current.
    if (antwort.angebot) {
        if (AnbietenHaken())
            AnbietenHaken()(antwort, m_archiv);
        else
            ZeigeAngebot(antwort, m_archiv);
    } else if (GlobaleDaten::UpdateManuell) {
        UpdateDienste::Meldung(ResVersionAktuell());
    }
}
