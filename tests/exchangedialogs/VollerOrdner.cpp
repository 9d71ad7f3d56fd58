/*
 * Interposes write() so that writes to descriptors whose /proc path lies in the folder of the live
 * VollerOrdner draw on a shared byte budget and fail with ENOSPC once it is spent. The constructor
 * sets folder and budget, and the destructor clears the folder, which makes every write pass
 * straight through.
 */
#include "VollerOrdner.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// Set while a VollerOrdner lives; the tests write from one thread.
std::string s_ordner;
qint64 s_platz = 0;

bool ImOrdner(int fd)
{
    char pfad[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), pfad, sizeof pfad - 1);
    // readlink adds no terminator, so only n bytes are used. The trailing '/' from the constructor
    // keeps a folder such as dir2 from matching dir.
    return n > 0 && std::string(pfad, size_t(n)).starts_with(s_ordner);
}

} // namespace

extern "C" ssize_t write(int fd, const void *daten, size_t laenge)
{
    using Write = ssize_t (*)(int, const void *, size_t);
    static const auto echt = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    if (s_ordner.empty() || !ImOrdner(fd))
        return echt(fd, daten, laenge);
    if (s_platz <= 0) {
        errno = ENOSPC;
        return -1;
    }
    // A write larger than the rest is cut short: with 10 bytes left, a 25-byte write passes at
    // most 10, and the next write fails.
    const ssize_t n = echt(fd, daten, std::min(laenge, size_t(s_platz)));
    if (n > 0)
        s_platz -= n;
    return n;
}

VollerOrdner::VollerOrdner(const QString &ordner, qint64 platz)
{
    s_platz = platz;
    const QString echt = QFileInfo(ordner).canonicalFilePath(); // as /proc names the files
    s_ordner = QFile::encodeName(echt.isEmpty() ? ordner : echt).toStdString() + '/';
}

VollerOrdner::~VollerOrdner()
{
    s_ordner.clear();
}
