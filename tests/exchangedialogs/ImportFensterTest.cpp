// The four import windows as the user reaches them: File > Import of the
// model list opens the window, the source is read into the preview with its
// marks, OK writes the models and the list shows them; settings are kept.
#include "DialogPruefung.h"
#include "ModellListeFixture.h"

#include "core/MenuHandlers.h"
#include "db/Voreinstellungen.h"
#include "exchange/SpreadsheetFile.h"
#include "exchangedialogs/ImportDialogClipboard.h"
#include "exchangedialogs/ImportDialogDatei.h"
#include "exchangedialogs/ImportDialogExcel.h"
#include "exchangedialogs/ImportDialogXML.h"
#include "exchangedialogs/ImportFenster.h"
#include "exchangedialogs/VorschauModell.h"
#include "menus/HauptMenue.h"
#include "menus/MenuRouter.h"
#include "modellist/ModellListeDienste.h"
#include "modellist/Modelle.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

class ImportFensterTest : public ModellListeFixture
{
protected:
    void SetUp() override
    {
        ModellListeFixture::SetUp();
        router.SetzeAppHandler(&app);
        WidgetDienste::SetzeMenue(&router);
        // As the application binds File > Import.
        ModellListe::Dienste().Importiere = [](const QString &art) {
            ImportFenster::Zeige(art, [] {
                if (Modelle *m = Modelle::Offen())
                    m->Aktualisiere();
            }, Modelle::Offen());
        };
        f = Fenster();
    }
    // Maps the fields to source columns 1, 2, ... under the window key.
    void Zuordnung(const QString &key, const QList<int> &felder)
    {
        for (int i = 0; i < felder.size(); ++i)
            GlobaleDaten::VorEin->SetFensterWert(key, 10 + felder[i], QString::number(i + 1));
    }
    QString Datei(const QString &name, const QByteArray &inhalt)
    {
        QFile d(m_ordner.filePath(name));
        EXPECT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(inhalt);
        return d.fileName();
    }
    // Opens the window by the menu command and runs pruefe once it is the
    // modal window (reading its source may let timers run before that).
    template <typename Fenster> void UeberMenue(const QString &befehl, std::function<void(Fenster *)> pruefe)
    {
        bool gesehen = false;
        std::function<void()> versuch = [&] {
            auto *w = qobject_cast<Fenster *>(QApplication::activeModalWidget());
            if (!w || !w->isVisible()) {
                QTimer::singleShot(10, versuch);
                return;
            }
            gesehen = true;
            pruefe(w);
            if (w->isVisible())
                w->reject();
        };
        WennModal(versuch);
        f->activateWindow(); // in front again, as after a modal window closed
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        EXPECT_TRUE(router.Ausfuehren(befehl));
        EXPECT_TRUE(gesehen);
    }

    HauptMenue &menu = HauptMenue::Instanz();
    MenuHandlers app;
    MenuRouter router{menu};
    Modelle *f = nullptr;
};

