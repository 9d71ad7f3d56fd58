// The coding rules of the XML files: element names made from titles, the
// hex coding of texts, the value of a field element and the form its dates
// are written in.
#pragma once

#include "exchange/XmlElement.h"

#include <QLatin1StringView>
#include <QString>

#include <optional>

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

// The attribute of the root element that names the form of the file's dates
// ("dd/mm/yyyy"): written in the display form of the export, so a reader
// sees what the list showed, and read back in that form whatever the form
// of the importing collection. A file without it is read in the display form.
inline constexpr QLatin1StringView DatumsformAttribut{"Datumsform"};
// The date format index whose notation (FormatEinstellungen::DatumMuster)
// the attribute's value is, ignoring case; nullopt for a value that names none.
std::optional<int> DatumsformVon(QStringView text);

} // namespace XmlWerte
