/*
 * Streams one GET at a time into a file through a Qt network reply. Lade opens the file and starts
 * the request, Schreibe appends each chunk while the total stays within the size limit, and Beende
 * chooses between Fertig and Fehler once the reply finishes. m_antwort marks a running download,
 * and every path that ends one clears it first, so a late signal from the old reply finds nothing
 * to act on. Abbrechen and Scheitere delete the partial file.
 */
#include "BildSocket.h"

#include <QNetworkRequest>

BildSocket::BildSocket(QObject *parent)
    : QObject(parent)
{
}

BildSocket::~BildSocket()
{
    // A download still running at destruction is aborted, so its partial file is deleted.
    Abbrechen();
}

bool BildSocket::Erlaubt(const QUrl &adresse)
{
    const QString schema = adresse.scheme().toLower();
    return adresse.isValid() && (schema == QLatin1StringView("http") || schema == QLatin1StringView("https"))
           && !adresse.host().isEmpty();
}

void BildSocket::SetzeGrenzen(qint64 bytes, int pauseMs)
{
    m_grenze = bytes;
    m_pause = pauseMs;
}

void BildSocket::Lade(const QUrl &adresse, const QString &datei)
{
    Abbrechen();
    if (!Erlaubt(adresse)) {
        Q_EMIT Fehler(int(QNetworkReply::ProtocolUnknownError));
        return;
    }
    m_datei.setFileName(datei);
    if (!m_datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Q_EMIT Fehler(int(QNetworkReply::UnknownContentError));
        return;
    }
    QNetworkRequest anfrage(adresse);
    // Every redirect is looked at: only to http or https.
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    anfrage.setMaximumRedirectsAllowed(5);
    anfrage.setTransferTimeout(m_pause);
    m_antwort = m_netz.get(anfrage);
    // With the user-verified policy the reply waits here: only an allowed target is confirmed, and
    // any other ends the download with InsecureRedirectError.
    connect(m_antwort, &QNetworkReply::redirected, this, [this](const QUrl &ziel) {
        if (m_antwort && Erlaubt(ziel))
            Q_EMIT m_antwort->redirectAllowed();
        else
            Scheitere(int(QNetworkReply::InsecureRedirectError));
    });
    connect(m_antwort, &QIODevice::readyRead, this, &BildSocket::Schreibe);
    connect(m_antwort, &QNetworkReply::downloadProgress, this, &BildSocket::Fortschritt);
    connect(m_antwort, &QNetworkReply::finished, this, &BildSocket::Beende);
}

void BildSocket::Abbrechen()
{
    if (!m_antwort)
        return;
    QNetworkReply *antwort = m_antwort;
    // Cleared and disconnected before abort(), so the finished signal that abort() raises does not
    // reach Beende; deleteLater because this may run inside one of the reply's own signals.
    m_antwort = nullptr;
    antwort->disconnect(this);
    antwort->abort();
    antwort->deleteLater();
    m_datei.close();
    m_datei.remove();
}

void BildSocket::Scheitere(int code)
{
    Abbrechen();
    Q_EMIT Fehler(code);
}

void BildSocket::Schreibe()
{
    if (!m_antwort)
        return;
    const QByteArray daten = m_antwort->readAll();
    // Checked before writing, so the file never grows past m_grenze: with a limit of 100 and 90
    // bytes written, a 20-byte chunk aborts the download.
    if (m_datei.size() + daten.size() > m_grenze) {
        Scheitere(int(QNetworkReply::UnknownContentError));
        return;
    }
    m_datei.write(daten);
}

void BildSocket::Beende()
{
    QNetworkReply *antwort = m_antwort;
    if (!antwort)
        return;
    if (antwort->isOpen())
        Schreibe();
    if (!m_antwort)
        return; // over the size limit: reported already
    m_antwort = nullptr;
    antwort->deleteLater();
    m_datei.close();
    const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An HTTP answer of any status is a completed download; its handler judges the status.
    const QNetworkReply::NetworkError fehler = antwort->error();
    // A refused redirect, a timeout or a broken connection is a failure; an
    // answer of the server with its error status is a completed download.
    const bool abgebrochen = fehler == QNetworkReply::OperationCanceledError || fehler == QNetworkReply::TimeoutError;
    // Example: a 404 page sets an error, but with status 404 and no cancel it goes to Fertig; a
    // refused connection has status 0 and goes to Fehler.
    if (fehler != QNetworkReply::NoError && (status < 400 || abgebrochen)) {
        m_datei.remove();
        Q_EMIT Fehler(int(antwort->error()));
        return;
    }
    Q_EMIT Fertig(antwort->url(), status, antwort->rawHeaderPairs(), m_datei.fileName());
}
