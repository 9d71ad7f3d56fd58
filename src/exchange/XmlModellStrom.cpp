#include "XmlModellStrom.h"

#include "exchange/XmlVorpruefung.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// An open element of the model in hand with the text read into it so far.
struct OffenesElement {
    QDomElement element;
    QString text;
    bool hatElemente = false;
};

// Puts the element's text read so far into the tree as one text node. Blank
// text between elements is layout and dropped; the blank value of an element
// without child elements is kept as it stands.
void HaengeText(OffenesElement &offen, bool blatt)
{
    if (offen.text.isEmpty())
        return;
    const bool blank = std::all_of(offen.text.cbegin(), offen.text.cend(), [](QChar c) { return c.isSpace(); });
    if (blatt || !blank)
        offen.element.appendChild(offen.element.ownerDocument().createTextNode(offen.text));
    offen.text.clear();
}

} // namespace

XmlModellStrom::XmlModellStrom(QIODevice *quelle, qint64 maxText)
    : m_leser(quelle)
    , m_maxText(maxText)
{
    m_leser.setNamespaceProcessing(false);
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

bool XmlModellStrom::Naechstes(QDomElement *modell, int &zeile)
{
    while (!m_fehler && !m_leser.atEnd()) {
        switch (m_leser.readNext()) {
        case QXmlStreamReader::DTD:
            m_fehler = true;
            break;
        case QXmlStreamReader::StartElement:
            if (!Oeffne())
                break;
            if (m_tiefe == 2) {
                m_inListe = m_leser.qualifiedName().compare(u"Liste"_s, Qt::CaseInsensitive) == 0;
                m_zeile = 0;
            } else if (m_tiefe == 3 && m_inListe) {
                zeile = ++m_zeile;
                return modell ? LiesModell(*modell) : UeberspringeModell();
            }
            break;
        case QXmlStreamReader::EndElement:
            --m_tiefe;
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
bool XmlModellStrom::LiesModell(QDomElement &modell)
{
    m_dokument = QDomDocument();
    modell = m_dokument.createElement(m_leser.qualifiedName().toString());
    m_dokument.appendChild(modell);
    QList<OffenesElement> offen = {{modell, {}, false}};
    while (!offen.isEmpty()) {
        switch (m_leser.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (!Oeffne())
                return false;
            QDomElement element = m_dokument.createElement(m_leser.qualifiedName().toString());
            HaengeText(offen.last(), false);
            offen.last().hatElemente = true;
            offen.last().element.appendChild(element);
            offen.append({element, {}, false});
            break;
        }
        case QXmlStreamReader::EndElement: {
            --m_tiefe;
            OffenesElement zu = offen.takeLast();
            HaengeText(zu, !zu.hatElemente);
            break;
        }
        case QXmlStreamReader::Characters:
            if (!Text())
                return false;
            offen.last().text += m_leser.text();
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
        switch (m_leser.readNext()) {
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
