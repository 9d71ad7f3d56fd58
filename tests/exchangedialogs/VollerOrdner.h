// A drive that is full for the files of one folder: the test's own write()
// stands before the C library's, so a file the program writes there takes
// so many bytes and then fails with ENOSPC, as on a full drive, through
// every layer between (Qt's file engine included). Other files are written
// as ever.
#pragma once

#include <QString>

class VollerOrdner
{
public:
    // Files in the folder take platz bytes more, together.
    VollerOrdner(const QString &ordner, qint64 platz);
    ~VollerOrdner();
    VollerOrdner(const VollerOrdner &) = delete;
    VollerOrdner &operator=(const VollerOrdner &) = delete;
};
