#include "BildSocket.h"

#include <QNetworkRequest>

BildSocket::BildSocket(QObject *parent)
    : QObject(parent)
{
}

BildSocket::~BildSocket()
{
    Abbrechen();
}

void BildSocket::Lade(const QUrl &adresse, const QString &datei)
{
    Abbrechen();
    m_datei.setFileName(datei);
    if (!m_datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Q_EMIT Fehler(int(QNetworkReply::UnknownContentError));
        return;
    }
    QNetworkRequest anfrage(adresse);
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_antwort = m_netz.get(anfrage);
    connect(m_antwort, &QIODevice::readyRead, this, &BildSocket::Schreibe);
    connect(m_antwort, &QNetworkReply::downloadProgress, this, &BildSocket::Fortschritt);
    connect(m_antwort, &QNetworkReply::finished, this, &BildSocket::Beende);
}

void BildSocket::Abbrechen()
{
    if (!m_antwort)
        return;
    QNetworkReply *antwort = m_antwort;
    m_antwort = nullptr;
    antwort->disconnect(this);
    antwort->abort();
    antwort->deleteLater();
    m_datei.close();
    m_datei.remove();
}

void BildSocket::Schreibe()
{
    if (m_antwort)
        m_datei.write(m_antwort->readAll());
}

void BildSocket::Beende()
{
    QNetworkReply *antwort = m_antwort;
    if (!antwort)
        return;
    m_antwort = nullptr;
    antwort->deleteLater();
    m_datei.write(antwort->readAll());
    m_datei.close();
    const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An HTTP answer of any status is a completed download; its handler judges the status.
    if (antwort->error() != QNetworkReply::NoError && status == 0) {
        m_datei.remove();
        Q_EMIT Fehler(int(antwort->error()));
        return;
    }
    Q_EMIT Fertig(antwort->url(), status, antwort->rawHeaderPairs(), m_datei.fileName());
}
