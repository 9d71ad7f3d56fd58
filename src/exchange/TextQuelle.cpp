#include "TextQuelle.h"

#include "core/Iconv.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace TextQuelle {

namespace {

bool IstZeilenEnde(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// C0 control characters other than tab, CR and LF have no place in a stored text.
bool IstSteuerzeichen(QChar c)
{
    return c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n';
}

// One pass over a text: records of fields, with the caps counted as they
// are made.
class Zerleger
{
public:
    Zerleger(QStringView text, QChar trenner, bool anfuehrung, int breite)
        : m_t(text), m_trenner(trenner), m_anfuehrung(anfuehrung), m_breite(breite)
    {
    }

    // bisLeereZeile: the first empty line ends the text (the clipboard).
    Saetze Alle(bool bisLeereZeile, QString *fehler)
    {
        Saetze saetze;
        while (m_i < m_t.size() && m_fehler.isEmpty()) {
            if (IstZeilenEnde(m_t[m_i])) {
                if (bisLeereZeile)
                    break;
                NaechsteZeile();
                continue;
            }
            if (saetze.size() >= MaxZeilen) {
                m_fehler = u"The text has more than %1 lines."_s.arg(MaxZeilen);
                break;
            }
            const int zeile = m_zeile;
            QStringList felder = Satz();
            saetze.append({zeile, std::move(felder)});
            if (m_i < m_t.size())
                NaechsteZeile();
        }
        if (!m_fehler.isEmpty()) {
            if (fehler)
                *fehler = m_fehler;
            return {};
        }
        return saetze;
    }

private:
    // Steps over the line end at the position (CR LF is one).
    void NaechsteZeile()
    {
        if (m_t[m_i] == u'\r' && m_i + 1 < m_t.size() && m_t[m_i + 1] == u'\n')
            ++m_i;
        ++m_i;
        ++m_zeile;
    }

    // The fields of the record that starts at the position, which ends on
    // its line end (or the text's end).
    QStringList Satz()
    {
        QStringList felder;
        int anzahl = 0;
        for (;;) {
            QString feld = Feld();
            if (++anzahl > MaxFelder) {
                m_fehler = u"Line %1 has more than %2 fields."_s.arg(m_zeile).arg(MaxFelder);
                return {};
            }
            if (anzahl <= m_breite) {
                if (++m_zellen > MaxZellen) {
                    m_fehler = u"The text has more than %1 fields."_s.arg(MaxZellen);
                    return {};
                }
                felder.append(OhneSteuerzeichen(std::move(feld)));
            }
            if (m_i >= m_t.size() || m_t[m_i] != m_trenner)
                return felder;
            ++m_i;
        }
    }

    // One field. It is a quoted field when it begins with a quote and its
    // closing quote is followed by the separator or the line's end; anything
    // else is read as it stands up to the separator, so a field of an older
    // file that merely begins with a quote ("Blue" car) keeps its quotes.
    QString Feld()
    {
        if (m_anfuehrung && m_i < m_t.size() && m_t[m_i] == u'"') {
            const qsizetype schluss = Schluss(m_i + 1);
            if (schluss >= 0 && (schluss + 1 >= m_t.size() || m_t[schluss + 1] == m_trenner
                                 || IstZeilenEnde(m_t[schluss + 1]))) {
                QString feld = Entquote(m_t.sliced(m_i + 1, schluss - m_i - 1));
                m_i = schluss + 1;
                return feld;
            }
        }
        qsizetype ende = m_i;
        while (ende < m_t.size() && m_t[ende] != m_trenner && !IstZeilenEnde(m_t[ende]))
            ++ende;
        QString feld = m_t.sliced(m_i, ende - m_i).toString();
        m_i = ende;
        return feld;
    }

    // The position of the first quote from von on that is not one of a
    // doubled pair; -1 when none follows. A field that begins with a quote
    // inside a range searched before begins on a doubled quote there, so its
    // own search ends in that run of quotes: the text is searched about once.
    qsizetype Schluss(qsizetype von) const
    {
        for (qsizetype i = von; i < m_t.size(); ++i) {
            if (m_t[i] != u'"')
                continue;
            if (i + 1 < m_t.size() && m_t[i + 1] == u'"')
                ++i;
            else
                return i;
        }
        return -1;
    }

    // The inside of a quoted field: "" is one quote; its line ends count as lines.
    QString Entquote(QStringView innen)
    {
        QString feld;
        feld.reserve(innen.size());
        for (qsizetype i = 0; i < innen.size(); ++i) {
            const QChar c = innen[i];
            if (c == u'"')
                ++i; // the second of a pair
            else if (c == u'\n' || (c == u'\r' && (i + 1 >= innen.size() || innen[i + 1] != u'\n')))
                ++m_zeile;
            feld += c;
        }
        return feld;
    }

    QStringView m_t;
    QChar m_trenner;
    bool m_anfuehrung;
    int m_breite;
    qsizetype m_i = 0;
    int m_zeile = 1;
    qsizetype m_zellen = 0;
    QString m_fehler;
};

// The UTF-16 text after its mark, little or big endian; an odd last byte is dropped.
QString Utf16(const QByteArray &bytes, bool littleEndian)
{
    const qsizetype n = (bytes.size() - 2) / 2;
    QString text(n, Qt::Uninitialized);
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData()) + 2;
    for (qsizetype k = 0; k < n; ++k)
        text[k] = QChar(littleEndian ? char16_t(b[2 * k] | b[2 * k + 1] << 8) : char16_t(b[2 * k] << 8 | b[2 * k + 1]));
    return text;
}

} // namespace

