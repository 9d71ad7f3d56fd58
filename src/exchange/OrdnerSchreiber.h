// Writes the files of an export of many small files (the HTML site) on a
// thread of its own, in the order they were given, while the export goes on
// reading rows and making pages: creating a file costs about as much as
// making its page, and the two then overlap. Pictures are encoded there too.
// After the first file that fails nothing more is written, so no page that
// links to a failed file reaches the folder when it comes later.
#pragma once

#include "exchange/ExportDatei.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class OrdnerSchreiber
{
public:
    OrdnerSchreiber();
    // Waits for what is queued (see Warte).
    ~OrdnerSchreiber();
    OrdnerSchreiber(const OrdnerSchreiber &) = delete;
    OrdnerSchreiber &operator=(const OrdnerSchreiber &) = delete;

    // Queues the bytes as the file at that path (Sichern::MitOrdner); waits
    // while much is queued. False when an earlier file failed.
    bool Schreibe(const QString &pfad, QByteArray bytes);
    // Queues the picture, encoded as JPEG, as the file at that path.
    bool SchreibeJpeg(const QString &pfad, const QImage &bild);
    // Waits until every queued file is written. False, with the message of
    // the first failure ("The file ^1 cannot be written"), when one failed.
    bool Warte(QString *fehler = nullptr);

private:
    struct Auftrag {
        QString pfad;
        QByteArray bytes;
        QImage bild; // encoded as JPEG when not null
    };
    bool Reihe(Auftrag auftrag);
    void Lauf();
    // False with the file's path and the reason when it fails.
    static bool Fuehre(const Auftrag &auftrag, QString *pfad, QString *grund);

    std::mutex m_sperre;
    std::condition_variable m_signal;
    std::deque<Auftrag> m_reihe;
    qsizetype m_umfang = 0; // bytes queued, pictures by their pixels
    bool m_beschaeftigt = false;
    bool m_ende = false;
    // The first failure; its message is made on the export's thread, where
    // the texts are read.
    bool m_gescheitert = false;
    QString m_fehlerPfad, m_fehlerGrund;
    std::thread m_faden;
};
