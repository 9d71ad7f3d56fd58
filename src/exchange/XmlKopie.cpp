#include "XmlKopie.h"

#include "exchange/XmlBloecke.h"

#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// An honest declaration is some forty characters long; one that does not
// end within this many bytes is not read.
constexpr qsizetype KopfGrenze = 1024;

// The line of a position in the text from the file's start.
qint64 ZeileBei(QStringView text, qsizetype stand)
{
    qint64 zeile = 1;
    for (qsizetype i = 0; i < stand; ++i) {
        if (text[i] == u'\r' || (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')))
            ++zeile;
    }
    return zeile;
}

// The first character of decoded text the copy cannot hold: U+0000, which
// also stands for bytes the decoder could not read, or a lone surrogate.
qsizetype ErsterFehler(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isNull() || c.isLowSurrogate())
            return i;
        if (c.isHighSurrogate()) {
            if (i + 1 == text.size() || !text[i + 1].isLowSurrogate())
                return i;
            ++i;
        }
    }
    return -1;
}

} // namespace

XmlKopie::XmlKopie(QIODevice &ziel, qint64 dateiGroesse, qint64 maxText, qint64 maxGroesse)
    : m_ziel(ziel)
    , m_vor(maxText, maxGroesse)
    , m_dateiGroesse(dateiGroesse)
{
    m_vor.SetzeDateiGroesse(dateiGroesse);
}

QString XmlKopie::Grund() const
{
    return m_grund.isEmpty() ? m_vor.Grund() : m_grund;
}

bool XmlKopie::Lies(QByteArrayView bytes)
{
    if (!Grund().isEmpty())
        return false;
    if (m_entschieden)
        return Schreibe(bytes);
    m_kopf.append(bytes);
    Entscheide(false);
    return Grund().isEmpty();
}

bool XmlKopie::Ende()
{
    if (!Grund().isEmpty() || (!m_entschieden && !Entscheide(true)))
        return false;
    // A code unit cut off, a high surrogate without its pair, or the first
    // bytes of a character cut off, which wait in the decoder until a line
    // end after them shows them invalid.
    if (m_dekoder) {
        const bool abgeschnitten = m_bytes % m_einheit != 0 || !m_hoch.isEmpty()
                                   || QString(m_dekoder->decode(QByteArrayView("\n"))).contains(QChar());
        if (abgeschnitten)
            return m_vor.Ungueltig(m_kodierung);
    }
    return m_vor.Ende();
}

bool XmlKopie::Entscheide(bool ende)
{
    // The byte-order mark, or the first "<" in UTF-16 or UTF-32, as the
    // stream reader finds them.
    if (m_kopf.size() < 4 && !ende)
        return false;
    const auto familie = QStringConverter::encodingForData(m_kopf, u'<');
    const bool breit = familie && *familie != QStringConverter::Utf8;
    const qsizetype marke = familie && !breit ? 3 : 0; // UTF-8's mark
    const QByteArrayView kopf = QByteArrayView(m_kopf).first(std::min(m_kopf.size(), KopfGrenze));
    QString text;
    if (breit) {
        QStringDecoder dekoder(*familie);
        text = dekoder.decode(kopf);
    } else {
        text = QString::fromLatin1(kopf.sliced(marke)); // the declaration is ASCII
    }
    QByteArray name;
    qsizetype laenge = 0;
    if (!Deklaration(text, marke, ende, name, laenge))
        return false;
    if (breit) {
        m_dekoder.emplace(*familie, QStringConverter::Flag::ConvertInvalidToNull);
        const bool utf16 = *familie == QStringConverter::Utf16LE || *familie == QStringConverter::Utf16BE
                           || *familie == QStringConverter::Utf16;
        m_kodierung = utf16 ? u"UTF-16"_s : u"UTF-32"_s;
        m_einheit = utf16 ? 2 : 4;
    } else if (!familie && !name.isEmpty()) {
        Waehle(name, kopf.first(laenge));
    }
    if (!m_dekoder) {
        // The copy holds the file's bytes but for the names replaced.
        qint64 groesse = m_dateiGroesse;
        for (const auto &e : std::as_const(m_ersetzen))
            groesse += qsizetype(sizeof("UTF-8") - 1) - e.second;
        m_vor.SetzeGroesse(groesse);
    }
    m_entschieden = true;
    return Schreibe(std::exchange(m_kopf, {}));
}

