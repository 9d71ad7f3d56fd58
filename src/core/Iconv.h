// Conversion between Unicode and the byte encodings of old files (Mac Roman,
// Windows code pages) through the C library's iconv.
#pragma once

#include <QByteArray>
#include <QString>

namespace Iconv {

// Decodes bytes of the named charset ("MACINTOSH", "CP1252", ...). A byte
// the charset has no character for becomes U+FFFD; an unknown charset is
// read as Latin-1, so no byte is ever dropped.
QString ToUnicode(const QByteArray &bytes, const QByteArray &charset);

// Encodes text into the named charset; characters it cannot carry become
// the replacement byte. An unknown charset gives Latin-1.
QByteArray FromUnicode(const QString &text, const QByteArray &charset, char replacement = '?');

// The iconv name of a Windows code page number as RTF and Windows store it
// (10000 is Mac Roman, 65001 UTF-8).
QByteArray CodePageName(int codePage);

} // namespace Iconv
