// File kinds as name filters for the file dialogs.
#include "core/FileTypes.h"

#include <QImageReader>

#include <gtest/gtest.h>

namespace {

TEST(FileTypes, FourteenKindsInTheirOrder)
{
    // Find is case-sensitive, so "datenbank" is not found; both "Bild (pict)" and "Bild (macpict)"
    // include ".pict".
    const auto alle = FileTypes::All();
    ASSERT_EQ(alle.size(), 14u);
    EXPECT_EQ(QString::fromUtf16(alle.front().name), QStringLiteral("Preference"));
    EXPECT_EQ(QString::fromUtf16(alle[10].name), QStringLiteral("PDF-Datei"));
    EXPECT_EQ(QString::fromUtf16(alle[12].name), QStringLiteral("Bild (webp)"));
    EXPECT_EQ(QString::fromUtf16(alle.back().name), QStringLiteral("Tabelle"));
    EXPECT_EQ(FileTypes::Extensions(QStringLiteral("Datenbank")), QStringList{QStringLiteral(".rsd")});
    EXPECT_EQ(FileTypes::Find(QStringLiteral("datenbank")), nullptr);
    EXPECT_TRUE(FileTypes::Extensions(QStringLiteral("Bild (pict)")).contains(QStringLiteral(".pict")));
    EXPECT_EQ(FileTypes::Extensions(QStringLiteral("Bild (macpict)")), QStringList{QStringLiteral(".pict")});
}

TEST(FileTypes, OneTypeGivesOneFilter)
{
    // A filter is the kind's name followed by its extensions as "*.ext" patterns in parentheses;
    // an unknown kind gives no filter at all.
    EXPECT_EQ(FileTypes::NameFilters(QStringLiteral("Bild (jpeg)")),
              QStringList{QStringLiteral("Bild (jpeg) (*.jfif *.jpe *.jpeg *.jpg)")});
    EXPECT_TRUE(FileTypes::NameFilters(QStringLiteral("Unbekannt")).isEmpty());
}

TEST(FileTypes, SeveralTypesAreOfferedTogetherFirst)
{
    // Five kinds give one combined filter first and then one filter per kind, 1 + 5 = 6; the
    // ".pict" that pict and macpict share appears only once in the combined list.
    const QStringList mitGif = FileTypes::NameFilters(
        QStringLiteral("Bild (jpeg);Bild (pict);Bild (macpict);Bild (bmp);Bild (gif)"));
    ASSERT_EQ(mitGif.size(), 6);
    EXPECT_EQ(mitGif.first(), QStringLiteral("Bild (jpeg), Bild (pict), Bild (macpict), Bild (bmp), Bild (gif) "
                                             "(*.jfif *.jpe *.jpeg *.jpg *.mac *.pict *.pic *.pct *.bmp *.gif)"));
    const QStringList ohneGif = FileTypes::NameFilters(QStringLiteral("Bild (jpeg);Bild (pict);Bild (macpict);Bild (bmp)"));
    EXPECT_FALSE(ohneGif.join(u' ').contains(QStringLiteral("*.gif")));
}

TEST(FileTypes, PictureFiltersOfferPngAndWebpWhereItIsRead)
{
    // BildFilter adds png to the combined filter and as its own "Bild (png)" entry; webp is added
    // only when this Qt build's QImageReader can read it.
    const QStringList filter = FileTypes::BildFilter(QStringLiteral("Bild (jpeg);Bild (bmp)"));
    ASSERT_FALSE(filter.isEmpty());
    EXPECT_TRUE(filter.first().contains(QStringLiteral("*.jpg")));
    EXPECT_TRUE(filter.first().contains(QStringLiteral("*.png")));
    EXPECT_TRUE(filter.contains(QStringLiteral("Bild (png) (*.png)")));
    EXPECT_EQ(filter.first().contains(QStringLiteral("*.webp")),
              QImageReader::supportedImageFormats().contains("webp"));
}

struct Treffer {
    const char *typen;
    const char *datei;
    bool passt;
};

class FileTypesMatches : public ::testing::TestWithParam<Treffer>
{
};

// A file matches when its name ends in one of the kinds' extensions, ignoring case;
// "Trains.rsd.bak" fails, and an unknown kind matches nothing.
TEST_P(FileTypesMatches, ByExtensionIgnoringCase)
{
    EXPECT_EQ(FileTypes::Matches(QString::fromLatin1(GetParam().typen), QString::fromLatin1(GetParam().datei)),
              GetParam().passt);
}

INSTANTIATE_TEST_SUITE_P(Faelle, FileTypesMatches,
                         ::testing::Values(Treffer{"Datenbank", "Trains.rsd", true},
                                           Treffer{"Datenbank", "TRAINS.RSD", true},
                                           Treffer{"Datenbank", "Trains.rsd.bak", false},
                                           Treffer{"Bild (jpeg);Bild (gif)", "lok.GIF", true},
                                           Treffer{"Bild (jpeg);Bild (bmp)", "lok.gif", false},
                                           Treffer{"Unbekannt", "x.rsd", false}));

} // namespace
