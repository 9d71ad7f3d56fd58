// Mac Roman through glibc iconv ("MACINTOSH"), which also knows the euro sign.
#include "MacRoman.h"

#include <cerrno>
#include <iconv.h>

namespace {

// Converts all of the input; an input byte iconv cannot take becomes "?"
// and the conversion goes on behind it.
QByteArray Wandle(const char *von, const char *nach, const QByteArray &eingabe)
{
    iconv_t cd = iconv_open(nach, von);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray ausgabe;
    QByteArray puffer(4096, Qt::Uninitialized);
    char *in = const_cast<char *>(eingabe.constData());
    size_t inRest = size_t(eingabe.size());
    while (inRest > 0) {
        char *out = puffer.data();
        size_t outRest = size_t(puffer.size());
        const size_t r = iconv(cd, &in, &inRest, &out, &outRest);
        ausgabe.append(puffer.constData(), puffer.size() - qsizetype(outRest));
        if (r == size_t(-1) && errno != E2BIG) {
            // An invalid or incomplete sequence: skip one byte.
            ausgabe.append('?');
            ++in;
            --inRest;
        }
    }
    iconv_close(cd);
    return ausgabe;
}

} // namespace

namespace MacRoman {

QByteArray Kodiere(const QString &text)
{
    return Wandle("UTF-8", "MACINTOSH//TRANSLIT", text.toUtf8());
}

QString Dekodiere(const QByteArray &bytes)
{
    return QString::fromUtf8(Wandle("MACINTOSH", "UTF-8", bytes));
}

} // namespace MacRoman
