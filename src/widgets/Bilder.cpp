/*
 * Loads the program's own pictures by their enum value from a folder of files, by default the
 * application's resources, and keeps each loaded picture in a cache array indexed like the file
 * table. A picture whose file names white as transparent gets a mask that hides its white pixels.
 * The three wait-cursor frames are loaded and kept separately from the pictures. SetzeOrdner
 * changes the folder and empties the picture cache.
 */
#include "Bilder.h"

#include <QBitmap>
#include <QDir>
#include <QImage>

#include <array>
#include <optional>

namespace Bilder {

namespace {

struct BildDatei {
    const char *datei;
    bool weissTransparent;
};

// In the order of enum Bild. The large arrows are spelled with "ss" on disk.
constexpr std::array<BildDatei, 15> bildDateien{{
    {"Aboutbild.bmp", false},
    {"SchriftzugMac.bmp", true},
    {"SchriftzugWin.bmp", true},
    {"SchriftzugLin.bmp", true},
    {"KalenderIcon.bmp", true},
    {"LinksPfeilGross.bmp", true},
    {"RechtsPfeilGross.bmp", true},
    {"Linkspfeil.bmp", true},
    {"Rechtspfeil.bmp", true},
    {"Hochpfeil.bmp", true},
    {"Tiefpfeil.bmp", true},
    {"MailIcon.bmp", true},
    {"WebIcon.bmp", true},
    {"ErsatzteilBild.bmp", true},
    {"navnextmask.bmp", true},
}};

QString &ordner()
{
    static QString pfad = QStringLiteral(":/bilder");
    return pfad;
}

std::array<QPixmap, bildDateien.size()> &cache()
{
    static std::array<QPixmap, bildDateien.size()> bilder;
    return bilder;
}

// An empty folder means no pictures at all, and no file is read.
QPixmap laden(const BildDatei &datei)
{
    if (ordner().isEmpty())
        return {};
    QPixmap bild(QDir(ordner()).filePath(QString::fromLatin1(datei.datei)));
    if (!bild.isNull() && datei.weissTransparent)
        bild.setMask(bild.createMaskFromColor(Qt::white, Qt::MaskInColor));
    return bild;
}

const QCursor *warteCursor(int frame)
{
    static std::array<std::optional<QCursor>, 3> frames;
    // Indexed from frame 1, so only 1, 2 and 3 are valid, and those are the only values the three
    // callers below pass.
    auto &cursor = frames[frame - 1];
    if (!cursor) {
        const QPixmap bild(QDir(ordner()).filePath(QStringLiteral("WarteCursor%1.png").arg(frame)));
        // A failed load is not stored, so the frame is tried again on the next call; a frame that
        // did load is kept from then on.
        if (bild.isNull())
            return nullptr;
        cursor.emplace(bild);
    }
    return &*cursor;
}

} // namespace

QString DateiName(Bild bild)
{
    return QString::fromLatin1(bildDateien[size_t(bild)].datei);
}

QPixmap Holen(Bild bild)
{
    QPixmap &gespeichert = cache()[size_t(bild)];
    // A null cache entry means the picture is not loaded yet or failed last time, so an unreadable
    // file is read again on every call.
    if (gespeichert.isNull())
        gespeichert = laden(bildDateien[size_t(bild)]);
    return gespeichert;
}

const QCursor *WarteCursor1()
{
    return warteCursor(1);
}

const QCursor *WarteCursor2()
{
    return warteCursor(2);
}

const QCursor *WarteCursor3()
{
    return warteCursor(3);
}

void SetzeOrdner(const QString &neuerOrdner)
{
    ordner() = neuerOrdner;
    cache().fill(QPixmap());
}

} // namespace Bilder
