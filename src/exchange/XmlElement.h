// One element of the model element in hand, as the XML import reads it:
// its name as written, its text and its child elements. A plain tree is far
// cheaper to build and walk than a DOM, and a model element is all there
// ever is of one.
#pragma once

#include <QString>

#include <vector>

struct XmlElement {
    QString name;
    // The whole text of an element without child elements (CDATA sections
    // joined, comments left out, blanks kept); null when it held none and
    // for an element with child elements.
    QString text;
    std::vector<XmlElement> kinder;
    // Its child nodes: the elements and the runs of non-blank text between
    // them; the one text of an element without child elements.
    int knoten = 0;
};
