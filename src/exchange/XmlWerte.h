// The coding rules of the XML files: element names made from titles, the
// hex coding of texts and the value of a field element.
#pragma once

#include "exchange/XmlElement.h"

#include <QString>

namespace XmlWerte {

// Two hex digits per character code; "00" followed by six hex digits is the
// code point of a character above U+00FF. Control characters other than
// tab, CR and LF are dropped, as is a pair that is no hex number or a last
// single digit.
QString DekodierHex(QStringView kodiert);

// The element name of a title in the running language.
QString ElementName(const QString &titel);
// Whether the element's name is that name, ignoring case.
bool IstName(const XmlElement &element, const QString &name);

// The value of a field element: its whole text, CDATA sections included and
// comments left out; the empty text for an element that holds elements.
QString Wert(const XmlElement &element);

} // namespace XmlWerte
