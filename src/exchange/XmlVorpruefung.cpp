#include "XmlVorpruefung.h"

#include "core/Lokalisierung.h"
#include "core/StringUtils.h"

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The rules a file breaks, each with its message: the localized name and
// the English text; "^1" is the line, "^2" the encoding.
enum Regel { DokumentTyp, ZuTief, Attribute, KeinUtf8, ZuVieleElemente, Kodierung, ModellElemente, ModellText };
constexpr std::pair<const char *, const char16_t *> Meldungen[] = {
    {"ImportDialogXML.ResDokumentTyp", u"The XML file cannot be read.\r\rIt declares a document type (line ^1)."},
    {"ImportDialogXML.ResZuTief", u"The XML file cannot be read.\r\rIt nests deeper than 64 levels (line ^1)."},
    {"ImportDialogXML.ResAttribute",
     u"The XML file cannot be read.\r\rIt has more than 64 attributes on one element (line ^1)."},
    {"ImportDialogXML.ResUtf8", u"The XML file cannot be read.\r\rIt is not valid ^2 (line ^1)."},
    {"ImportDialogXML.ResZuVieleElemente",
     u"The XML file cannot be read.\r\rIt holds more elements than a file of its size can honestly hold (line ^1)."},
    {"ImportDialogXML.ResKodierung",
     u"The XML file cannot be read.\r\rIt declares the encoding ^2, which the import does not read (line ^1)."},
    {"ImportDialogXML.ResModellElemente",
     u"The XML file cannot be read.\r\rIt holds a model with more elements than an honest model has (line ^1)."},
    {"ImportDialogXML.ResModellText",
     u"The XML file cannot be read.\r\rIt holds a model (or text between models) larger than an honest model "
     u"(line ^1)."},
};

// A message of the bound on all bytes, its MB for "^1".
QString MitGrenze(const char *schluessel, const QString &text, qint64 maxBytes)
{
    return StringUtils::ErsetzeText(Lokalisiert(schluessel, text), QString::number(maxBytes / (1024 * 1024)));
}

} // namespace

QString XmlVorpruefung::ResZuGross(qint64 maxBytes)
{
    return MitGrenze("ImportDialogXML.ResZuGross",
                     u"The XML file cannot be read.\r\rIt is larger than ^1 MB. You reduce the size, if you don't "
                     u"include pictures into the file."_s,
                     maxBytes);
}

QString XmlVorpruefung::ResUmgewandeltZuGross(qint64 maxBytes)
{
    return MitGrenze("ImportDialogXML.ResUmgewandeltZuGross",
                     u"The XML file cannot be read.\r\rConverted to UTF-8 it would be larger than ^1 MB. You reduce "
                     u"the size, if you don't include pictures into the file."_s,
                     maxBytes);
}

XmlVorpruefung::XmlVorpruefung(qint64 maxText, qint64 maxGroesse)
    : m_maxText(maxText)
    , m_maxGroesse(maxGroesse)
{
}

bool XmlVorpruefung::Verweigere(int regel, qint64 zeile, const QString &name)
{
    const auto &[schluessel, text] = Meldungen[regel];
    m_grund = StringUtils::ErsetzeText(Lokalisiert(schluessel, QString::fromUtf16(text)), QString::number(zeile),
                                       regel == KeinUtf8 && name.isEmpty() ? u"UTF-8"_s : name);
    return false;
}

bool XmlVorpruefung::FremdeKodierung(const QString &name, qint64 zeile)
{
    return Verweigere(Kodierung, zeile, name);
}

bool XmlVorpruefung::Ungueltig(const QString &kodierung)
{
    return m_grund.isEmpty() ? Verweigere(KeinUtf8, m_zeile, kodierung) : false;
}

bool XmlVorpruefung::Lies(QByteArrayView bytes)
{
    if (!m_grund.isEmpty())
        return false;
    if (bytes.size() > m_maxGroesse - m_gelesen) {
        const bool dateiPasst = m_dateiGroesse >= 0 && m_dateiGroesse <= m_maxGroesse;
        m_grund = dateiPasst ? ResUmgewandeltZuGross(m_maxGroesse) : ResZuGross(m_maxGroesse);
        return false;
    }
    const auto *const anfang = reinterpret_cast<const uchar *>(bytes.data());
    const auto *const ende = anfang + bytes.size();
    for (const uchar *p = anfang; p < ende; ++p) {
        const uchar b = *p;
        if (b >= 0x80 || m_folge > 0 || b == 0) {
            if (!Utf8(b))
                return false;
            // No byte of a multi-byte character is markup, nor ends it.
            m_gleiche = 0;
            m_vorher = b;
            m_cr = false;
            continue;
        }
        // A lone CR ends a line as LF does; CRLF ends one.
        if (b == '\r' || (b == '\n' && !m_cr))
            ++m_zeile;
        m_cr = b == '\r';
        // Plain text runs until the next tag.
        if (m_zustand == Zustand::Text) {
            if (b == '<') {
                m_zustand = Zustand::Auf;
                m_tagZeile = m_zeile;
            }
            continue;
        }
        if (!Markup(b, m_gelesen + (p - anfang)))
            return false;
    }
    m_gelesen += bytes.size();
    // The stretch in hand is judged as it grows, before its end is seen.
    if (m_gelesen - m_abschnitt > m_maxText)
        return Verweigere(ModellText, m_abschnittZeile);
    return true;
}

