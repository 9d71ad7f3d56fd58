#include "XmlModellStrom.h"

#include "exchange/XmlVorpruefung.h"
#include "exchange/XmlWerte.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Ends the run of text read into the element so far: the whole text of an
// element without child elements is its value, kept even when blank; blank
// text between elements is layout, and other text there only counts as a
// node of its own.
void SchliesseText(XmlElement &element, bool blatt)
{
    if (element.text.isEmpty()) {
        element.text = QString();
        return;
    }
    if (blatt) {
        element.knoten = 1;
        return;
    }
    const bool blank = std::all_of(element.text.cbegin(), element.text.cend(), [](QChar c) { return c.isSpace(); });
    if (!blank)
        ++element.knoten;
    element.text = QString();
}

} // namespace

XmlModellStrom::XmlModellStrom(QIODevice *quelle, qint64 maxText, std::function<bool()> weiter)
    : m_leser(quelle)
    , m_maxText(maxText)
    , m_weiter(std::move(weiter))
{
    m_leser.setNamespaceProcessing(false);
}

QXmlStreamReader::TokenType XmlModellStrom::Lies()
{
    // A part may be an element with its attributes: a few hundred take a
    // few milliseconds at the most.
    constexpr int TeileJeRunde = 256;
    if (m_weiter && ++m_teile >= TeileJeRunde) {
        m_teile = 0;
        if (!m_weiter()) {
            m_gestoppt = m_fehler = true;
            return QXmlStreamReader::Invalid;
        }
    }
    return m_leser.readNext();
}

bool XmlModellStrom::Oeffne()
{
    if (++m_tiefe > XmlVorpruefung::MaxTiefe)
        m_fehler = true;
    return !m_fehler;
}

bool XmlModellStrom::Text()
{
    m_text += m_leser.text().size();
    if (m_text > m_maxText)
        m_fehler = true;
    return !m_fehler;
}

bool XmlModellStrom::Naechstes(XmlElement *modell, int &zeile)
{
    while (!m_fehler && !m_leser.atEnd()) {
        switch (Lies()) {
        case QXmlStreamReader::StartDocument:
            // Nothing after a declaration of another encoding is decoded.
            if (!m_leser.documentEncoding().isEmpty()
                && m_leser.documentEncoding().compare(u"UTF-8"_s, Qt::CaseInsensitive) != 0)
                m_fehler = true;
            break;
        case QXmlStreamReader::DTD:
            m_fehler = true;
            break;
        case QXmlStreamReader::StartElement:
            if (!Oeffne())
                break;
            if (m_tiefe == 1) {
                for (const QXmlStreamAttribute &a : m_leser.attributes())
                    if (a.qualifiedName().compare(XmlWerte::DatumsformAttribut, Qt::CaseInsensitive) == 0)
                        m_datumsform = XmlWerte::DatumsformVon(a.value());
            } else if (m_tiefe == 2) {
                m_inListe = m_leser.qualifiedName().compare(u"Liste"_s, Qt::CaseInsensitive) == 0;
                m_zeile = 0;
            } else if (m_tiefe == 3) {
                m_text = 0; // a model element's text counts alone
                if (m_inListe) {
                    zeile = ++m_zeile;
                    const bool ok = modell ? LiesModell(*modell) : UeberspringeModell();
                    m_text = 0;
                    return ok;
                }
            }
            break;
        case QXmlStreamReader::EndElement:
            if (m_tiefe-- == 3)
                m_text = 0;
            break;
        case QXmlStreamReader::Characters:
            Text();
            break;
        default:
            break;
        }
    }
    if (m_leser.hasError())
        m_fehler = true;
    return false;
}

// The model element just opened with everything in it, as a tree. Comments
// and processing instructions are dropped and the text and CDATA sections
// of an element join into one text: a field's value is its whole text.
// Element names are taken as written, without namespaces.
bool XmlModellStrom::LiesModell(XmlElement &modell)
{
    modell = XmlElement{m_leser.qualifiedName().toString(), {}, {}, 0};
    // The open elements from the model down: only the innermost gets
    // children, so the outer ones never move.
    std::vector<XmlElement *> offen = {&modell};
    while (!offen.empty()) {
        switch (Lies()) {
        case QXmlStreamReader::StartElement: {
            if (!Oeffne())
                return false;
            XmlElement &eltern = *offen.back();
            SchliesseText(eltern, false);
            ++eltern.knoten;
            offen.push_back(&eltern.kinder.emplace_back(XmlElement{m_leser.qualifiedName().toString(), {}, {}, 0}));
            break;
        }
        case QXmlStreamReader::EndElement: {
            --m_tiefe;
            XmlElement &zu = *offen.back();
            offen.pop_back();
            SchliesseText(zu, zu.kinder.empty());
            break;
        }
        case QXmlStreamReader::Characters:
            if (!Text())
                return false;
            offen.back()->text += m_leser.text();
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::DTD:
            m_fehler = true;
            return false;
        default:
            break;
        }
    }
    return true;
}

bool XmlModellStrom::UeberspringeModell()
{
    for (const int tiefe = m_tiefe; m_tiefe >= tiefe;) {
        switch (Lies()) {
        case QXmlStreamReader::StartElement:
            if (!Oeffne())
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --m_tiefe;
            break;
        case QXmlStreamReader::Characters:
            if (!Text())
                return false;
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::DTD:
            m_fehler = true;
            return false;
        default:
            break;
        }
    }
    return true;
}
