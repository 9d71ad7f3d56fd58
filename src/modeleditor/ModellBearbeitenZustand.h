// The model editor's own state: whether a stored model is changed (else a
// new one inserted), the model's ID, and its row in the model list.
// A new window starts with every value at its initial one.
#pragma once

#include <QString>

struct ModellBearbeitenZustand {
    bool Aendern = false;
    QString ModellID;
    qint32 ListIndex = 0;
};
