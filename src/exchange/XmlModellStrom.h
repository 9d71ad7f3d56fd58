// The model elements of an XML file read as a stream, one at a time: only
// the element in hand is a tree (of XmlElement), so memory follows the
// largest model and not the file. The model elements are the child elements of every child
// of the root element named "Liste" (ignoring case), whatever their names.
#pragma once

#include "exchange/XmlElement.h"

#include <QXmlStreamReader>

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
    XmlModellStrom(QIODevice *quelle, qint64 maxText);

    // The next model element with its position in its list, counted from 1;
    // false at the end of the file or when it cannot be read (Fehler()).
    // Without an element to fill the model element is read over unbuilt.
    bool Naechstes(XmlElement *modell, int &zeile);
    bool Fehler() const { return m_fehler; }
    // The date format index the root element names (XmlWerte::DatumsformAttribut),
    // known once the first model element is read; nullopt when it names none.
    std::optional<int> Datumsform() const { return m_datumsform; }

private:
    bool Oeffne();
    bool Text();
    bool LiesModell(XmlElement &modell);
    bool UeberspringeModell();

    QXmlStreamReader m_leser;
    qint64 m_maxText;
    qint64 m_text = 0; // in the model element in hand, or since the last
    int m_tiefe = 0; // open elements
    int m_zeile = 0;
    bool m_inListe = false;
    bool m_fehler = false;
    std::optional<int> m_datumsform;
};
