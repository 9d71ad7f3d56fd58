/*
 * Converts text through iconv, keeping a per-thread cache of conversion descriptors. ToUnicode and
 * FromUnicode each take a descriptor from the cache and convert in chunks through a fixed stack
 * buffer. Where iconv refuses input, they step past it and write a replacement. Both fall back to
 * Latin-1 when the charset cannot be opened.
 */
#include "Iconv.h"

#include <QHash>

#include <cerrno>
#include <iconv.h>

namespace {

// The value iconv_open returns on failure; it is stored in the cache like an open descriptor.
const iconv_t kFailed = reinterpret_cast<iconv_t>(-1);

// iconv_open reads the converter tables from disk; keep the few descriptors
// a program needs. A failed open is remembered too, so a bad name is cheap.
class Descriptors
{
public:
    ~Descriptors() { clear(); }

    iconv_t get(const QByteArray &to, const QByteArray &from)
    {
        // Keys read "to<from", e.g. "UTF-16LE<CP1252", so each direction of a charset has its own
        // entry.
        const QByteArray key = to + '<' + from;
        auto it = m_open.constFind(key);
        if (it != m_open.constEnd()) {
            if (*it != kFailed)
                iconv(*it, nullptr, nullptr, nullptr, nullptr); // reset the shift state
            return *it;
        }
        // At 32 entries the whole cache is closed and emptied at once, not one entry at a time.
        if (m_open.size() >= kMaxOpen)
            clear();
        iconv_t cd = iconv_open(to.constData(), from.constData());
        m_open.insert(key, cd);
        return cd;
    }

private:
    static constexpr int kMaxOpen = 32;

    void clear()
    {
        for (iconv_t cd : std::as_const(m_open))
            if (cd != kFailed)
                iconv_close(cd);
        m_open.clear();
    }

    QHash<QByteArray, iconv_t> m_open;
};

Descriptors &descriptors()
{
    // One cache per thread; the destructor closes that thread's descriptors when the thread ends.
    thread_local Descriptors cache;
    return cache;
}

} // namespace

namespace Iconv {

QString ToUnicode(const QByteArray &bytes, const QByteArray &charset)
{
    iconv_t cd = descriptors().get("UTF-16LE", charset);
    if (cd == kFailed)
        return QString::fromLatin1(bytes);

    QString result;
    result.reserve(bytes.size());
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char16_t buffer[256];
    while (inLeft > 0) {
        char *out = reinterpret_cast<char *>(buffer);
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        result.append(QStringView(buffer, qsizetype((sizeof buffer - outLeft) / sizeof(char16_t))));
        // E2BIG only means the buffer was full; it was just emptied into result, so the loop calls
        // iconv again.
        if (rc == size_t(-1) && errno != E2BIG) {
            // EILSEQ or a sequence cut off at the end: mark it and go on.
            result.append(QChar::ReplacementCharacter);
            // Exactly one input byte is skipped per error, then the shift state is reset before
            // going on.
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return result;
}

QByteArray FromUnicode(const QString &text, const QByteArray &charset, char replacement)
{
    iconv_t cd = descriptors().get(charset, "UTF-16LE");
    if (cd == kFailed)
        return text.toLatin1();

    QByteArray result;
    result.reserve(text.size());
    char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.constData()));
    size_t inLeft = size_t(text.size()) * sizeof(QChar);
    char buffer[512];
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        result.append(buffer, qsizetype(sizeof buffer - outLeft));
        if (rc == size_t(-1) && errno != E2BIG) {
            // A character the charset lacks (or half a surrogate pair).
            result.append(replacement);
            // After an error the input is skipped by one UTF-16 unit (2 bytes), or by 4 bytes when
            // a high surrogate starts what remains.
            const bool pair = inLeft >= 4 && QChar::isHighSurrogate(*reinterpret_cast<char16_t *>(in));
            const size_t skip = std::min(inLeft, size_t(pair ? 4 : 2));
            in += skip;
            inLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return result;
}

QByteArray CodePageName(int codePage)
{
    switch (codePage) {
    case 10000:
        return "MACINTOSH";
    case 65001:
        return "UTF-8";
    default:
        // Any other number is prefixed with "CP", e.g. 1252 gives "CP1252".
        return "CP" + QByteArray::number(codePage);
    }
}

} // namespace Iconv
