// The delimited text of a text file and of the clipboard, split into
// records of fields. No quoting: a separator always splits.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace TextQuelle {

// The largest text file read.
constexpr qint64 MaxDateiGroesse = 64LL * 1024 * 1024;

// The text of a file's bytes: UTF-8 when the bytes are valid UTF-8 and hold
// a non-ASCII byte (a file made on Linux), else Mac Roman.
QString Dekodiere(const QByteArray &bytes);

// The records of the text, each with its line number (from 1). CR, LF and
// CR LF each end a line; an empty line gives no record (a line of
// separators does).
QList<std::pair<int, QStringList>> Zerlege(const QString &text, QChar trenner);

// The clipboard's records: tab-separated lines up to the first empty line.
QList<std::pair<int, QStringList>> ZerlegeClipboard(const QString &text);

// Reads a text file whole; false with a reason when it cannot be read or is
// larger than MaxDateiGroesse.
bool LeseDatei(const QString &pfad, QString &text, QString &fehler);

// The separator of choice 0 to 3: semicolon, comma, tab, blank.
QChar Trennzeichen(int wahl);

} // namespace TextQuelle
