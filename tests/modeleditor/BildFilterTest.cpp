// The model editor's picture file dialogs offer the picture files of this
// system: PNG beside the Mac's kinds, WebP where an image plugin reads it.
#include "ModellEditorFixture.h"

#include <QImageReader>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

class BildFilterTest : public ModellEditorFixture
{
protected:
    void SetUp() override { SetUpEditor(DbKind::Local); }
};

TEST_F(BildFilterTest, ModelAndDocumentPicturesOfferPngAndWebp)
{
    ModellBearbeiten *f = Aendere(u"M2"_s);
    ASSERT_NE(f, nullptr);
    const bool webp = QImageReader::supportedImageFormats().contains("webp");
    dialoge.datei.clear(); // the dialog is cancelled
    f->Bilder().BildImportiere();
    EXPECT_TRUE(dialoge.oeffnenFilter.section(u";;"_s, 0, 0).contains(u"*.png"_s)) << dialoge.oeffnenFilter.toStdString();
    EXPECT_EQ(dialoge.oeffnenFilter.contains(u"*.webp"_s), webp);
    dialoge.oeffnenFilter.clear();
    f->Register().Hole<QPushButton>(u"DokuBild")->click();
    EXPECT_TRUE(dialoge.oeffnenFilter.section(u";;"_s, 0, 0).contains(u"*.png"_s)) << dialoge.oeffnenFilter.toStdString();
    EXPECT_EQ(dialoge.oeffnenFilter.contains(u"*.webp"_s), webp);
}

} // namespace
