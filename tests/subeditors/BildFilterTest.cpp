// The life-cycle editor's picture file dialog offers the picture files of
// this system: PNG beside the Mac's kinds, WebP where an image plugin reads it.
#include "SubEditorFixture.h"

#include "subeditors/LebenBearbeiten.h"

#include <QImageReader>

using namespace Qt::Literals::StringLiterals;

namespace {

using LebenBildFilter = SubEditorFixture;

TEST_F(LebenBildFilter, ThePictureDialogOffersPngAndWebp)
{
    LebenBearbeiten *e = LebenBearbeiten::Instanz();
    e->SetzeEinfuegen(u"M2"_s);
    dialoge.datei.clear(); // the dialog is cancelled
    e->BildImportiere();
    const QStringList filter = dialoge.oeffnenFilter.split(u";;"_s);
    EXPECT_TRUE(filter.first().contains(u"*.png"_s)) << dialoge.oeffnenFilter.toStdString();
    EXPECT_TRUE(filter.first().contains(u"*.jpg"_s));
    EXPECT_EQ(dialoge.oeffnenFilter.contains(u"*.webp"_s), QImageReader::supportedImageFormats().contains("webp"));
    SchliesseAlle();
}

} // namespace
