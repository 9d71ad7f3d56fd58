// The model editor's picture download: one GET at a time into a file,
// reporting progress, completion with the HTTP status, and failures. Only
// http and https addresses with a host are fetched, redirects only to such
// addresses; the answer is capped in size and in time. A running download
// is aborted, and its file deleted, when the window closes.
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

    // Largest answer kept; a longer one is aborted as an error.
    static constexpr qint64 StandardGrenze = 32 * 1024 * 1024;
    // Longest pause without data before the download is given up, in milliseconds.
    static constexpr int StandardPause = 30000;

    explicit BildSocket(QObject *parent = nullptr);
    ~BildSocket() override;

    // Whether the address may be fetched: http or https with a host.
    static bool Erlaubt(const QUrl &adresse);

    // Starts a download of the address into the file; one that runs is
    // aborted first. An address that is not allowed reports an error at once.
    void Lade(const QUrl &adresse, const QString &datei);
    // Aborts a running download and deletes its file.
    void Abbrechen();
    bool Laeuft() const { return !m_antwort.isNull(); }

    void SetzeGrenzen(qint64 bytes, int pauseMs);

Q_SIGNALS:
    void Fehler(int code);
    void Fertig(const QUrl &adresse, int status, const BildSocket::Kopfzeilen &kopf, const QString &datei);
    void Fortschritt(qint64 empfangen, qint64 gesamt);

private:
    void Schreibe();
    void Beende();
    void Scheitere(int code);

    QNetworkAccessManager m_netz;
    QPointer<QNetworkReply> m_antwort;
    QFile m_datei;
    qint64 m_grenze = StandardGrenze;
    int m_pause = StandardPause;
};
