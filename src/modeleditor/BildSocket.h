// The model editor's picture download: one GET at a time into a file,
// reporting progress, completion with the HTTP status, and failures. A running
// download is aborted, and its file deleted, when the window closes.
#pragma once

#include <QFile>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

class BildSocket : public QObject
{
    Q_OBJECT
public:
    using Kopfzeilen = QList<QNetworkReply::RawHeaderPair>;

    explicit BildSocket(QObject *parent = nullptr);
    ~BildSocket() override;

    // Starts a download of the address into the file; one that runs is aborted first.
    void Lade(const QUrl &adresse, const QString &datei);
    // Aborts a running download and deletes its file.
    void Abbrechen();
    bool Laeuft() const { return !m_antwort.isNull(); }

Q_SIGNALS:
    void Fehler(int code);
    void Fertig(const QUrl &adresse, int status, const BildSocket::Kopfzeilen &kopf, const QString &datei);
    void Fortschritt(qint64 empfangen, qint64 gesamt);

private:
    void Schreibe();
    void Beende();

    QNetworkAccessManager m_netz;
    QPointer<QNetworkReply> m_antwort;
    QFile m_datei;
};