bool XmlVorpruefung::Ende()
{
    if (m_grund.isEmpty() && m_folge > 0)
        return Verweigere(KeinUtf8, m_zeile);
    return m_grund.isEmpty();
}

bool XmlVorpruefung::Abschnitt(qint64 stand)
{
    if (stand - m_abschnitt > m_maxText)
        return Verweigere(ModellText, m_abschnittZeile);
    m_abschnitt = stand;
    return true;
}

bool XmlVorpruefung::Utf8(uchar b)
{
    if (m_folge > 0) {
        if (b < m_von || b > m_bis)
            return Verweigere(KeinUtf8, m_zeile);
        --m_folge;
        m_von = 0x80;
        m_bis = 0xBF;
        return true;
    }
    // The leading byte gives the length and the range of the next byte, so
    // overlong forms, surrogates and codes past U+10FFFF are refused.
    if (b >= 0xC2 && b <= 0xDF) {
        m_folge = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        m_folge = 2;
        m_von = b == 0xE0 ? 0xA0 : 0x80;
        m_bis = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        m_folge = 3;
        m_von = b == 0xF0 ? 0x90 : 0x80;
        m_bis = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        // A NUL byte too: no XML text holds one, and UTF-16 text holds many.
        return Verweigere(KeinUtf8, m_zeile);
    }
    return true;
}

bool XmlVorpruefung::Starttag(qint64 stand)
{
    if (++m_elemente > ElementeFrei + std::max(m_groesse, stand) / BytesJeElement)
        return Verweigere(ZuVieleElemente, m_tagZeile);
    if (++m_tiefe > MaxTiefe)
        return Verweigere(ZuTief, m_tagZeile);
    if (m_tiefe == ModellTiefe) {
        // A model element begins where its "<" stands.
        if (!Abschnitt(stand - 1))
            return false;
        m_abschnittZeile = m_tagZeile;
        m_modellElemente = 0;
    }
    if (m_tiefe >= ModellTiefe && ++m_modellElemente > MaxModellElemente)
        return Verweigere(ModellElemente, m_abschnittZeile);
    m_attribute = 0;
    m_anfuehrung = 0;
    m_zustand = Zustand::StartTag;
    return true;
}

// The element closed by the ">" at stand; a model element that ends so
// ends its stretch.
bool XmlVorpruefung::Endtag(qint64 stand)
{
    if (m_tiefe-- != ModellTiefe)
        return true;
    if (!Abschnitt(stand + 1))
        return false;
    m_abschnittZeile = m_zeile;
    m_modellElemente = 0;
    return true;
}

// One ASCII byte inside markup: a tag, a comment, a CDATA section, a
// processing instruction or a declaration. A file the reader would find not
// well-formed needs no exact count here: the reader refuses it anyway.
bool XmlVorpruefung::Markup(uchar b, qint64 stand)
{
    switch (m_zustand) {
    case Zustand::Text:
        break;
    case Zustand::Auf:
        if (b == '/') {
            m_zustand = Zustand::EndTag;
        } else if (b == '?') {
            m_zustand = Zustand::Anweisung;
            m_vorher = 0;
        } else if (b == '!') {
            m_zustand = Zustand::Ausruf;
            m_ausruf.clear();
        } else {
            return Starttag(stand);
        }
        break;
    case Zustand::StartTag:
        if (m_anfuehrung) {
            if (b == m_anfuehrung)
                m_anfuehrung = 0;
        } else if (b == '"' || b == '\'') {
            m_anfuehrung = b;
        } else if (b == '=') {
            if (++m_attribute > MaxAttribute)
                return Verweigere(Attribute, m_tagZeile);
        } else if (b == '>') {
            m_zustand = Zustand::Text;
            if (m_vorher == '/' && !Endtag(stand))
                return false;
        }
        break;
    case Zustand::EndTag:
        if (b == '>') {
            m_zustand = Zustand::Text;
            if (!Endtag(stand))
                return false;
        }
        break;
    case Zustand::Anweisung:
        if (b == '>' && m_vorher == '?')
            m_zustand = Zustand::Text;
        break;
    case Zustand::Ausruf:
        m_ausruf.append(char(b));
        if (m_ausruf == "--") {
            m_zustand = Zustand::Kommentar;
            m_gleiche = 0;
        } else if (m_ausruf == "[CDATA[") {
            m_zustand = Zustand::Cdata;
            m_gleiche = 0;
        } else if (m_ausruf.compare("DOCTYPE", Qt::CaseInsensitive) == 0) {
            return Verweigere(DokumentTyp, m_tagZeile);
        } else if (!QByteArrayView("--").startsWith(m_ausruf) && !QByteArrayView("[CDATA[").startsWith(m_ausruf)
                   && !QByteArrayView("DOCTYPE").startsWith(m_ausruf.toUpper())) {
            m_zustand = Zustand::Text; // no declaration the reader takes
        }
        break;
    case Zustand::Kommentar:
    case Zustand::Cdata: {
        const uchar gleich = m_zustand == Zustand::Kommentar ? '-' : ']';
        if (b == '>' && m_gleiche >= 2)
            m_zustand = Zustand::Text;
        m_gleiche = b == gleich ? m_gleiche + 1 : 0;
        break;
    }
    }
    m_vorher = b;
    return true;
}
