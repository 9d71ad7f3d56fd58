// The one file opener: only existing regular documents reach the desktop;
// programs, desktop entries, folders and missing files are refused with a
// message that names them.
#include "WidgetTestHilfen.h"

#include "widgets/LinkOeffner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// One case: a file name inside the temporary folder, and whether opening it is expected to
// succeed.
struct Fall {
    const char *name;
    bool geoeffnet;
};

class DateiOeffnerTest : public WidgetTest, public ::testing::WithParamInterface<Fall>
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Replaces the desktop opener with a stub that records each path it receives and reports
        // success.
        LinkOeffner::SetzeDateiOeffner([this](const QString &pfad) {
            geoeffnet.append(pfad);
            return true;
        });
        // Writes a one-byte file, then sets its permissions after closing it.
        auto datei = [this](const QString &name, QFileDevice::Permissions rechte) {
            QFile f(ordner.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.close();
            f.setPermissions(rechte);
        };
        const auto lesen = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        datei(u"Brief.pdf"_s, lesen);
        // An owner-executable script, which must be refused even though it is a regular file.
        datei(u"start.sh"_s, lesen | QFileDevice::ExeOwner);
        datei(u"Starter.desktop"_s, lesen);
        // The same desktop entry name in upper case. Both cases are expected to be refused.
        datei(u"Starter.DESKTOP"_s, lesen);
        // A folder whose name ends in .pdf, refused despite the document extension.
        QDir(ordner.path()).mkdir(u"Ordner.pdf"_s);
        // A .pdf-named link to the executable script is refused. A link to the real document (next
        // line) is opened.
        QFile::link(ordner.filePath(u"start.sh"_s), ordner.filePath(u"harmlos.pdf"_s));
        QFile::link(ordner.filePath(u"Brief.pdf"_s), ordner.filePath(u"Verweis.pdf"_s));
    }
    void TearDown() override
    {
        LinkOeffner::SetzeDateiOeffner({});
        WidgetTest::TearDown();
    }
    QTemporaryDir ordner;
    QStringList geoeffnet;
};

TEST_P(DateiOeffnerTest, OpensOnlyDocumentsAndNamesWhatItRefuses)
{
    const QString pfad = ordner.filePath(QString::fromUtf8(GetParam().name));
    EXPECT_EQ(LinkOeffner::OeffneDatei(pfad), GetParam().geoeffnet);
    if (GetParam().geoeffnet) {
        // The stub receives the path exactly as passed in, even for the link.
        EXPECT_EQ(geoeffnet, QStringList{pfad});
        EXPECT_TRUE(dialoge.meldungen.isEmpty());
    } else {
        EXPECT_TRUE(geoeffnet.isEmpty());
        // Each refusal shows exactly one message, and that message contains the path.
        ASSERT_EQ(dialoge.meldungen.size(), 1);
        EXPECT_TRUE(dialoge.meldungen.first().contains(pfad)) << dialoge.meldungen.first().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Dateien, DateiOeffnerTest,
                         ::testing::Values(Fall{"Brief.pdf", true}, Fall{"Verweis.pdf", true},
                                           Fall{"fehlt.pdf", false}, Fall{"start.sh", false},
                                           Fall{"Starter.desktop", false}, Fall{"Starter.DESKTOP", false},
                                           Fall{"Ordner.pdf", false}, Fall{"harmlos.pdf", false}),
                         [](const auto &info) {
                             QString name = QString::fromUtf8(info.param.name);
                             name.replace(u'.', u'_');
                             return name.toStdString();
                         });

} // namespace
