// The Mac Roman encoding of the Mac edition's files and logs, through glibc iconv.
#pragma once

#include <QByteArray>
#include <QString>

namespace MacRoman {

// The text in Mac Roman; a character Mac Roman lacks becomes its closest
// transliteration or "?".
QByteArray Kodiere(const QString &text);

// Mac Roman bytes as text.
QString Dekodiere(const QByteArray &bytes);

} // namespace MacRoman
