#include "UpdatePruefen.h"

#include "UpdateDienste.h"
#include "UpdateFragen.h"
#include "UpdateInstallation.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/QuitRequest.h"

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
    static UpdatePruefen::Anbieten haken;
    return haken;
}

void ZeigeAngebot(const VersionsDatei::Antwort &antwort, const QUrl &archiv)
{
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

void UpdatePruefen::SetzeAnbieten(Anbieten anbieten)
{
    AnbietenHaken() = std::move(anbieten);
}

UpdatePruefen *UpdatePruefen::Manuell(const QString &server, const QString &progVersion)
{
    const QUrl versionDatei(GlobaleDaten::QuilVersionLink(server));
    if (versionDatei.isEmpty()) {
        UpdateDienste::Meldung(ResFehler());
        return nullptr;
    }
    auto *pruefen = new UpdatePruefen(QUrl(GlobaleDaten::QuilLink(server)), progVersion);
    pruefen->Starte(versionDatei);
    return pruefen;
}

UpdatePruefen *UpdatePruefen::Automatisch(bool autoUpdate, const QString &server, const QString &progVersion)
{
    const QUrl versionDatei(GlobaleDaten::QuilVersionLink(server));
    if (!autoUpdate || versionDatei.isEmpty() || !HatNetzAdresse(versionDatei))
        return nullptr;
    auto *pruefen = new UpdatePruefen(QUrl(GlobaleDaten::QuilLink(server)), progVersion);
    pruefen->Starte(versionDatei);
    return pruefen;
}

bool UpdatePruefen::HatNetzAdresse(const QUrl &ziel)
{
    const QHostAddress host(ziel.host());
    if (host.isLoopback() || ziel.host().compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &netz : interfaces) {
        const auto flags = netz.flags();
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

void UpdatePruefen::Starte(const QUrl &versionDatei)
{
    QNetworkRequest anfrage(versionDatei);
    anfrage.setTransferTimeout(UpdateDienste::ZeitLimit());
    m_antwort = UpdateDienste::Netz().get(anfrage);
    connect(m_antwort, &QNetworkReply::readyRead, this, &UpdatePruefen::Event_ReadyRead);
    connect(m_antwort, &QNetworkReply::finished, this, &UpdatePruefen::Event_Finished);
}

void UpdatePruefen::Event_ReadyRead()
{
    m_inhalt += m_antwort->readAll();
    // A version file is small; an endless reply is none.
    if (m_inhalt.size() > VersionsDatei::MaxGroesse) {
        m_zuGross = true;
        m_antwort->abort();
    }
}

void UpdatePruefen::Event_Finished()
{
    QNetworkReply *antwort = m_antwort;
    antwort->deleteLater();
    deleteLater();
    if (!m_zuGross && antwort->isOpen())
        m_inhalt += antwort->readAll();
    const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // No reply, or one broken off: the connection failed. A reply the server
    // sent whole, whatever its status, is judged as a version file.
    const bool abgebrochen = antwort->error() != QNetworkReply::NoError && (status == 0 || status == 200);
    if (abgebrochen && !m_zuGross)
        Event_Error();
    else
        Event_PageReceived(m_zuGross ? 0 : status, m_inhalt);
    Q_EMIT fertig();
}

void UpdatePruefen::Event_Error()
{
    UpdateDienste::Meldung(ResFehler());
}

void UpdatePruefen::Event_PageReceived(int status, const QByteArray &inhalt)
{
    const VersionsDatei::Antwort antwort = VersionsDatei::Werte(status, inhalt, m_progVersion);
    if (antwort.angebot) {
        if (AnbietenHaken())
            AnbietenHaken()(antwort, m_archiv);
        else
            ZeigeAngebot(antwort, m_archiv);
    } else if (GlobaleDaten::UpdateManuell) {
        UpdateDienste::Meldung(ResVersionAktuell());
    }
}
