// The program's own pictures (button icons, arrows, the About artwork) and
// the frames of the animated wait cursor, from the application's resources.
// Each picture is read on first use and kept for the rest of the run.
#pragma once

#include <QCursor>
#include <QPixmap>
#include <QString>

namespace Bilder {

enum class Bild {
    Aboutbild,
    SchriftzugMac,
    SchriftzugWin,
    SchriftzugLin,
    KalenderIcon,
    LinksPfeilGross,
    RechtsPfeilGross,
    Linkspfeil,
    Rechtspfeil,
    Hochpfeil,
    Tiefpfeil,
    MailIcon,
    WebIcon,
    ErsatzteilBild,
    Rechts,
};

// The picture, or a null pixmap when its file cannot be read; an unreadable
// file is tried again on the next call. White is transparent except on the
// About picture.
QPixmap Holen(Bild bild);

// The file a picture is read from ("Aboutbild.bmp", ...).
QString DateiName(Bild bild);

inline QPixmap Aboutbild() { return Holen(Bild::Aboutbild); }
inline QPixmap SchriftzugMac() { return Holen(Bild::SchriftzugMac); }
inline QPixmap SchriftzugWin() { return Holen(Bild::SchriftzugWin); }
inline QPixmap SchriftzugLin() { return Holen(Bild::SchriftzugLin); }
inline QPixmap KalenderIcon() { return Holen(Bild::KalenderIcon); }
inline QPixmap LinksPfeilGross() { return Holen(Bild::LinksPfeilGross); }
inline QPixmap RechtsPfeilGross() { return Holen(Bild::RechtsPfeilGross); }
inline QPixmap Linkspfeil() { return Holen(Bild::Linkspfeil); }
inline QPixmap Rechtspfeil() { return Holen(Bild::Rechtspfeil); }
inline QPixmap Hochpfeil() { return Holen(Bild::Hochpfeil); }
inline QPixmap Tiefpfeil() { return Holen(Bild::Tiefpfeil); }
inline QPixmap MailIcon() { return Holen(Bild::MailIcon); }
inline QPixmap WebIcon() { return Holen(Bild::WebIcon); }
inline QPixmap ErsatzteilBild() { return Holen(Bild::ErsatzteilBild); }
inline QPixmap Rechts() { return Holen(Bild::Rechts); }

// The three frames of the wait cursor, shown in the order 1, 2, 3, 1, ...;
// nullptr when the resources hold no such frame.
const QCursor *WarteCursor1();
const QCursor *WarteCursor2();
const QCursor *WarteCursor3();

// The folder the pictures are read from (":/bilder" in the resources); an
// empty folder means none, and every picture is then a null pixmap. Pictures
// kept from the previous folder are dropped.
void SetzeOrdner(const QString &ordner);

} // namespace Bilder
