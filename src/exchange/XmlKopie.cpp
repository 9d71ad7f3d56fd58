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

} // namespace

// The encoding names a declaration may give, ignoring case: UTF-16 and
// UTF-32 are read by their byte-order mark or their first "<", whatever
// the declaration says.
std::optional<XmlKopie::Art> XmlKopie::ArtVon(QStringView name)
{
    static constexpr std::pair<const char16_t *, Art> Namen[] = {
        {u"UTF-8", Art::Utf8},           {u"UTF8", Art::Utf8},
        {u"UTF-16", Art::Breit},         {u"UTF-16LE", Art::Breit},
        {u"UTF-16BE", Art::Breit},       {u"UTF-32", Art::Breit},
        {u"UTF-32LE", Art::Breit},       {u"UTF-32BE", Art::Breit},
        {u"ISO-8859-1", Art::Latin1},    {u"ISO8859-1", Art::Latin1},
        {u"ISO_8859-1", Art::Latin1},    {u"ISO_8859-1:1987", Art::Latin1},
        {u"Latin1", Art::Latin1},        {u"Latin-1", Art::Latin1},
        {u"L1", Art::Latin1},            {u"IBM819", Art::Latin1},
        {u"CP819", Art::Latin1},         {u"csISOLatin1", Art::Latin1},
        {u"ISO-IR-100", Art::Latin1},    {u"Windows-1252", Art::Cp1252},
        {u"CP1252", Art::Cp1252},        {u"x-cp1252", Art::Cp1252},
    };
    for (const auto &[n, art] : Namen) {
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0)
            return art;
    }
    return std::nullopt;
}

XmlKopie::XmlKopie(QIODevice &ziel, qint64 dateiGroesse, qint64 maxText)
    : m_ziel(ziel)
    , m_vor(dateiGroesse, maxText)
{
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
    if (m_dekoder.isValid() && m_bytes % m_einheit != 0)
        return m_vor.Ungueltig(m_kodierung); // a code unit cut off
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
    std::optional<Art> art;
    if (!Deklaration(text, marke, ende, art))
        return false;
    if (breit) {
        m_dekoder = QStringDecoder(*familie);
        const bool utf16 = *familie == QStringConverter::Utf16LE || *familie == QStringConverter::Utf16BE
                           || *familie == QStringConverter::Utf16;
        m_kodierung = utf16 ? u"UTF-16"_s : u"UTF-32"_s;
        m_einheit = utf16 ? 2 : 4;
    } else if (!familie && art == Art::Latin1) {
        m_dekoder = QStringDecoder(QStringConverter::Latin1);
        m_kodierung = u"ISO-8859-1"_s;
    } else if (!familie && art == Art::Cp1252) {
        m_dekoder = QStringDecoder("windows-1252");
        m_kodierung = u"Windows-1252"_s;
        if (!m_dekoder.isValid()) // a Qt without that table
            return m_vor.FremdeKodierung(m_kodierung, 1);
    }
    m_entschieden = true;
    return Schreibe(std::exchange(m_kopf, {}));
}

bool XmlKopie::Deklaration(const QString &text, qsizetype marke, bool ende, std::optional<Art> &art)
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
    // Every encoding it names: the reader takes the last.
    static const QRegularExpression wert(uR"re(\bencoding\s*=\s*(?:"([^"]*)"|'([^']*)'))re"_s);
    const QString dekl = text.first(deklEnde);
    for (auto it = wert.globalMatch(dekl); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int n = m.hasCaptured(1) ? 1 : 2;
        art = ArtVon(m.capturedView(n));
        if (!art)
            return m_vor.FremdeKodierung(m.captured(n), ZeileBei(dekl, m.capturedStart()));
        if (m.capturedView(n) != u"UTF-8")
            m_ersetzen.append({marke + m.capturedStart(n), m.capturedLength(n)});
    }
    return true;
}

bool XmlKopie::Schreibe(QByteArrayView bytes)
{
    // The declaration says UTF-8 from its first text on.
    const auto ersetzt = [this](auto &text, const auto &utf8) {
        std::for_each(m_ersetzen.crbegin(), m_ersetzen.crend(),
                      [&](const auto &e) { text.replace(e.first, e.second, utf8); });
        m_ersetzen.clear();
    };
    if (!m_dekoder.isValid()) {
        if (m_ersetzen.isEmpty())
            return Weiter(bytes);
        QByteArray kopie = bytes.toByteArray();
        ersetzt(kopie, "UTF-8");
        return Weiter(kopie);
    }
    m_bytes += bytes.size();
    QString text = m_dekoder.decode(bytes);
    ersetzt(text, u"UTF-8"_s);
    // The encoder keeps a surrogate pair cut by the chunk's end whole, and
    // counts a lone surrogate, which the decoder lets through, as an error.
    const QByteArray utf8 = m_kodierer.encode(text);
    if (m_dekoder.hasError() || m_kodierer.hasError()) {
        // What came before the first character that could not be read is
        // judged, so the message names its line.
        const qsizetype fehler = utf8.indexOf("\xEF\xBF\xBD");
        if (fehler >= 0 && !Weiter(QByteArrayView(utf8).first(fehler)))
            return false;
        return m_vor.Ungueltig(m_kodierung);
    }
    return Weiter(utf8);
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
