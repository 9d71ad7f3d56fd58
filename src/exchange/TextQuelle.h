// The delimited text of a text file and of the clipboard, split into
// records of fields. With comma or semicolon a quoted field is read as in
// every CSV file; otherwise a separator always splits. Fields, records and
// cells are capped before they are made, so a file of separators cannot
// exhaust memory.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace TextQuelle {

// The largest text file read.
constexpr qint64 MaxDateiGroesse = 64LL * 1024 * 1024;
// Fields of one line: the mapping offers 70 source columns.
constexpr int MaxFelder = 500;
// Records of one text: far more models than a collection holds.
constexpr int MaxZeilen = 1'000'000;
// Fields kept for all records together (100,000 models of 70 fields fit).
constexpr qsizetype MaxZellen = 10'000'000;

// The records of a text, each with the number of its first line (from 1).
using Saetze = QList<std::pair<int, QStringList>>;

// The text of a file's bytes: by its byte-order mark (UTF-8, UTF-16 LE or
// BE); without one UTF-8 when the bytes are valid UTF-8 and hold a non-ASCII
// byte (a file made on Linux), else Mac Roman (an old file). Nothing for
// bytes that hold NUL and no mark: no text, or UTF-16 without its mark.
std::optional<QString> Dekodiere(const QByteArray &bytes);

// The text without C0 control characters other than tab, CR and LF: what
// every tabular import stores.
QString OhneSteuerzeichen(QString text);

// Whether the separator reads quoted fields: comma and semicolon do.
bool LiestAnfuehrung(QChar trenner);

// The records of the text. CR, LF and CR LF each end a line; an empty line
// gives no record (a line of separators does). With comma or semicolon a
// field that begins with '"' and whose closing quote is followed by the
// separator or the line's end is a quoted field: its quotes go, "" inside
// is one quote, separators and line ends inside are kept. Any other field
// is read as it stands up to the separator, quotes included, as older files
// that never quoted are: `"Blue" car;1` gives `"Blue" car` and `1`, and a
// quote that never closes is an ordinary character. Only the first breite
// fields of a record are kept. Control
// characters other than tab, CR and LF are dropped. Past a cap the answer is
// empty and fehler says which.
Saetze Zerlege(const QString &text, QChar trenner, QString *fehler = nullptr, int breite = MaxFelder);

// The clipboard's records: tab-separated lines up to the first empty line,
// under the same caps and with the same control characters dropped.
Saetze ZerlegeClipboard(const QString &text, QString *fehler = nullptr);

// Reads a text file whole; false with a reason when it cannot be read, is
// larger than MaxDateiGroesse or holds NUL bytes without a byte-order mark.
bool LeseDatei(const QString &pfad, QString &text, QString &fehler);

// The separator of choice 0 to 3: semicolon, comma, tab, blank.
QChar Trennzeichen(int wahl);

} // namespace TextQuelle