bool XmlKopie::Deklaration(const QString &text, qsizetype marke, bool ende, QByteArray &name, qsizetype &laenge)
{
    if (!text.startsWith(u"<?xml") || text.size() < 6 || !QStringView(u" \t\r\n").contains(text[5])) {
        // "<?xml" may be still to come.
        return ende || text.size() >= 6 || !QStringView(u"<?xml").startsWith(QStringView(text).left(5));
    }
    const qsizetype deklEnde = text.indexOf(u"?>");
    if (deklEnde < 0 && !ende && m_kopf.size() < KopfGrenze)
        return false;
    if (deklEnde < 0) {
        m_grund = XmlBloecke::ResXMLFehler();
        return false;
    }
    laenge = deklEnde + 2;
    // Every encoding it names: the reader takes the last.
    static const QRegularExpression wert(uR"re(\bencoding\s*=\s*(?:"([^"]*)"|'([^']*)'))re"_s);
    static const QRegularExpression xmlName(QRegularExpression::anchoredPattern(u"[A-Za-z][A-Za-z0-9._-]*"_s));
    const QString dekl = text.first(deklEnde);
    for (auto it = wert.globalMatch(dekl); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int n = m.hasCaptured(1) ? 1 : 2;
        name = m.capturedView(n).toLatin1();
        if (!xmlName.match(m.capturedView(n)).hasMatch() || !QStringDecoder(name.constData()).isValid())
            return m_vor.FremdeKodierung(m.captured(n), ZeileBei(dekl, m.capturedStart()));
        if (m.capturedView(n) != u"UTF-8")
            m_ersetzen.append({marke + m.capturedStart(n), m.capturedLength(n)});
    }
    return true;
}

// An encoding that does not read the declaration as it stands (UTF-16 or
// UTF-32 named in ASCII) is not the file's: its bytes are read as UTF-8.
// So are those of US-ASCII, which must stay below 128.
void XmlKopie::Waehle(const QByteArray &name, QByteArrayView dekl)
{
    QStringDecoder probe(name.constData());
    const QByteArrayView kanonisch(probe.name());
    if (kanonisch == "US-ASCII") {
        m_nurAscii = true;
        m_kodierung = u"US-ASCII"_s;
    } else if (kanonisch != "UTF-8" && QString(probe.decode(dekl)) == QLatin1StringView(dekl)) {
        m_kodierung = QString::fromLatin1(kanonisch);
        m_dekoder.emplace(name.constData(), QStringConverter::Flag::ConvertInvalidToNull);
    }
}

bool XmlKopie::Schreibe(QByteArrayView bytes)
{
    // The declaration says UTF-8 from its first text on.
    const auto ersetzt = [this](auto &text, const auto &utf8) {
        std::for_each(m_ersetzen.crbegin(), m_ersetzen.crend(),
                      [&](const auto &e) { text.replace(e.first, e.second, utf8); });
        m_ersetzen.clear();
    };
    if (!m_dekoder) {
        QByteArray kopie;
        if (!m_ersetzen.isEmpty()) {
            kopie = bytes.toByteArray();
            ersetzt(kopie, "UTF-8");
            bytes = kopie;
        }
        // What came before the first byte above 127 is judged, so the
        // message names its line.
        const auto fremd = m_nurAscii ? std::find_if(bytes.begin(), bytes.end(), [](char b) { return b & 0x80; })
                                      : bytes.end();
        if (fremd != bytes.end())
            return Weiter(bytes.first(fremd - bytes.begin())) && m_vor.Ungueltig(m_kodierung);
        return Weiter(bytes);
    }
    m_bytes += bytes.size();
    QString text = m_dekoder->decode(bytes);
    ersetzt(text, u"UTF-8"_s);
    if (!m_hoch.isEmpty())
        text.prepend(std::exchange(m_hoch, {}));
    return SchreibeText(std::move(text));
}

// The text before the first character that cannot be read is judged, so
// the message names its line, wherever the file's pieces end.
bool XmlKopie::SchreibeText(QString text)
{
    if (!text.isEmpty() && text.back().isHighSurrogate()) {
        m_hoch = text.back();
        text.chop(1);
    }
    const qsizetype fehler = ErsterFehler(text);
    if (fehler >= 0)
        return Weiter(QStringView(text).first(fehler).toUtf8()) && m_vor.Ungueltig(m_kodierung);
    return Weiter(text.toUtf8());
}

bool XmlKopie::Weiter(QByteArrayView utf8)
{
    if (!m_vor.Lies(utf8))
        return false;
    if (m_ziel.write(utf8.data(), utf8.size()) != utf8.size()) {
        m_grund = m_ziel.errorString();
        return false;
    }
    return true;
}
