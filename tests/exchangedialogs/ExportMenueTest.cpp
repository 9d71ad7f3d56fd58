// The exports as the user reaches them: File > Export of the main window,
// the question about the selected rows, the save dialog, the offer to open
// a spreadsheet, and the message of an export that failed with its progress
// window closed.
#include "ExportMenueFixture.h"

#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "exchange/SpreadsheetFile.h"
#include "modellist/ModellListenModell.h"
#include "modellist/Modelle.h"
#include "widgets/LinkOeffner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/stat.h>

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

// The spreadsheet goes where the user saves it, with the headings in row 1
// and amounts and dates as values, and is then offered to the desktop's
// program; the text file is UTF-8.
TEST_F(ExportMenueTest, SpreadsheetIsSavedWhereChosenAndOfferedToOpen)
{
    JaDialoge ja;
    WidgetDienste::SetzeDialoge(&ja);
    QStringList geoeffnet;
    LinkOeffner::SetzeDateiOeffner([&](const QString &pfad) {
        geoeffnet.append(pfad);
        return true;
    });
    router.Ausfuehren(u"ExportierenExcel"_s); // cancelled: no file, no question
    ja.datei = m_ordner.filePath(u"Liste"_s); // the suffix is added
    Aktiviere();
    router.Ausfuehren(u"ExportierenExcel"_s);
    LinkOeffner::SetzeDateiOeffner({});
    WidgetDienste::SetzeDialoge(&dialoge);

    const QString pfad = m_ordner.filePath(u"Liste.xlsx"_s);
    EXPECT_EQ(geoeffnet, QStringList{pfad});
    ASSERT_EQ(ja.meldungen.size(), 1);
    EXPECT_TRUE(ja.meldungen.first().contains(pfad)) << ja.meldungen.first().toStdString();
    SpreadsheetFile blatt;
    QString fehler;
    ASSERT_TRUE(blatt.load(pfad, &fehler)) << fehler.toStdString();
    const int preis = int(f->TitelNamen().indexOf(u"Kaufpreis"_s)) + 1;
    const int datum = int(f->TitelNamen().indexOf(u"Kaufdatum"_s)) + 1;
    ASSERT_GT(preis, 0);
    ASSERT_GT(datum, 0);
    EXPECT_EQ(blatt.cell({1, preis}), f->ListenModell()->headerData(preis - 1, Qt::Horizontal).toString());
    const int m1 = Zeile(f, u"M1"_s) + 2;
    EXPECT_EQ(blatt.cell({m1, preis}), u"1250"_s);
    EXPECT_EQ(blatt.cell({m1, datum}), u"2005-02-01"_s);

    db().execute(u"update Modelle set Baureihe = ? where ID = ?"_s, {u"ВЛ80к"_s, u"M2"_s});
    db().commit();
    f->GesamtAktualisiere();
    dialoge.datei = m_ordner.filePath(u"Liste.txt"_s);
    Aktiviere();
    router.Ausfuehren(u"ExportierenDatei"_s);
    EXPECT_TRUE(Lies(dialoge.datei).contains(u"ВЛ80к"_s.toUtf8()));
}

// The spreadsheet gets the rights of the other exports' files (0644 under
// the usual umask), not those of its temporary file; and a Yes to "Open it
// now?" with no program for it says so and where the file is.
TEST_F(ExportMenueTest, SpreadsheetHasTheRightsOfTheOtherExportsAndSaysWhenNothingOpensIt)
{
    JaDialoge ja;
    WidgetDienste::SetzeDialoge(&ja);
    int versuche = 0;
    LinkOeffner::SetzeDateiOeffner([&](const QString &) {
        ++versuche;
        return false; // no program for .xlsx files on this desktop
    });
    const mode_t vorher = ::umask(027); // another umask than the fallback, so the real one is read
    ja.datei = m_ordner.filePath(u"Liste.txt"_s);
    router.Ausfuehren(u"ExportierenDatei"_s);
    ja.datei = m_ordner.filePath(u"Liste.xlsx"_s);
    Aktiviere();
    router.Ausfuehren(u"ExportierenExcel"_s);
    ::umask(vorher);
    LinkOeffner::SetzeDateiOeffner({});
    WidgetDienste::SetzeDialoge(&dialoge);

    const auto rechte = QFile::permissions(m_ordner.filePath(u"Liste.xlsx"_s));
    EXPECT_EQ(rechte, QFile::permissions(m_ordner.filePath(u"Liste.txt"_s)));
    EXPECT_TRUE(rechte.testFlag(QFileDevice::ReadGroup));
    EXPECT_FALSE(rechte.testFlag(QFileDevice::ReadOther));
    EXPECT_EQ(versuche, 1);
    ASSERT_EQ(ja.meldungen.size(), 2) << ja.meldungen.join(u" | "_s).toStdString();
    EXPECT_TRUE(ja.meldungen[1].contains(u"\"Liste.xlsx\""_s)) << ja.meldungen[1].toStdString();
    EXPECT_TRUE(ja.meldungen[1].contains(QDir::toNativeSeparators(m_ordner.path()))) << ja.meldungen[1].toStdString();
}