QString OhneSteuerzeichen(QString text)
{
    if (std::any_of(text.cbegin(), text.cend(), IstSteuerzeichen))
        text.removeIf(IstSteuerzeichen);
    return text;
}

std::optional<QString> Dekodiere(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return Utf16(bytes, true);
    if (bytes.startsWith("\xFE\xFF"))
        return Utf16(bytes, false);
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (!bom && bytes.contains('\0'))
        return std::nullopt;
    const bool nichtAscii = std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) >= 0x80; });
    if (!nichtAscii)
        return QString::fromLatin1(bytes);
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bom ? bytes.sliced(3) : bytes);
    if (bom || !utf8.hasError())
        return text;
    return Iconv::ToUnicode(bytes, "MACINTOSH");
}

bool LiestAnfuehrung(QChar trenner)
{
    return trenner == u',' || trenner == u';';
}

Saetze Zerlege(const QString &text, QChar trenner, QString *fehler, int breite)
{
    return Zerleger(text, trenner, LiestAnfuehrung(trenner), breite).Alle(false, fehler);
}

Saetze ZerlegeClipboard(const QString &text, QString *fehler)
{
    return Zerleger(text, u'\t', false, MaxFelder).Alle(true, fehler);
}

bool LeseDatei(const QString &pfad, QString &text, QString &fehler)
{
    const QFileInfo info(pfad);
    QFile datei(pfad);
    if (!info.isFile() || !datei.open(QIODevice::ReadOnly)) {
        fehler = datei.errorString();
        return false;
    }
    const QString zuGross = u"The file is larger than %1 MB."_s.arg(MaxDateiGroesse / (1024 * 1024));
    if (datei.size() > MaxDateiGroesse) {
        fehler = zuGross;
        return false;
    }
    const QByteArray bytes = datei.read(MaxDateiGroesse + 1);
    if (bytes.size() > MaxDateiGroesse) {
        fehler = zuGross;
        return false;
    }
    const std::optional<QString> dekodiert = Dekodiere(bytes);
    if (!dekodiert) {
        fehler = u"%1 holds NUL bytes and no byte-order mark: it is no text file, or Unicode (UTF-16) text "
                 "saved without its mark."_s.arg(info.fileName());
        return false;
    }
    text = *dekodiert;
    return true;
}

QChar Trennzeichen(int wahl)
{
    static constexpr char16_t zeichen[] = {u';', u',', u'\t', u' '};
    return QChar(zeichen[wahl >= 0 && wahl < 4 ? wahl : 0]);
}

} // namespace TextQuelle
