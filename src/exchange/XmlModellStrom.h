// The model elements of an XML file read as a stream, one at a time: only
// the element in hand is a tree (of XmlElement), so memory follows the
// largest model and not the file. The model elements are the child elements of every child
// of the root element named "Liste" (ignoring case), whatever their names.
#pragma once

#include "exchange/XmlElement.h"

#include <QXmlStreamReader>

#include <functional>
#include <optional>

class QIODevice;

class XmlModellStrom
{
public:
    // Reads the device from where it stands; refuses a document type (the
    // export writes none), nesting deeper than XmlVorpruefung::MaxTiefe, a
    // declared encoding other than UTF-8 (the copy the import reads says
    // UTF-8, and the reader would obey another) and more text in characters
    // than maxText in one model element or between two.
    // weiter runs every few hundred parts read, inside a model element too,
    // to let the windows answer; false from it stops the reading
    // (Gestoppt()).
    XmlModellStrom(QIODevice *quelle, qint64 maxText, std::function<bool()> weiter = {});

    // The next model element with its position in its list, counted from 1;
    // false at the end of the file or when it cannot be read (Fehler()).
    // Without an element to fill the model element is read over unbuilt.
    bool Naechstes(XmlElement *modell, int &zeile);
    bool Fehler() const { return m_fehler && !m_gestoppt; }
    bool Gestoppt() const { return m_gestoppt; }
    // The date format index the root element names (XmlWerte::DatumsformAttribut),
    // known once the first model element is read; nullopt when it names none.
    std::optional<int> Datumsform() const { return m_datumsform; }

private:
    // The reader's next part, or Invalid once weiter stopped the reading.
    QXmlStreamReader::TokenType Lies();
    bool Oeffne();
    bool Text();
    bool LiesModell(XmlElement &modell);
    bool UeberspringeModell();

    QXmlStreamReader m_leser;
    qint64 m_maxText;
    std::function<bool()> m_weiter;
    int m_teile = 0; // parts read since weiter last ran
    qint64 m_text = 0; // in the model element in hand, or since the last
    int m_tiefe = 0; // open elements
    int m_zeile = 0;
    bool m_inListe = false;
    bool m_fehler = false;
    bool m_gestoppt = false;
    std::optional<int> m_datumsform;
};
