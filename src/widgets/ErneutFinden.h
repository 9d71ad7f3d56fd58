// Find next: continues the search of a window's search parameter from the row
// after the last hit. Used by the model list and the evaluation lists alike.
#pragma once

#include <QString>

class QAbstractItemView;

namespace ErneutFinden {

// Searches the list onward and returns the updated parameter: the row of the
// new hit, or -1 (with a beep) after running past the last row, so that the
// next call starts again at the top. An empty parameter beeps and gives an
// empty text.
QString ErneutFinden(QAbstractItemView *liste, const QString &parameter);

} // namespace ErneutFinden
