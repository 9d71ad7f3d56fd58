// Pictures on the wire: a stored picture scaled into a box and sent as
// Base64 JPEG text in the field named after the picture with "bin"
// appended; a received field decoded in memory; the picture request of one
// model.
#pragma once

#include <QImage>
#include <QString>
#include <QStringView>

namespace SyncDirekt {

// The picture scaled to fill the box on one side, its aspect kept; a null
// picture when it is null, outside 1..10000 wide or 10..10000 high, or would
// shrink to nothing.
QImage ReduziereBild(const QImage &bild, int boxBreite, int boxHoehe);

// Appends "<namebin>Base64 JPEG</namebin>" (name in lower case) of the
// scaled picture, at the lowest JPEG quality; nothing without a picture.
void SchreibeBild(QString &zeile, QStringView name, const QImage &bild, int boxBreite, int boxHoehe);

// The picture of a received Base64 text; a null picture for an empty text,
// one too large, or bytes that are no whole picture.
QImage Text2Bild(QStringView text);

// Whether a received picture field asks to delete the picture ("<Del>", any case).
bool IstLoeschMarke(QStringView text);

// "GetModellBild": the picture fields and marks of the model named by the
// parameter's field "ID", slot after slot.
QString GetModellBild(const QString &parameter);

} // namespace SyncDirekt