TEST_F(ImportFensterTest, TextFileImportThroughTheMenu)
{
    Zuordnung(u"DateiImport"_s, {7, 17});
    dialoge.datei = Datei(u"liste.csv"_s, "BR 44;2\r\nBR 45;x\r\n\r\nBR 46;1\r\n");
    UeberMenue<ImportDialogDatei>(u"ImportierenDatei"_s, [&](ImportDialogDatei *w) {
        EXPECT_EQ(w->windowTitle(), u"Import from file"_s);
        EXPECT_FALSE(w->OK()->isEnabled());
        EXPECT_FALSE(w->AktualisierenKnopf()->isEnabled());
        w->DateiKnopf()->click();
        ASSERT_EQ(w->Vorschau()->rowCount(), 3); // the empty line gives no row
        EXPECT_EQ(w->Vorschau()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), u"Quantity"_s);
        EXPECT_TRUE(w->Vorschau()->data(w->Vorschau()->index(1, 1), Qt::FontRole).value<QFont>().bold());
        EXPECT_FALSE(w->OK()->isEnabled());
        // The separator changed: the preview is out of date until Update.
        w->ImportTrenn()->setCurrentIndex(1);
        EXPECT_TRUE(w->Hinweis()->isVisible());
        w->ImportTrenn()->setCurrentIndex(0);
        w->AktualisierenKnopf()->click();
        EXPECT_FALSE(w->Hinweis()->isVisible());
        PruefeKeinTextAbgeschnitten(w);
        SpeichereBildschirmfoto(w, u"ImportDialogDatei"_s);
        w->Hauptliste()->selectRow(1);
        w->Loeschen()->click();
        ASSERT_TRUE(w->OK()->isEnabled());
        w->OK()->click();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe in ('BR 44', 'BR 46')"_s), 2);
    EXPECT_EQ(Anzahl(u"select Anzahl from Modelle where Baureihe = 'BR 44'"_s), 2);
    EXPECT_GE(Zeile(f, DbTest::Zeilen(db(), u"select ID from Modelle where Baureihe = 'BR 44'"_s)
                           .value(0).value(0).toString()),
              0);
    QString wert;
    EXPECT_TRUE(GlobaleDaten::VorEin->GetFensterWert(u"DateiImport"_s, 17, wert));
    EXPECT_EQ(wert, u"1"_s);
}

TEST_F(ImportFensterTest, ClipboardImportKeepsItsSettingsOnCancel)
{
    Zuordnung(u"ClipboardImport"_s, {7, 11});
    QApplication::clipboard()->setText(u"BR 50\tAAA Hersteller\nBR 52\tNeu\n\nBR 99\tx"_s);
    UeberMenue<ImportDialogClipboard>(u"ImportierenClipboard"_s, [&](ImportDialogClipboard *w) {
        ASSERT_EQ(w->Vorschau()->rowCount(), 2);
        EXPECT_FALSE(w->OK()->isEnabled()); // "Neu" is no maker
        w->Ergaenzen()->setChecked(true);   // tested again: added
        EXPECT_TRUE(w->OK()->isEnabled());
        w->SetzeZuordnung(11, 0);
        w->reject();
    });
    EXPECT_EQ(Anzahl(u"select count(*) from Vorgabewerte where Art = 'Hersteller' and Wert = 'Neu'"_s), 1);
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe = 'BR 52'"_s), 0);
    EXPECT_TRUE(GlobaleDaten::VorEin->GetFensterWert(u"ClipboardImport"_s, 5, false));
    QString wert;
    GlobaleDaten::VorEin->GetFensterWert(u"ClipboardImport"_s, 21, wert);
    EXPECT_EQ(wert, u"0"_s);
}

TEST_F(ImportFensterTest, SpreadsheetImportConvertsNeutralCellForms)
{
    Zuordnung(u"ExcelImport"_s, {7, 39, 40});
    SpreadsheetFile blatt;
    blatt.setCell({1, 1}, u"BR 01"_s);
    blatt.setCell({1, 2}, u"1234.5"_s);
    blatt.setCell({1, 3}, u"2020-12-24"_s);
    blatt.setCell({3, 1}, u"BR 03"_s);
    QString fehler;
    dialoge.datei = m_ordner.filePath(u"blatt.xlsx"_s);
    ASSERT_TRUE(blatt.saveXlsx(dialoge.datei, &fehler)) << fehler.toStdString();
    UeberMenue<ImportDialogExcel>(u"ImportierenExcel"_s, [&](ImportDialogExcel *w) {
        ASSERT_EQ(w->Vorschau()->rowCount(), 2);
        EXPECT_EQ(w->Vorschau()->data(w->Vorschau()->index(0, 1), Qt::DisplayRole).toString(), u"1234.5"_s);
        EXPECT_EQ(w->Vorschau()->data(w->Vorschau()->index(0, 2), Qt::DisplayRole).toString(), u"24.12.2020"_s);
        ASSERT_TRUE(w->OK()->isEnabled());
        w->OK()->click();
    });
    EXPECT_EQ(Anzahl(u"select KaufPreis from Modelle where Baureihe = 'BR 01'"_s), 123450);
}

TEST_F(ImportFensterTest, XmlImportListsFaultsUntilTheFileIsMended)
{
    const auto xml = [](const char *anzahl) -> QByteArray {
        return QByteArray("<?xml version=\"1.0\"?><R><Liste><Zeile><Class>BR 78</Class><Quantity>") + anzahl
               + "</Quantity></Zeile></Liste></R>";
    };
    dialoge.datei = Datei(u"e.xml"_s, xml("zwei"));
    UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
        EXPECT_TRUE(w->Ueberschreiben()->isChecked()); // on by default
        w->WaehleDatei();
        ASSERT_EQ(w->Fehlerliste()->rowCount(), 1);
        EXPECT_EQ(w->Fehlerliste()->item(0, 0)->text(), u"1"_s);
        EXPECT_EQ(w->Fehlerliste()->item(0, 1)->text(), u"Quantity"_s);
        EXPECT_EQ(w->Fehlerliste()->item(0, 2)->text(), u"The value \"zwei\" ist not a number"_s);
        EXPECT_FALSE(w->OK()->isEnabled());
        PruefeKeinTextAbgeschnitten(w);
        SpeichereBildschirmfoto(w, u"ImportDialogXML"_s);
        Datei(u"e.xml"_s, xml("2"));
        w->AktualisierenKnopf()->click();
        EXPECT_EQ(w->Fehlerliste()->rowCount(), 0);
        ASSERT_TRUE(w->OK()->isEnabled());
        w->OK()->click();
    });
    EXPECT_EQ(Anzahl(u"select Anzahl from Modelle where Baureihe = 'BR 78'"_s), 2);
    // A file that is no XML: the message, and OK stays off.
    dialoge.datei = Datei(u"kaputt.xml"_s, "<R><Liste>");
    UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
        w->WaehleDatei();
        EXPECT_FALSE(w->OK()->isEnabled());
    });
    ASSERT_FALSE(dialoge.meldungen.isEmpty());
    EXPECT_TRUE(dialoge.meldungen.last().startsWith(u"The XML file cannot be read."_s));
}

} // namespace
