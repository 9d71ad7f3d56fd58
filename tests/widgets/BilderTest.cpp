// The program's pictures and wait-cursor frames from the resources.
#include "widgets/Bilder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Bilder::Bild;

// The fifteen pictures checked; each must load from the resources.
constexpr Bild alleBilder[] = {Bild::Aboutbild, Bild::SchriftzugMac, Bild::SchriftzugWin, Bild::SchriftzugLin,
                               Bild::KalenderIcon, Bild::LinksPfeilGross, Bild::RechtsPfeilGross, Bild::Linkspfeil,
                               Bild::Rechtspfeil, Bild::Hochpfeil, Bild::Tiefpfeil, Bild::MailIcon, Bild::WebIcon,
                               Bild::ErsatzteilBild, Bild::Rechts};

TEST(Bilder, EveryPictureIsInTheResourcesAndOnlyTheAboutPictureKeepsItsWhite)
{
    for (Bild bild : alleBilder) {
        const QPixmap pixmap = Bilder::Holen(bild);
        ASSERT_FALSE(pixmap.isNull()) << qPrintable(Bilder::DateiName(bild));
        // Every picture but the About artwork is drawn on white: its corner is transparent.
        const int alpha = pixmap.toImage().pixelColor(0, 0).alpha();
        EXPECT_EQ(alpha, bild == Bild::Aboutbild ? 255 : 0) << qPrintable(Bilder::DateiName(bild));
    }
    // The file name need not follow the enum name: Rechts is loaded from "navnextmask.bmp".
    EXPECT_EQ(Bilder::DateiName(Bild::Rechts), QStringLiteral("navnextmask.bmp"));
    EXPECT_EQ(Bilder::DateiName(Bild::LinksPfeilGross), QStringLiteral("LinksPfeilGross.bmp"));
}

TEST(Bilder, APictureIsReadOnceAndKept)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/bilder/MailIcon.bmp"), ordner.filePath(QStringLiteral("MailIcon.bmp"))));
    Bilder::SetzeOrdner(ordner.path());
    const QPixmap erstes = Bilder::MailIcon();
    ASSERT_FALSE(erstes.isNull());
    ASSERT_TRUE(QFile::remove(ordner.filePath(QStringLiteral("MailIcon.bmp"))));
    // The same cache key after the file was deleted shows that the second call returns the kept
    // pixmap without reading the file again.
    EXPECT_EQ(Bilder::MailIcon().cacheKey(), erstes.cacheKey());
    // Points the folder back to the resources for the tests that follow.
    Bilder::SetzeOrdner(QStringLiteral(":/bilder"));
}

TEST(Bilder, AMissingPictureIsNoneUntilItsFileArrives)
{
    QTemporaryDir ordner;
    Bilder::SetzeOrdner(ordner.path());
    // A file missing from the folder gives a null pixmap, and that null is not kept: once the file
    // is copied in, the next call loads it.
    EXPECT_TRUE(Bilder::WebIcon().isNull());
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/bilder/WebIcon.bmp"), ordner.filePath(QStringLiteral("WebIcon.bmp"))));
    EXPECT_FALSE(Bilder::WebIcon().isNull());
    Bilder::SetzeOrdner(QStringLiteral(":/bilder"));
}

TEST(Bilder, ThreeDifferentWaitCursorFrames)
{
    const QCursor *frames[] = {Bilder::WarteCursor1(), Bilder::WarteCursor2(), Bilder::WarteCursor3()};
    for (const QCursor *frame : frames)
        ASSERT_NE(frame, nullptr);
    // Asking again returns the same cursor object, not a new one.
    EXPECT_EQ(Bilder::WarteCursor1(), frames[0]);
    // Neighbouring frames must differ in their pixels, not only in their addresses.
    EXPECT_NE(frames[0]->pixmap().toImage(), frames[1]->pixmap().toImage());
    EXPECT_NE(frames[1]->pixmap().toImage(), frames[2]->pixmap().toImage());
}

} // namespace
