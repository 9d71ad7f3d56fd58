#include "TextQuelle.h"

#include "core/Iconv.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

using namespace Qt::Literals::StringLiterals;

namespace TextQuelle {

namespace {

// The lines of the text: CR, LF and CR LF each end one; a line end at the
// very end adds no line.
QList<QStringView> Zeilen(const QString &text)
{
    QList<QStringView> zeilen;
    const QStringView t(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c != u'\r' && c != u'\n')
            continue;
        zeilen.append(t.mid(start, i - start));
        if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < t.size())
        zeilen.append(t.mid(start));
    return zeilen;
}

QStringList Felder(QStringView zeile, QChar trenner)
{
    QStringList felder;
    for (QStringView f : zeile.split(trenner))
        felder.append(f.toString());
    return felder;
}

} // namespace

QString Dekodiere(const QByteArray &bytes)
{
    bool nichtAscii = false;
    for (char c : bytes)
        if (uchar(c) >= 0x80) {
            nichtAscii = true;
            break;
        }
    if (nichtAscii) {
        auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
        return Iconv::ToUnicode(bytes, "MACINTOSH");
    }
    return QString::fromLatin1(bytes);
}

QList<std::pair<int, QStringList>> Zerlege(const QString &text, QChar trenner)
{
    QList<std::pair<int, QStringList>> saetze;
    const QList<QStringView> zeilen = Zeilen(text);
    for (int i = 0; i < zeilen.size(); ++i)
        if (!zeilen[i].isEmpty())
            saetze.append({i + 1, Felder(zeilen[i], trenner)});
    return saetze;
}

QList<std::pair<int, QStringList>> ZerlegeClipboard(const QString &text)
{
    QList<std::pair<int, QStringList>> saetze;
    const QList<QStringView> zeilen = Zeilen(text);
    for (int i = 0; i < zeilen.size() && !zeilen[i].isEmpty(); ++i)
        saetze.append({i + 1, Felder(zeilen[i], u'\t')});
    return saetze;
}

bool LeseDatei(const QString &pfad, QString &text, QString &fehler)
{
    const QFileInfo info(pfad);
    QFile datei(pfad);
    if (!info.isFile() || !datei.open(QIODevice::ReadOnly)) {
        fehler = datei.errorString();
        return false;
    }
    if (datei.size() > MaxDateiGroesse) {
        fehler = u"The file is larger than %1 MB."_s.arg(MaxDateiGroesse / (1024 * 1024));
        return false;
    }
    const QByteArray bytes = datei.read(MaxDateiGroesse + 1);
    if (bytes.size() > MaxDateiGroesse) {
        fehler = u"The file is larger than %1 MB."_s.arg(MaxDateiGroesse / (1024 * 1024));
        return false;
    }
    text = Dekodiere(bytes);
    return true;
}

QChar Trennzeichen(int wahl)
{
    static constexpr char16_t zeichen[] = {u';', u',', u'\t', u' '};
    return QChar(zeichen[wahl >= 0 && wahl < 4 ? wahl : 0]);
}

} // namespace TextQuelle
