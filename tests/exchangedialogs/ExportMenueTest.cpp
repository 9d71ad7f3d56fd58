// The exports as the user reaches them: File > Export of the main window,
// the question about the selected rows, the save dialog, and the message of
// an export that failed with its progress window closed.
#include "ExportMenueFixture.h"

#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "modellist/Modelle.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST_F(ExportMenueTest, XmlOfTheWholeListThroughTheMenu)
{
    dialoge.datei = m_ordner.filePath(u"Sammlung"_s); // the suffix is added
    EXPECT_TRUE(router.Ausfuehren(u"ExportierenXML"_s));
    const QByteArray xml = Lies(m_ordner.filePath(u"Sammlung.xml"_s));
    QXmlStreamReader leser(xml);
    QStringList klassen;
    while (!leser.atEnd()) {
        if (leser.readNext() == QXmlStreamReader::StartElement && leser.name() == "Class"_L1)
            klassen.append(leser.readElementText());
    }
    EXPECT_FALSE(leser.hasError()) << leser.errorString().toStdString();
    klassen.sort();
    EXPECT_EQ(klassen, (QStringList{u"BR 01"_s, u"BR 103"_s, u"O'Neil 50%_x"_s}));
    EXPECT_TRUE(xml.contains("<SpareParts><Zeile>"));
    EXPECT_FALSE(FortschrittOffen());
}

TEST_F(ExportMenueTest, SelectedRowsAfterTheQuestionAndNothingAfterCancel)
{
    GlobaleDaten::VorEin->SetTitelExportieren(false);
    dialoge.datei = m_ordner.filePath(u"Liste.txt"_s);
    Markiere(f, {Zeile(f, u"M2"_s)});
    AntworteModal(u"Cancel"_s);
    router.Ausfuehren(u"ExportierenDatei"_s);
    EXPECT_FALSE(QFile::exists(dialoge.datei));

    Aktiviere();
    AntworteModal(u"Selected"_s);
    router.Ausfuehren(u"ExportierenDatei"_s);
    const QByteArray text = Lies(dialoge.datei);
    EXPECT_EQ(text.count('\n'), 1);
    EXPECT_TRUE(text.contains("BR 103")) << text.toStdString();

    Aktiviere();
    AntworteModal(u"List"_s);
    router.Ausfuehren(u"ExportierenDatei"_s);
    EXPECT_EQ(Lies(dialoge.datei).count('\n'), 3);
}

TEST_F(ExportMenueTest, AFailedExportShowsOneMessageAndClosesItsProgress)
{
    // A folder stands where the index page should go.
    dialoge.datei = m_ordner.filePath(u"Index.html"_s);
    ASSERT_TRUE(QDir().mkpath(dialoge.datei));
    router.Ausfuehren(u"ExportierenHTML"_s);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_TRUE(dialoge.meldungen.first().contains(u"Index.html"_s)) << dialoge.meldungen.first().toStdString();
    EXPECT_FALSE(FortschrittOffen());
    EXPECT_FALSE(ExportDialoge::Laeuft());
}

} // namespace
