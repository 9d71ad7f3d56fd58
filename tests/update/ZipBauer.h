// Update archives as a packer on Unix writes them: each part with its Unix
// type and mode and its time.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>

#include <zip.h>

struct ZipTeil {
    QString name;
    QByteArray daten;
    quint32 mode = 0100644; // type and permission bits
    QDateTime zeit = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 10));
};

inline bool BaueZip(const QString &pfad, const QList<ZipTeil> &teile)
{
    // APPEND_STATUS_CREATE writes a new archive at pfad; if it cannot be opened, false is returned
    // and nothing is written.
    zipFile zip = zipOpen64(QFile::encodeName(pfad).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const ZipTeil &teil : teile) {
        zip_fileinfo info{};
        const QDate tag = teil.zeit.date();
        const QTime zeit = teil.zeit.time();
        info.tmz_date = {uInt(zeit.second()), uInt(zeit.minute()), uInt(zeit.hour()),
                         uInt(tag.day()),     uInt(tag.month() - 1), uInt(tag.year())};
        // The Unix type and permission bits go into the high 16 bits of the external attributes,
        // where Unix unzippers read the mode.
        info.external_fa = uLong(teil.mode) << 16;
        // The high byte 3 marks the packer as Unix, which makes readers honour the mode above; 20
        // is the zip format version 2.0.
        const uLong unixPacker = (3u << 8) | 20u;
        // The first failure stops the writes for that entry and for all later ones, yet the
        // archive is still closed; the result is true only if every step succeeded.
        ok = ok
             && zipOpenNewFileInZip4_64(zip, teil.name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                        Z_DEFAULT_STRATEGY, nullptr, 0, unixPacker, 0, 0)
                    == ZIP_OK
             && zipWriteInFileInZip(zip, teil.daten.constData(), unsigned(teil.daten.size())) == ZIP_OK
             && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