// A stand-in for xdg-open, first on the PATH while it lives: it notes its
// arguments and ends with the code once the test lets it (within 10 s).
class XdgOpenAttrappe
{
public:
    explicit XdgOpenAttrappe(int code) : m_pfadVorher(qgetenv("PATH"))
    {
        QFile skript(m_ordner.filePath(u"xdg-open"_s));
        if (!skript.open(QIODevice::WriteOnly)) {
            ADD_FAILURE() << "no stand-in for xdg-open";
            return;
        }
        skript.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + Aufruf().toUtf8() + "'\ni=0\n"
                     "while [ ! -e '" + m_ordner.filePath(u"los"_s).toUtf8()
                     + "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\nexit " + QByteArray::number(code)
                     + "\n");
        skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_ordner.path().toUtf8() + ':' + m_pfadVorher);
    }
    ~XdgOpenAttrappe() { qputenv("PATH", m_pfadVorher); }
    QString Aufruf() const { return m_ordner.filePath(u"aufruf"_s); }
    bool Beende() const { return QFile(m_ordner.filePath(u"los"_s)).open(QIODevice::WriteOnly); }

private:
    QTemporaryDir m_ordner;
    QByteArray m_pfadVorher;
};

// Whether a run of xdg-open is still there.
bool XdgOpenLaeuft()
{
    return !qApp->findChildren<QProcess *>().isEmpty();
}

// A Yes to "Open it now?" hands the file to xdg-open without holding the
// window: the command is back while xdg-open still runs, and however late
// its answer comes, "no program for this file" (3) or "the program set up
// for it failed" (4) is said with the file's name and folder; its success
// is not. The run is gone once xdg-open ends.
TEST_F(ExportMenueTest, XdgOpenNotOpeningTheSpreadsheetIsSaidEvenLate)
{
    const std::pair<int, QString> faelle[] = {
        {3, u"No program is set up to open \"%1\".\n\nThe file was saved in the folder \"%2\"."_s},
        {4, u"The program set up to open \"%1\" could not open it.\n\nThe file was saved in the folder \"%2\"."_s},
        {0, {}},
    };
    for (const auto &[code, meldung] : faelle) {
        SCOPED_TRACE(code);
        XdgOpenAttrappe xdgOpen(code);
        JaDialoge ja;
        WidgetDienste::SetzeDialoge(&ja);
        const QString name = u"Liste"_s + QString::number(code) + u".xlsx"_s;
        ja.datei = m_ordner.filePath(name);
        Aktiviere();
        router.Ausfuehren(u"ExportierenExcel"_s);
        EXPECT_EQ(ja.meldungen.size(), 1); // only the question while xdg-open runs

        ASSERT_TRUE(xdgOpen.Beende());
        QTRY_VERIFY_WITH_TIMEOUT(!XdgOpenLaeuft(), 8000);
        WidgetDienste::SetzeDialoge(&dialoge);
        EXPECT_EQ(Lies(xdgOpen.Aufruf()), ja.datei.toUtf8() + '\n');
        ASSERT_EQ(ja.meldungen.size(), meldung.isEmpty() ? 1 : 2) << ja.meldungen.join(u" | "_s).toStdString();
        if (!meldung.isEmpty()) {
            EXPECT_EQ(ja.meldungen[1], meldung.arg(name, QDir::toNativeSeparators(m_ordner.path())));
        }
    }
}

// Quitting while xdg-open still runs ends it with the application's other
// objects, without a message.
TEST_F(ExportMenueTest, QuittingWhileXdgOpenRunsEndsItQuietly)
{
    XdgOpenAttrappe xdgOpen(3);
    JaDialoge ja;
    WidgetDienste::SetzeDialoge(&ja);
    ja.datei = m_ordner.filePath(u"Liste.xlsx"_s);
    router.Ausfuehren(u"ExportierenExcel"_s);
    const auto prozesse = qApp->findChildren<QProcess *>();
    ASSERT_EQ(prozesse.size(), 1);
    QTRY_VERIFY(QFile::exists(xdgOpen.Aufruf()));
    delete prozesse.first()->parent(); // as the application does with its children
    QTest::qWait(50);
    WidgetDienste::SetzeDialoge(&dialoge);
    EXPECT_FALSE(XdgOpenLaeuft());
    EXPECT_EQ(ja.meldungen.size(), 1);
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
