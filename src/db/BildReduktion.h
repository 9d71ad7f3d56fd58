// Shrinking the stored pictures of the collection to a maximum size, keeping
// their proportions, followed by the reorganisation.
#pragma once

#include <QSize>
#include <QString>

#include <optional>

class Arbeitsanzeige;
class RecordSet;

namespace BildReduktion {

QString ResModelle();   // "Models"
QString ResReduziere(); // "Reduce"

struct Optionen {
    bool modelle = false;
    bool lebenslauf = false;
    bool dokumente = false;
    int maxBreite = 1024;
    int maxHoehe = 768;
};

// A maximum the dialog accepts: more than 10 pixels.
bool GroesseGueltig(int pixel);

// The size a picture of that size is reduced to, or nothing when it fits
// (not wider and not higher than the maximum) or cannot be reduced (a side
// outside 0 to 10000 pixels, or a result without a pixel). The longer side
// by proportion comes out at the maximum; fractions are cut, not rounded.
std::optional<QSize> NeueGroesse(QSize bild, int maxBreite, int maxHoehe);

// Reduces picture group P of the current row when it is larger than the
// maximum: the first column's picture, else the second's, scaled and written
// into both. A picture that does not decode is left as it is. Returns whether
// the row was changed; fehler is set when the update failed.
bool ReduziereBild(RecordSet &zeile, const QString &bild, int maxBreite, int maxHoehe, bool &fehler);

// The whole run over the chosen lists, in one transaction, then the
// reorganisation of the open database. False when an update failed (then
// nothing of the run stays and the user is told).
bool Reduzieren(const Optionen &optionen, Arbeitsanzeige &anzeige);

} // namespace BildReduktion
