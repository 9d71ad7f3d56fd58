// The HTML export as the user reaches it through File > Export: texts in
// any script reach every page and show right in a browser, and a picture of
// an extreme shape gets a bounded thumbnail.
#include "ExportMenueFixture.h"

#include "core/GlobaleDaten.h"
#include "core/RtfCodec.h"
#include "db/BildSpeicher.h"
#include "db/Voreinstellungen.h"
#include "exchange/HtmlExport.h"

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

// Cyrillic, a CJK text and a character outside the BMP (the G clef).
const QString Kyrillisch = u"ВЛ80к"_s;
const QString Cjk = u"蒸気機関車"_s;
const QString AusserhalbBmp = QString::fromUcs4(U"\U0001D11E");

class HtmlExportMenueTest : public ExportMenueTest
{
protected:
    // Only these catalogue fields are exported.
    void Waehle(const QStringList &schluessel) { ASSERT_TRUE(DbTest::NurHtmlFelder(db(), schluessel)); }
    // The class, a styled note and a history title in all three scripts,
    // exported through the menu into a folder of its own.
    void ExportiereSchriften()
    {
        Waehle({u"Baureihe"_s, u"Notiz"_s, u"Titel (Historie)"_s});
        const QString alle = Kyrillisch + u' ' + Cjk + u' ' + AusserhalbBmp;
        QTextDocument notiz(alle + u"\n"_s + Cjk);
        ASSERT_TRUE(db().execute(u"update Modelle set Baureihe = ?, NotizPlain = ?, NotizStyled = ? where ID = ?"_s,
                                 {alle, notiz.toPlainText(), RtfCodec::toRtf(notiz), u"M1"_s}));
        ASSERT_TRUE(db().execute(u"update Historie set Titel = ? where ID = ?"_s, {alle, u"H1"_s}));
        db().commit();
        ASSERT_TRUE(QDir().mkpath(Seiten()));
        dialoge.datei = Seite(u"Index.html"_s);
        router.Ausfuehren(u"ExportierenHTML"_s);
        ASSERT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.meldungen.join(u'\n').toStdString();
    }
    QString Seiten() const { return m_ordner.filePath(u"site"_s); }
    QString Seite(const QString &name) const { return QDir(Seiten()).filePath(name); }
    // The page's text with its numeric references resolved.
    QString Text(const QString &name)
    {
        QString text = QString::fromUtf8(Lies(Seite(name)));
        static const QRegularExpression referenz(u"&#([0-9]+);"_s);
        QString aus;
        qsizetype bis = 0;
        for (auto it = referenz.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            aus += QStringView(text).mid(bis, m.capturedStart() - bis);
            const char32_t code = m.captured(1).toUInt();
            aus += QString::fromUcs4(&code, 1);
            bis = m.capturedEnd();
        }
        return aus + QStringView(text).mid(bis);
    }
};

TEST_F(HtmlExportMenueTest, EveryScriptReachesEveryPageWhichDeclaresUtf8)
{
    ExportiereSchriften();
    const QString alle = Kyrillisch + u' ' + Cjk + u' ' + AusserhalbBmp;
    EXPECT_TRUE(Text(u"Index.html"_s).contains(u"<TD>"_s + alle + u"</TD>"_s)) << Text(u"Index.html"_s).toStdString();
    // The styled note: each paragraph a run of its own.
    const QString notiz = Text(u"NoticeM1.html"_s);
    EXPECT_TRUE(notiz.contains(u">"_s + alle + u"<br></font>"_s) && notiz.contains(u">"_s + Cjk + u"</font>"_s))
        << notiz.toStdString();
    EXPECT_TRUE(Text(u"HistoryM1.html"_s).contains(u"<TD>"_s + alle + u"</TD>"_s));
    const QStringList seiten = QDir(Seiten()).entryList({u"*.html"_s}, QDir::Files);
    EXPECT_EQ(seiten.size(), 3) << seiten.join(u' ').toStdString();
    for (const QString &seite : seiten) {
        const QByteArray bytes = Lies(Seite(seite));
        EXPECT_TRUE(bytes.contains("<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"))
            << seite.toStdString();
        // A character outside the BMP is one reference, never two halves.
        EXPECT_FALSE(QRegularExpression(u"&#5[5-7][0-9]{3};"_s).match(QString::fromLatin1(bytes)).hasMatch());
    }
}

// What a browser makes of the index page: its DOM as Chromium serialises
// it. One launch (a launch takes seconds); the class holds all three scripts.
TEST_F(HtmlExportMenueTest, ABrowserShowsEveryScript)
{
    const QString chromium = QStandardPaths::findExecutable(u"chromium"_s);
    if (chromium.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "chromium is not installed (scripts/deps.sh installs it)";
        GTEST_SKIP() << "chromium is not installed";
    }
    ExportiereSchriften();
    QTemporaryDir profil;
    QProcess browser;
    browser.start(chromium, {u"--headless"_s, u"--no-sandbox"_s, u"--disable-gpu"_s, u"--disable-quic"_s,
                             u"--no-first-run"_s, u"--disable-background-networking"_s,
                             u"--disable-component-update"_s, u"--disable-sync"_s,
                             u"--user-data-dir="_s + profil.path(), u"--dump-dom"_s,
                             QUrl::fromLocalFile(Seite(u"Index.html"_s)).toString()});
    if (!browser.waitForFinished(120000)) {
        browser.kill();
        FAIL() << "chromium did not finish";
    }
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
    const QString alle = Kyrillisch + u' ' + Cjk + u' ' + AusserhalbBmp;
    EXPECT_TRUE(dom.contains(u"<td>"_s + alle + u"</td>"_s)) << dom.toStdString();
}

TEST_F(HtmlExportMenueTest, APictureOfAnExtremeShapeGetsABoundedThumbnail)
{
    // 10000 x 1 at a thumbnail height of 100 would ask for 1,000,000 x 100.
    Waehle({u"Baureihe"_s, u"Bild 1"_s});
    GlobaleDaten::VorEin->SetHTMLVorschauHoehe(100);
    QImage band(10000, 1, QImage::Format_RGB32);
    band.fill(qRgb(200, 30, 30));
    ASSERT_TRUE(db().execute(u"update Modelle set Bild1Pict = ? where ID = ?"_s,
                             {Hilfsroutinen::KodiereBild(band, "PNG"), u"M2"_s}));
    db().commit();
    ASSERT_TRUE(QDir().mkpath(Seiten()));
    dialoge.datei = Seite(u"Index.html"_s);
    router.Ausfuehren(u"ExportierenHTML"_s);
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.meldungen.join(u'\n').toStdString();
    EXPECT_EQ(QImageReader(Seite(u"PictureM21.jpg"_s)).size(), QSize(10000, 1));
    EXPECT_EQ(QImageReader(Seite(u"PreviewM21.jpg"_s)).size(), QSize(HtmlExport::VorschauGrenze, 1));
    EXPECT_TRUE(Text(u"Index.html"_s).contains(u"<A href=\"PictureM21.jpg\"><IMG src=\"PreviewM21.jpg\" border=0></A>"_s));
    EXPECT_FALSE(FortschrittOffen());
}

} // namespace
