// The four import windows as the user reaches them: File > Import of the
// model list opens the window, the source is read into the preview with its
// marks, OK writes the models and the list shows them; settings are kept.
#include "DialogPruefung.h"
#include "ModellListeFixture.h"

#include "core/MenuHandlers.h"
#include "db/Voreinstellungen.h"
#include "exchange/SpreadsheetFile.h"
#include "exchange/XmlVorpruefung.h"
#include "exchangedialogs/ExportDialoge.h"
#include "exchangedialogs/ImportDialogClipboard.h"
#include "exchangedialogs/ImportDialogDatei.h"
#include "exchangedialogs/ImportDialogExcel.h"
#include "exchangedialogs/ImportDialogXML.h"
#include "exchangedialogs/ImportFenster.h"
#include "exchangedialogs/ImportTabellenFenster.h"
#include "exchangedialogs/VorschauModell.h"
#include "menus/HauptMenue.h"
#include "menus/MenuRouter.h"
#include "modellist/ModellListeDienste.h"
#include "modellist/ModellListenModell.h"
#include "modellist/Modelle.h"
#include "widgets/Fortschritt.h"
#include "widgets/ListenModell.h"

#include "TestSupport.h"
#include "VollerOrdner.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QStringConverter>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QHeaderView>
#include <QSet>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

using namespace Qt::Literals::StringLiterals;

namespace {

class ImportFensterTest : public ModellListeFixture
{
protected:
    void SetUp() override
    {
        SetUpSammlung(Art());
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
    // The kind of collection the test runs on.
    virtual int Art() const { return DbKind::Local; }
    // Maps the fields to source columns 1, 2, ... under the window key.
    void Zuordnung(const QString &key, const QList<int> &felder)
    {
        for (int i = 0; i < felder.size(); ++i)
            GlobaleDaten::VorEin->SetFensterWert(key, 10 + felder[i], QString::number(i + 1));
    }
    // Saves the rows, empty cells left out, as the spreadsheet the file dialog gives.
    void Blatt(const QString &name, const QList<QStringList> &zeilen)
    {
        SpreadsheetFile blatt;
        for (int r = 0; r < int(zeilen.size()); ++r)
            for (int c = 0; c < int(zeilen[r].size()); ++c)
                if (!zeilen[r][c].isEmpty())
                    blatt.setCell({r + 1, c + 1}, zeilen[r][c]);
        QString fehler;
        dialoge.datei = m_ordner.filePath(name);
        ASSERT_TRUE(blatt.saveXlsx(dialoge.datei, &fehler)) << fehler.toStdString();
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

// What other programs write: quoted CSV, UTF-16 with its mark, control
// characters; a file of NUL bytes without a mark and a line of far too many
// fields are refused with a message that names the file.
TEST_F(ImportFensterTest, TextFileImportReadsCsvAndUnicodeAndRefusesWhatIsNoText)
{
    Zuordnung(u"DateiImport"_s, {7, 43});
    // The last line is of an older version, which never quoted.
    const QString text = u"\"ВЛ80к; \"\"Big\"\"\";\"zwei\r\nZeilen\"\r\nB\u0001R 2\u001b;x\r\n\"Blue\" car;y\r\n"_s;
    const QString csv = Datei(u"liste.csv"_s, text.toUtf8());
    const QString utf16 = Datei(u"unicode.txt"_s, "\xFF\xFE" + QByteArray(QStringEncoder(QStringConverter::Utf16LE)(text)));
    const QString ohneMarke = Datei(u"ohne-marke.txt"_s, QByteArray(QStringEncoder(QStringConverter::Utf16LE)(text)));
    const QString zuBreit = Datei(u"breit.csv"_s, "a;b\n" + QByteArray(5000, ';'));
    UeberMenue<ImportDialogDatei>(u"ImportierenDatei"_s, [&](ImportDialogDatei *w) {
        for (const QString &datei : {utf16, csv}) {
            dialoge.datei = datei;
            w->DateiKnopf()->click();
            ASSERT_EQ(w->Vorschau()->rowCount(), 3) << datei.toStdString();
            const auto zelle = [&](int r, int c) { return w->Vorschau()->data(w->Vorschau()->index(r, c), Qt::DisplayRole).toString(); };
            EXPECT_EQ(zelle(0, 0), u"ВЛ80к; \"Big\""_s);
            EXPECT_EQ(zelle(0, 1), u"zwei\r\nZeilen"_s);
            EXPECT_EQ(zelle(1, 0), u"BR 2"_s);
            EXPECT_EQ(zelle(2, 0), u"\"Blue\" car"_s);
        }
        for (const QString &datei : {ohneMarke, zuBreit}) {
            dialoge.meldungen.clear();
            dialoge.datei = datei;
            w->DateiKnopf()->click();
            EXPECT_EQ(w->Vorschau()->rowCount(), 0);
            EXPECT_FALSE(w->OK()->isEnabled());
            ASSERT_EQ(dialoge.meldungen.size(), 1) << datei.toStdString();
            EXPECT_TRUE(dialoge.meldungen.first().contains(datei)) << dialoge.meldungen.first().toStdString();
        }
        EXPECT_TRUE(dialoge.meldungen.first().contains(u"Line 2 has more than 500 fields."_s));
        dialoge.datei = csv;
        w->DateiKnopf()->click();
        ASSERT_TRUE(w->OK()->isEnabled());
        w->OK()->click();
    });
    EXPECT_EQ(DbTest::Zeilen(db(), u"select Textfeld from Modelle where Baureihe = ?"_s, {u"ВЛ80к; \"Big\""_s}),
              (QList<QVariantList>{{u"zwei\r\nZeilen"_s}}));
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe = 'BR 2'"_s), 1);
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe = '\"Blue\" car'"_s), 1);
}

// A preview split with the old separator cannot be imported, whatever
// control changes before Update; a screen reader reads "Please update" with
// the preview until then.
TEST_F(ImportFensterTest, OKStaysOffWhilePleaseUpdateShows)
{
    Zuordnung(u"DateiImport"_s, {7, 17});
    dialoge.datei = Datei(u"liste.csv"_s, "BR 44;2\nBR 45;3\nBR 46;1\n");
    UeberMenue<ImportDialogDatei>(u"ImportierenDatei"_s, [&](ImportDialogDatei *w) {
        const auto gelesen = [w] {
            return QAccessible::queryAccessibleInterface(w->Hauptliste())->text(QAccessible::Description);
        };
        w->DateiKnopf()->click();
        ASSERT_TRUE(w->OK()->isEnabled());
        EXPECT_EQ(gelesen(), QString());
        w->ImportTrenn()->setCurrentIndex(1);
        ASSERT_TRUE(w->Hinweis()->isVisible());
        EXPECT_EQ(gelesen(), u"Please update"_s);
        w->Ueberschreiben()->toggle();
        EXPECT_FALSE(w->OK()->isEnabled());
        w->Ergaenzen()->toggle();
        w->Hauptliste()->selectRow(2);
        w->Loeschen()->click();
        EXPECT_FALSE(w->OK()->isEnabled());
        EXPECT_TRUE(w->Hinweis()->isVisible());
        w->ImportTrenn()->setCurrentIndex(0);
        w->AktualisierenKnopf()->click();
        EXPECT_FALSE(w->Hinweis()->isVisible());
        EXPECT_EQ(gelesen(), QString());
        EXPECT_EQ(w->Vorschau()->rowCount(), 3);
        EXPECT_TRUE(w->OK()->isEnabled());
    });
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe like 'BR 4%'"_s), 0);
}

// File > Close and Ctrl+W close every import window as Cancel does, with
// its settings kept; while it is in front the commands that would work on
// the collection behind it are off.
TEST_F(ImportFensterTest, FileCloseAndCtrlWCloseEveryImportWindow)
{
    // In front, as the user sees it, with its rules applied.
    const auto pruefeMenue = [&](QDialog *w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        router.AktualisiereMenues();
        const auto aktiv = [&](const char *name) { return menu.Punkt(QString::fromLatin1(name))->isEnabled(); };
        EXPECT_TRUE(aktiv("AblageSchliessen"));
        EXPECT_TRUE(aktiv("AblageBeenden"));
        EXPECT_TRUE(aktiv("AppleAbout"));
        for (const char *name : {"ImportierenDatei", "ImportierenXML", "ExportierenDatei", "AblageDatenbank",
                                 "AblageDrucken", "EditLoeschen", "BearbeitenVoreinstellungen", "AuswertungHistorie"})
            EXPECT_FALSE(aktiv(name)) << name;
    };
    // Closes the window by the key or the menu item, and answers whether it closed.
    const auto schliesse = [&](QDialog *w, bool taste) {
        if (taste)
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_W, Qt::ControlModifier);
        else
            menu.Punkt(u"AblageSchliessen"_s)->trigger();
        return !w->isVisible();
    };
    const std::pair<QString, QString> tabellen[] = {{u"ImportierenDatei"_s, u"DateiImport"_s},
                                                    {u"ImportierenExcel"_s, u"ExcelImport"_s},
                                                    {u"ImportierenClipboard"_s, u"ClipboardImport"_s}};
    for (const bool taste : {true, false}) {
        for (const auto &[befehl, key] : tabellen) {
            UeberMenue<ImportTabellenFenster>(befehl, [&](ImportTabellenFenster *w) {
                pruefeMenue(w);
                w->Ueberschreiben()->setChecked(taste);
                EXPECT_TRUE(schliesse(w, taste)) << befehl.toStdString();
                EXPECT_EQ(w->result(), QDialog::Rejected);
            });
            EXPECT_EQ(GlobaleDaten::VorEin->GetFensterWert(key, 4, !taste), taste) << key.toStdString();
        }
        UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
            pruefeMenue(w);
            w->Ueberschreiben()->setChecked(!taste);
            EXPECT_TRUE(schliesse(w, taste));
        });
        EXPECT_EQ(GlobaleDaten::VorEin->GetFensterWert(u"XMLImport"_s, 2, taste), !taste);
    }
    // The model list in front again: its own rules.
    f->activateWindow();
    QApplication::setActiveWindow(f);
    router.AktualisiereMenues();
    EXPECT_TRUE(menu.Punkt(u"ImportierenDatei"_s)->isEnabled());
}

// The import windows on either kind of collection.
class ImportFensterArten : public ImportFensterTest, public ::testing::WithParamInterface<int>
{
protected:
    int Art() const override { return GetParam(); }
    void SetUp() override
    {
        MQ_KIND_VORAUSSETZUNG(GetParam());
        ImportFensterTest::SetUp();
        ASSERT_NE(m_db, nullptr);
    }
};

std::string ArtName(const ::testing::TestParamInfo<int> &info)
{
    return info.param == DbKind::PostgreSql ? "PostgreSql" : "Sqlite";
}

// The model list exported as a text file and as a spreadsheet by File >
// Export and imported back by File > Import with the mapping of its columns:
// every mapped field of every model reads as before, on either kind.
class ImportRundreise : public ImportFensterArten
{
protected:
    void SetUp() override
    {
        ImportFensterArten::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ModellListe::Dienste().Exportiere = [](const QString &art, QAbstractItemView *liste, bool alle) {
            ExportDialoge::Exportiere(art, liste, alle);
        };
        GlobaleDaten::VorEin->SetExportTrenn(0);
        GlobaleDaten::VorEin->SetTitelExportieren(false);
        // The list shows these fields, in catalogue order.
        QVariantList namen;
        QString platz;
        for (const auto &[schluessel, feld] : Felder) {
            namen.append(QString::fromUtf16(schluessel));
            platz += platz.isEmpty() ? u"?"_s : u", ?"_s;
        }
        db().execute(u"update ListenAusgabe set ModellListe = ?, InModellListe = ? where FeldDeutsch not in ("_s + platz
                         + u")"_s,
                     QVariantList{false, false} + namen);
        db().execute(u"update ListenAusgabe set ModellListe = ?, InModellListe = ? where FeldDeutsch in ("_s + platz + u")"_s,
                     QVariantList{true, true} + namen);
        // A count the program always stores.
        db().execute(u"update Modelle set Anzahl = ? where Anzahl is null"_s, {1});
        Fuege(u"Modelle"_s, {{u"ID"_s, u"M4"_s}, {u"Baureihe"_s, u"ВЛ80к; \"Big\" €"_s}, {u"Anzahl"_s, 0},
                             {u"Textfeld"_s, u"a\tb \U0001D11E, zwei\r\nZeilen"_s}, {u"KaufPreis"_s, 123456789},
                             {u"Laenge"_s, 0.5}, {u"ErstBaujahr"_s, 1835}, {u"Abnahme"_s, QDateTime(QDate(1850, 5, 1), QTime(0, 0))}});
        db().commit();
        f->GesamtAktualisiere();
    }
    // Every row of the list as the user sees it, in the order of its class.
    QStringList Liste()
    {
        f->GesamtAktualisiere();
        QStringList zeilen;
        for (int r = 0; r < f->GetListAnzahl(); ++r) {
            QStringList zellen;
            for (int c = 0; c < f->ListenModell()->columnCount(); ++c)
                zellen.append(f->ListenModell()->Text(r, c));
            zeilen.append(zellen.join(u'|'));
        }
        zeilen.sort();
        return zeilen;
    }
    // Maps each column of the list to its field under the window key.
    void ZuordnungDerListe(const QString &key)
    {
        const QStringList schluessel = f->TitelNamen();
        for (const auto &[name, feld] : Felder)
            GlobaleDaten::VorEin->SetFensterWert(key, 10 + feld, QString::number(schluessel.indexOf(QString::fromUtf16(name)) + 1));
    }
    // Exports the list by the menu command into the file, empties the
    // collection and answers what the list showed.
    QStringList ExportiereUndLeere(const QString &befehl, const QString &datei)
    {
        const QStringList vorher = Liste();
        dialoge.datei = datei;
        f->activateWindow(); // in front again, as after a modal window closed
        QApplication::setActiveWindow(f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        EXPECT_TRUE(router.Ausfuehren(befehl));
        EXPECT_TRUE(QFile::exists(datei));
        db().execute(u"delete from Modelle"_s);
        db().commit();
        return vorher;
    }

    // The fields of the list and their import fields: texts, a pick list,
    // counts, numbers, money, dates, years and a switch.
    static constexpr std::pair<const char16_t *, int> Felder[] = {
        {u"Baureihe", 7},  {u"Hersteller", 11}, {u"Anzahl", 17},   {u"Seriennummer", 18}, {u"Länge", 19},
        {u"Sound", 26},    {u"Kaufpreis", 39},  {u"Kaufdatum", 40}, {u"Text (Modell)", 43}, {u"Abnahme", 48},
        {u"Z-Stellung", 49}, {u"Erstes Baujahr", 56},
    };
};

TEST_P(ImportRundreise, TextFileAndSpreadsheetGiveTheListBack)
{
    ASSERT_EQ(f->TitelNamen().size(), int(std::size(Felder)));
    const QStringList liste = ExportiereUndLeere(u"ExportierenDatei"_s, m_ordner.filePath(u"Liste.txt"_s));
    ZuordnungDerListe(u"DateiImport"_s);
    UeberMenue<ImportDialogDatei>(u"ImportierenDatei"_s, [&](ImportDialogDatei *w) {
        w->DateiKnopf()->click();
        ASSERT_EQ(w->Vorschau()->rowCount(), 4);
        ASSERT_TRUE(w->OK()->isEnabled());
        w->OK()->click();
    });
    EXPECT_EQ(Liste(), liste);

    ExportiereUndLeere(u"ExportierenExcel"_s, m_ordner.filePath(u"Liste.xlsx"_s));
    ZuordnungDerListe(u"ExcelImport"_s);
    UeberMenue<ImportDialogExcel>(u"ImportierenExcel"_s, [&](ImportDialogExcel *w) {
        w->DateiKnopf()->click();
        ASSERT_EQ(w->Vorschau()->rowCount(), 5);
        // The headings in the first row are taken out, as a user does.
        w->Hauptliste()->selectRow(0);
        w->Loeschen()->click();
        ASSERT_TRUE(w->OK()->isEnabled());
        w->OK()->click();
    });
    EXPECT_EQ(Liste(), liste);
}

// A backup restored where dates show in another form: the file says the
// form it was written in, so every date of the model and of its blocks comes
// back as the same day; a file that says nothing is read in the display form.
TEST_P(ImportRundreise, XmlBackupKeepsItsDaysWhereDatesShowInAnotherForm)
{
    // One model with a row per block.
    for (const char16_t *sql : {u"delete from Modelle where ID <> 'M1'", u"delete from Historie where ID <> 'H1'",
                                u"delete from ErsatzTeile where ID <> 'E1'"})
        ASSERT_TRUE(db().execute(QString::fromUtf16(sql))) << db().errorMessage().toStdString();
    // Every date field, each with a day that could be a month: 0n/04/2020.
    const std::pair<const char16_t *, const char16_t *> felder[] = {
        {u"Modelle", u"KaufDatum"}, {u"Modelle", u"VerkaufsDatum"}, {u"Modelle", u"Abnahme"},
        {u"Modelle", u"ZStellung"}, {u"Modelle", u"Ausmusterung"},  {u"Modelle", u"Verschrottung"},
        {u"Historie", u"Datum"},    {u"Lebenslauf", u"VonDatum"},   {u"Lebenslauf", u"BisDatum"},
    };
    QStringList geschrieben, alsMonat; // the days, and the days with day and month swapped
    for (const auto &[tabelle, spalte] : felder) {
        const QDate tag(2020, 4, int(geschrieben.size()) + 1);
        geschrieben.append(tag.toString(Qt::ISODate));
        alsMonat.append(QDate(2020, tag.day(), 4).toString(Qt::ISODate));
        ASSERT_TRUE(db().execute(u"update %1 set %2 = ?"_s.arg(QString::fromUtf16(tabelle), QString::fromUtf16(spalte)),
                                 {QDateTime(tag, QTime(0, 0))}));
    }
    db().commit();
    // The dates of the model of that class and of its blocks, in the order above.
    const auto gelesen = [&] {
        const QString id = DbTest::Zeilen(db(), u"select ID from Modelle where Baureihe = 'BR 01'"_s).value(0).value(0).toString();
        QStringList tage;
        for (const auto &[tabelle, spalte] : felder) {
            const QString t = QString::fromUtf16(tabelle), s = QString::fromUtf16(spalte);
            auto zeile = db().select(u"select %1 from %2 where %3 = ?"_s.arg(s, t, t == u"Modelle"_s ? u"ID"_s : u"ModellID"_s), {id});
            tage.append(zeile && !zeile->eof() ? zeile->date(s).date().toString(Qt::ISODate) : QString());
        }
        return tage;
    };
    const auto importiere = [&](const QString &datei) {
        db().execute(u"delete from Modelle"_s);
        db().commit();
        dialoge.datei = datei;
        UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
            w->WaehleDatei();
            EXPECT_EQ(w->Fehlerliste()->rowCount(), 0);
            ASSERT_TRUE(w->OK()->isEnabled());
            w->OK()->click();
        });
    };

    formate.datumFormat = 1; // day/month/year
    const QString sicherung = m_ordner.filePath(u"Sicherung.xml"_s);
    ExportiereUndLeere(u"ExportierenXML"_s, sicherung);
    QFile datei(sicherung);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray xml = datei.readAll();
    EXPECT_TRUE(xml.contains("<Mac-Quil Datumsform=\"dd/mm/yyyy\">")) << xml.left(100).toStdString();
    ASSERT_TRUE(xml.contains("03/04/2020")); // the form the list showed

    formate.datumFormat = 2; // month/day/year
    importiere(sicherung);
    EXPECT_EQ(gelesen(), geschrieben);

    // Without the form, as files of earlier versions: read as the list shows dates.
    importiere(Datei(u"ohne.xml"_s, QByteArray(xml).replace(" Datumsform=\"dd/mm/yyyy\"", "")));
    EXPECT_EQ(gelesen(), alsMonat);
}

INSTANTIATE_TEST_SUITE_P(Arten, ImportRundreise, ::testing::Values(DbKind::Local, DbKind::PostgreSql), ArtName);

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
    Blatt(u"blatt.xlsx"_s, {{u"BR 01"_s, u"1234.5"_s, u"2020-12-24"_s}, {}, {u"BR 03"_s}});
    UeberMenue<ImportDialogExcel>(u"ImportierenExcel"_s, [&](ImportDialogExcel *w) {
        // The file control of the text-file window: nothing is read before a file is chosen.
        ASSERT_NE(w->DateiKnopf(), nullptr);
        EXPECT_EQ(w->DateiKnopf()->text(), u"..."_s);
        EXPECT_EQ(w->Vorschau()->rowCount(), 0);
        EXPECT_FALSE(w->AktualisierenKnopf()->isEnabled());
        w->DateiKnopf()->click();
        EXPECT_EQ(w->DateiKnopf()->text(), u"blatt.xlsx"_s);
        EXPECT_TRUE(w->AktualisierenKnopf()->isEnabled());
        PruefeKeinTextAbgeschnitten(w);
        ASSERT_EQ(w->Vorschau()->rowCount(), 2);
        EXPECT_EQ(w->Vorschau()->data(w->Vorschau()->index(0, 1), Qt::DisplayRole).toString(), u"1234.5"_s);
        EXPECT_EQ(w->Vorschau()->data(w->Vorschau()->index(0, 2), Qt::DisplayRole).toString(), u"24.12.2020"_s);
        // Another file replaces the preview.
        Blatt(u"anderes.xlsx"_s, {{u"BR 05"_s, u"99"_s}});
        w->DateiKnopf()->click();
        EXPECT_EQ(w->DateiKnopf()->text(), u"anderes.xlsx"_s);
        ASSERT_EQ(w->Vorschau()->rowCount(), 1);
        EXPECT_EQ(w->Vorschau()->data(w->Vorschau()->index(0, 0), Qt::DisplayRole).toString(), u"BR 05"_s);
        dialoge.datei = m_ordner.filePath(u"blatt.xlsx"_s);
        w->DateiKnopf()->click();
        ASSERT_TRUE(w->OK()->isEnabled());
        w->OK()->click();
    });
    EXPECT_EQ(Anzahl(u"select KaufPreis from Modelle where Baureihe = 'BR 01'"_s), 123450);
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe = 'BR 05'"_s), 0);
}

// The mapping changed after the preview filled: the preview is out of date
// and OK waits for Update, which reads the newly chosen column.
TEST_F(ImportFensterTest, AChangedMappingMarksThePreviewOutOfDate)
{
    Zuordnung(u"ExcelImport"_s, {7, 8});
    Blatt(u"blatt.xlsx"_s, {{u"BR 41"_s, u"01 001"_s, u"01 002"_s}});
    UeberMenue<ImportDialogExcel>(u"ImportierenExcel"_s, [&](ImportDialogExcel *w) {
        w->DateiKnopf()->click();
        const auto nummer = [&] { return w->Vorschau()->index(0, 1).data().toString(); };
        ASSERT_EQ(nummer(), u"01 001"_s);
        ASSERT_TRUE(w->OK()->isEnabled());
        // Number (field 8) to Column 3 by the pop-up of its cell, as the user chooses.
        QTableView *spalten = w->SpaltenListe();
        const QModelIndex zelle = spalten->model()->index(7, 1);
        spalten->scrollTo(zelle);
        QTimer::singleShot(0, [] {
            auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menue, nullptr);
            for (QAction *a : menue->actions())
                if (a->text() == u"Column 3"_s)
                    menue->setActiveAction(a);
            QTest::keyClick(menue, Qt::Key_Return);
        });
        QTest::mouseClick(spalten->viewport(), Qt::LeftButton, {}, spalten->visualRect(zelle).center());
        ASSERT_EQ(w->Zuordnung(8), 3);
        EXPECT_TRUE(w->Hinweis()->isVisible());
        EXPECT_FALSE(w->OK()->isEnabled());
        w->AktualisierenKnopf()->click();
        EXPECT_FALSE(w->Hinweis()->isVisible());
        EXPECT_EQ(nummer(), u"01 002"_s);
        ASSERT_TRUE(w->OK()->isEnabled());
        w->OK()->click();
    });
    EXPECT_EQ(DbTest::Zeilen(db(), u"select BetriebsNr from Modelle where Baureihe = 'BR 41'"_s),
              (QList<QVariantList>{{u"01 002"_s}}));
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
        EXPECT_EQ(w->Fehlerliste()->Zeile(0).zellen,
                  QStringList({u"1"_s, u"Quantity"_s, u"The value \"zwei\" ist not a number"_s}));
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

// An XML file whose list holds the model element that many times.
QByteArray XmlListe(const QByteArray &modell, int anzahl)
{
    return "<?xml version=\"1.0\"?><R><Liste>" + modell.repeated(anzahl) + "</Liste></R>";
}

// Hostile files are answered at once with the rule they break, before the
// reader spends time on them; nothing of them is imported.
TEST_F(ImportFensterTest, XmlImportRefusesHostileFilesByTheirRuleAndLine)
{
    QByteArray attribute = "<?xml version=\"1.0\"?>\n<R><Liste><Zeile";
    for (int i = 0; i < 5000; ++i)
        attribute += " a" + QByteArray::number(i) + "=\"1\"";
    attribute += "><Class>X</Class></Zeile></Liste></R>";
    const std::pair<QByteArray, QString> faelle[] = {
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE R SYSTEM \"r.dtd\">\n"
         "<R><Liste><Zeile><Class>X&a;Y</Class></Zeile></Liste></R>",
         u"It declares a document type (line 2)."_s},
        {attribute, u"It has more than 64 attributes on one element (line 2)."_s},
        {"<R><Liste>" + QByteArray("<a/>").repeated(50000) + "</Liste></R>",
         u"It holds more elements than a file of its size can honestly hold (line 1)."_s},
        {"<R><Liste><Zeile><Class>X Gr\xFCn</Class></Zeile></Liste></R>", u"It is not valid UTF-8 (line 1)."_s},
        {"<R><Liste><Zeile>" + QByteArray("<a>").repeated(62) + QByteArray("</a>").repeated(62)
             + "<Class>X</Class></Zeile></Liste></R>",
         u"It nests deeper than 64 levels (line 1)."_s},
        // The pre-pass counts the tags and attributes the reader would decode.
        {"<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n+ADw-R+AD4-+ADw-Liste+AD4-+ADw-Zeile"
             + QByteArray(" a+AD0AIg-1+ACI-").repeated(1000) + "+AD4-+ADw-/Zeile+AD4-+ADw-/Liste+AD4-+ADw-/R+AD4-",
         u"It has more than 64 attributes on one element (line 2)."_s},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-12\"?>\n<R><Liste><Zeile><Class>X</Class></Zeile></Liste></R>",
         u"It declares the encoding ISO-8859-12, which the import does not read (line 1)."_s},
        {"<?xml version=\"1.0\" encoding=\"ascii\"?>\n"
         "<R><Liste><Zeile><Class>X Gr\xC3\xBCn</Class></Zeile></Liste></R>",
         u"It is not valid US-ASCII (line 2)."_s},
        // One model holds what a whole file of its size may.
        {"<?xml version=\"1.0\"?>\r<R><Liste>\r<Zeile>"
             + QByteArray("<a>x</a>").repeated(XmlVorpruefung::MaxModellElemente) + "<Class>X</Class></Zeile></Liste></R>",
         u"It holds a model with more elements than an honest model has (line 3)."_s},
        {"<R>\r<Liste>\r<Zeile><Class>X Gr\xFCn</Class></Zeile></Liste></R>", u"It is not valid UTF-8 (line 3)."_s},
    };
    for (const auto &[inhalt, regel] : faelle) {
        dialoge.datei = Datei(u"fremd.xml"_s, inhalt);
        UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
            const qsizetype vorher = dialoge.meldungen.size();
            w->WaehleDatei();
            ASSERT_EQ(dialoge.meldungen.size(), vorher + 1) << regel.toStdString();
            EXPECT_EQ(dialoge.meldungen.last(), u"The XML file cannot be read.\r\r"_s + regel);
            EXPECT_FALSE(w->OK()->isEnabled());
            EXPECT_EQ(w->Fehlerliste()->rowCount(), 0);
        });
    }
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe like 'X%'"_s), 0);
}

// Where the copies of files being imported live.
QString KopienOrdner()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/import"_s;
}

// The open progress window, or none.
Fortschritt *OffenerFortschritt()
{
    for (QWidget *fenster : QApplication::topLevelWidgets())
        if (auto *fortschritt = qobject_cast<Fortschritt *>(fenster); fortschritt && fortschritt->isVisible())
            return fortschritt;
    return nullptr;
}

// Runs lauf and clicks Cancel in the progress window as soon as it shows;
// answers the window's hint and the button's text then.
std::pair<QString, QString> MitAbbruch(const std::function<void()> &lauf)
{
    QString hinweis, knopfText;
    QTimer abbrechen;
    QObject::connect(&abbrechen, &QTimer::timeout, [&] {
        Fortschritt *fortschritt = OffenerFortschritt();
        auto *knopf = fortschritt ? fortschritt->findChild<QPushButton *>(u"Abbrechen"_s) : nullptr;
        if (knopf && knopf->isVisible()) {
            hinweis = fortschritt->Hinweis();
            knopfText = knopf->text();
            PruefeKeinTextAbgeschnitten(fortschritt);
            abbrechen.stop();
            QTest::mouseClick(knopf, Qt::LeftButton);
        }
    });
    abbrechen.start(0);
    lauf();
    return {hinweis, knopfText};
}

// Reading a chosen file shows the progress window with Cancel; Cancel leaves
// no copy and no message, and the window as before the file was chosen.
TEST_F(ImportFensterTest, CancelWhileAnXmlFileIsReadLeavesTheWindowAsBeforeTheChoice)
{
    dialoge.datei = Datei(u"lang.xml"_s, XmlListe("<Zeile><Class>BR 78</Class></Zeile>", 200));
    UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
        const qsizetype meldungen = dialoge.meldungen.size();
        const auto [hinweis, knopfText] = MitAbbruch([w] { w->WaehleDatei(); });
        EXPECT_EQ(hinweis, u"Reading the file..."_s);
        EXPECT_EQ(knopfText, u"Cancel"_s);
        EXPECT_EQ(dialoge.meldungen.size(), meldungen) << "no message for a cancel";
        EXPECT_EQ(w->Fehlerliste()->rowCount(), 0);
        EXPECT_FALSE(w->OK()->isEnabled());
        EXPECT_FALSE(w->AktualisierenKnopf()->isEnabled()) << "no file to read again";
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(QDir(KopienOrdner()).entryList(QDir::Files), QStringList());
    });
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe = 'BR 78'"_s), 0);
}

// The message names the folder the copy could not be made in.
TEST_F(ImportFensterTest, AnXmlFileThatCannotBeCopiedNamesTheFolder)
{
    const TestSupport::EigenerCache cache;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(KopienOrdner()).path()));
    QFile imWeg(KopienOrdner()); // a file where the folder belongs
    ASSERT_TRUE(imWeg.open(QIODevice::WriteOnly));
    imWeg.close();
    dialoge.datei = Datei(u"e.xml"_s, XmlListe("<Zeile><Class>BR 78</Class></Zeile>", 1));
    const qsizetype meldungen = dialoge.meldungen.size();
    UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
        w->WaehleDatei();
        EXPECT_FALSE(w->OK()->isEnabled());
    });
    ASSERT_EQ(dialoge.meldungen.size(), meldungen + 1);
    EXPECT_EQ(dialoge.meldungen.last(), u"The file cannot be copied into the folder "_s + KopienOrdner() + u".\r\r"_s
                                            + QString::fromLocal8Bit(std::make_error_code(std::errc::not_a_directory).message()));
}

// A folder of copies found already made is taken only as the user's own and
// closed to everybody else; another user's is refused by its name.
TEST_F(ImportFensterTest, TheFolderOfTheCopiesIsTheUsersAlone)
{
    const TestSupport::EigenerCache cache;
    const QByteArray ordner = QFile::encodeName(KopienOrdner());
    ASSERT_TRUE(QDir().mkpath(KopienOrdner()));
    ASSERT_EQ(chmod(ordner.constData(), 0777), 0);
    dialoge.datei = Datei(u"e.xml"_s, XmlListe("<Zeile><Class>BR 78</Class></Zeile>", 1));
    const auto modus = [&] {
        struct stat st {};
        return stat(ordner.constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
        w->WaehleDatei();
        EXPECT_TRUE(w->OK()->isEnabled());
        EXPECT_EQ(modus(), 0700u) << "while the copy is there";
    });
    EXPECT_EQ(modus(), 0700u);
    if (geteuid() != 0)
        return; // only the administrator gives a folder away
    ASSERT_EQ(chown(ordner.constData(), 65534, 65534), 0);
    const qsizetype meldungen = dialoge.meldungen.size();
    UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
        w->WaehleDatei();
        EXPECT_FALSE(w->OK()->isEnabled());
    });
    ASSERT_EQ(dialoge.meldungen.size(), meldungen + 1);
    EXPECT_EQ(dialoge.meldungen.last(), u"The file cannot be copied into the folder "_s + KopienOrdner()
                                            + u".\r\rIt belongs to another user."_s);
    EXPECT_EQ(QDir(KopienOrdner()).entryList(QDir::Files), QStringList());
}

// A drive that fills while the copy is written: the message says so and
// names the folder, and nothing of the copy is left.
TEST_F(ImportFensterTest, AFullFolderOfCopiesIsSaidAsSuch)
{
    const TestSupport::EigenerCache cache;
    ASSERT_TRUE(QDir().mkpath(KopienOrdner()));
    dialoge.datei = Datei(u"e.xml"_s, XmlListe("<Zeile><Class>BR 78</Class></Zeile>", 300));
    const qsizetype meldungen = dialoge.meldungen.size();
    {
        const VollerOrdner voll(KopienOrdner(), 1024); // the lock, and part of the copy
        UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
            w->WaehleDatei();
            EXPECT_FALSE(w->OK()->isEnabled());
        });
    }
    ASSERT_EQ(dialoge.meldungen.size(), meldungen + 1);
    EXPECT_EQ(dialoge.meldungen.last(),
              u"The file cannot be copied: the folder "_s + KopienOrdner() + u" has no space left."_s);
    EXPECT_EQ(QDir(KopienOrdner()).entryList(QDir::Files), QStringList());
}

TEST_F(ImportFensterTest, TheXmlErrorListKeepsItsFirstThousandRowsAndCountsTheRest)
{
    dialoge.datei = Datei(u"viele.xml"_s, XmlListe("<Zeile><Quantity>x</Quantity></Zeile>", 1003));
    UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
        w->WaehleDatei();
        ASSERT_EQ(w->Fehlerliste()->rowCount(), 1001);
        EXPECT_EQ(w->Fehlerliste()->Zeile(999).zellen.first(), u"1000"_s);
        EXPECT_EQ(w->Fehlerliste()->Zeile(1000).zellen, QStringList({QString(), QString(), u"3 more faults"_s}));
        EXPECT_FALSE(w->OK()->isEnabled());
    });
}

// The bar of reading a file steps by the MB of the file chosen, also when
// its copy is larger (a Windows-1252 file transcoded): it fills only once
// the copy is read through, so Cancel clicked as it fills finds the file read.
TEST_F(ImportFensterTest, TheReadingBarFillsOnlyOnceTheCopyIsReadThrough)
{
    // Over a MB of characters that take three bytes each in the copy.
    dialoge.datei = Datei(u"cp1252.xml"_s, "<?xml version=\"1.0\" encoding=\"Windows-1252\"?><R><Liste><Zeile>"
                                           "<Class>BR 78</Class><x>" + QByteArray(1100 * 1024, '\x80')
                                               + "</x></Zeile></Liste></R>");
    UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
        int voll = -1; // the bar's maximum when it filled
        QTimer beobachter;
        QObject::connect(&beobachter, &QTimer::timeout, [&] {
            Fortschritt *fortschritt = OffenerFortschritt();
            if (!fortschritt || fortschritt->Hinweis() != u"Reading the file..."_s)
                return;
            beobachter.stop();
            auto *balken = fortschritt->findChild<QProgressBar *>(u"FortschrittBalken"_s);
            auto *knopf = fortschritt->findChild<QPushButton *>(u"Abbrechen"_s);
            QObject::connect(balken, &QProgressBar::valueChanged, fortschritt, [&voll, balken, knopf](int wert) {
                if (wert < balken->maximum() || voll >= 0)
                    return;
                voll = balken->maximum();
                QTest::mouseClick(knopf, Qt::LeftButton);
            });
        });
        beobachter.start(0);
        w->WaehleDatei();
        beobachter.stop();
        EXPECT_EQ(voll, 4) << "two MB of the file, copied and read";
        EXPECT_TRUE(w->OK()->isEnabled()) << "read through when the bar filled";
        EXPECT_EQ(w->DateiKnopf()->text(), dialoge.datei);
    });
}

// A model of many elements, each with as many attributes as the import
// takes: reading, testing and importing it let the windows answer inside
// it, not only after it, so no pause comes near the time a pass over it
// takes (a fifth of the four passes' time at the most).
TEST_F(ImportFensterTest, AModelOfManyAttributesLetsTheWindowsAnswer)
{
    QByteArray element = "<a";
    for (int i = 0; i < XmlVorpruefung::MaxAttribute; ++i)
        element += " a" + QByteArray::number(i) + "=\"1\"";
    element += "/>";
    dialoge.datei = Datei(u"attribute.xml"_s, XmlListe("<Zeile><Class>BR 78</Class>" + element.repeated(6000) + "</Zeile>", 1));
    UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
        QElapsedTimer uhr;
        qint64 letzte = 0, pause = 0;
        const auto runde = [&] {
            pause = std::max(pause, uhr.elapsed() - letzte);
            letzte = uhr.elapsed();
        };
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, runde);
        uhr.start();
        takt.start(0);
        w->WaehleDatei();
        ASSERT_TRUE(w->OK()->isEnabled());
        w->OK()->click();
        runde();
        EXPECT_LT(pause * 5, uhr.elapsed()) << "the longest pause " << pause << " ms of " << uhr.elapsed() << " ms";
    });
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe = 'BR 78'"_s), 1);
}

// What the test pass judged is imported, even when another file took the
// copy's name in the folder while the user read the result.
TEST_P(ImportFensterArten, TheImportReadsTheCopyTheTestPassJudged)
{
    const TestSupport::EigenerCache cache;
    dialoge.datei = Datei(u"e.xml"_s, XmlListe("<Zeile><Class>BR 78</Class></Zeile>", 1));
    UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
        w->WaehleDatei();
        ASSERT_TRUE(w->OK()->isEnabled());
        const QDir ordner(KopienOrdner());
        const QStringList kopien = ordner.entryList({u"*.xml"_s}, QDir::Files);
        ASSERT_EQ(kopien.size(), 1);
        QFile ersatz(ordner.filePath(u"ersatz"_s));
        ASSERT_TRUE(ersatz.open(QIODevice::WriteOnly));
        ersatz.write(XmlListe("<Zeile><Class>BR 99</Class></Zeile>", 2));
        ersatz.close();
        ASSERT_EQ(std::rename(QFile::encodeName(ersatz.fileName()).constData(),
                              QFile::encodeName(ordner.filePath(kopien.first())).constData()), 0);
        w->OK()->click();
    });
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe = 'BR 78'"_s), 1);
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe = 'BR 99'"_s), 0);
}

// Cancel while a second file is read leaves the window with the file chosen
// and tested before, ready to import it.
TEST_P(ImportFensterArten, CancelWhileASecondFileIsReadKeepsTheFileTestedBefore)
{
    const QString erste = Datei(u"erste.xml"_s, XmlListe("<Zeile><Class>BR 78</Class></Zeile>", 1));
    const QString zweite = Datei(u"zweite.xml"_s, XmlListe("<Zeile><Class>BR 99</Class></Zeile>", 200));
    UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
        dialoge.datei = erste;
        w->WaehleDatei();
        ASSERT_TRUE(w->OK()->isEnabled());
        dialoge.datei = zweite;
        EXPECT_EQ(MitAbbruch([w] { w->WaehleDatei(); }).first, u"Reading the file..."_s);
        EXPECT_EQ(w->DateiKnopf()->text(), erste);
        EXPECT_TRUE(w->AktualisierenKnopf()->isEnabled());
        ASSERT_TRUE(w->OK()->isEnabled());
        w->OK()->click();
    });
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe = 'BR 78'"_s), 1);
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe = 'BR 99'"_s), 0);
}

INSTANTIATE_TEST_SUITE_P(Arten, ImportFensterArten, ::testing::Values(DbKind::Local, DbKind::PostgreSql), ArtName);

// The row of a list whose first cell begins with the text, -1 for none.
int ErsteZeileMit(const QAbstractItemModel *m, const QString &anfang)
{
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString().startsWith(anfang, Qt::CaseInsensitive))
            return r;
    return -1;
}

QColor Hintergrund(const QAbstractItemModel *m, int zeile, int spalte)
{
    return m->index(zeile, spalte).data(Qt::BackgroundRole).value<QColor>();
}

TEST_F(ImportFensterTest, ACharacterTypedIntoTheListsScrollsToItsRowAndLeavesTheSelection)
{
    Zuordnung(u"DateiImport"_s, {7, 17});
    QByteArray zeilen;
    for (int i = 0; i < 40; ++i)
        zeilen += (i == 20 ? "Zug " : "BR ") + QByteArray::number(i) + ";1\n";
    dialoge.datei = Datei(u"viele.txt"_s, zeilen);
    UeberMenue<ImportDialogDatei>(u"ImportierenDatei"_s, [&](ImportDialogDatei *w) {
        QTableView *spalten = w->SpaltenListe();
        const int vendor = ErsteZeileMit(spalten->model(), u"V"_s);
        ASSERT_GT(vendor, 20);
        spalten->setFocus();
        QTest::keyClick(spalten, Qt::Key_V);
        EXPECT_EQ(spalten->rowAt(0), vendor);
        QTest::keyClick(spalten, Qt::Key_Down);
        EXPECT_FALSE(spalten->selectionModel()->hasSelection());

        w->DateiKnopf()->click();
        QTableView *vorschau = w->Hauptliste();
        ASSERT_EQ(vorschau->model()->rowCount(), 40);
        vorschau->selectRow(2);
        vorschau->setFocus();
        QTest::keyClick(vorschau, Qt::Key_Z);
        EXPECT_EQ(vorschau->rowAt(0), 20);
        QTest::keyClicks(vorschau, u"q"_s); // no row: nothing moves
        QTest::keyClick(vorschau, Qt::Key_Down);
        EXPECT_EQ(vorschau->rowAt(0), 20);
        const auto gewaehlt = vorschau->selectionModel()->selectedRows();
        ASSERT_EQ(gewaehlt.size(), 1);
        EXPECT_EQ(gewaehlt.first().row(), 2);
    });
}

TEST_F(ImportFensterTest, TheListsTakeTheListFontAndTheAlternatingRowsOfThePreferences)
{
    GlobaleDaten::VorEin->SpeichereFeld(u"ListSchriftGroesseBildschirm"_s, u"17"_s);
    Zuordnung(u"DateiImport"_s, {7, 17});
    dialoge.datei = Datei(u"liste.txt"_s, "BR 44;2\nBR 45;x\nBR 46;1\n");
    const QColor farbe = einstellungen.GetListFarbe();
    UeberMenue<ImportDialogDatei>(u"ImportierenDatei"_s, [&](ImportDialogDatei *w) {
        EXPECT_EQ(w->SpaltenListe()->font().pixelSize(), 17);
        w->DateiKnopf()->click();
        QTableView *vorschau = w->Hauptliste();
        EXPECT_EQ(vorschau->font().pixelSize(), 17);
        EXPECT_EQ(vorschau->verticalHeader()->defaultSectionSize(), QFontMetrics(vorschau->font()).height() + 4);
        // The setting changed while the window is open: Update takes it.
        GlobaleDaten::VorEin->SpeichereFeld(u"ListSchriftGroesseBildschirm"_s, u"15"_s);
        w->AktualisierenKnopf()->click();
        EXPECT_EQ(vorschau->font().pixelSize(), 15);
        // Even rows on the list colour; a refused cell stays light red.
        EXPECT_EQ(Hintergrund(w->Vorschau(), 0, 0), farbe);
        EXPECT_FALSE(w->Vorschau()->index(1, 0).data(Qt::BackgroundRole).isValid());
        EXPECT_EQ(Hintergrund(w->Vorschau(), 1, 1), QColor(255, 220, 200));
        EXPECT_EQ(Hintergrund(w->Vorschau(), 2, 1), farbe);
        EXPECT_EQ(Hintergrund(w->Spalten(), 0, 1), farbe);
        EXPECT_FALSE(w->Spalten()->index(1, 0).data(Qt::BackgroundRole).isValid());
    });
    // Switched off in the preferences: no row has a colour of its own.
    einstellungen.Schreibe(u"ListHintergrund"_s, 1, u"0"_s);
    UeberMenue<ImportDialogDatei>(u"ImportierenDatei"_s, [&](ImportDialogDatei *w) {
        w->DateiKnopf()->click();
        EXPECT_FALSE(w->Vorschau()->index(0, 0).data(Qt::BackgroundRole).isValid());
        EXPECT_FALSE(w->Spalten()->index(0, 0).data(Qt::BackgroundRole).isValid());
    });
}

TEST_F(ImportFensterTest, TheColumnCellOfTheMappingIsDrawnAsAPopUpField)
{
    UeberMenue<ImportDialogClipboard>(u"ImportierenClipboard"_s, [&](ImportDialogClipboard *w) {
        QTableView *spalten = w->SpaltenListe();
        // An unmapped field: the cell holds no text, yet shows the field's frame and arrow.
        const QRect ort = spalten->visualRect(spalten->model()->index(1, 1));
        const QImage bild = spalten->viewport()->grab(ort).toImage();
        // Where the style puts a pop-up field's arrow and its text in a field of the cell's size.
        QStyleOptionComboBox feld;
        feld.initFrom(spalten);
        feld.rect = QRect(QPoint(0, 0), ort.size()).adjusted(1, 1, -1, -1);
        feld.frame = true;
        const auto teil = [&](QStyle::SubControl sc) {
            return spalten->style()->subControlRect(QStyle::CC_ComboBox, &feld, sc, spalten) & bild.rect();
        };
        // Per row of the part, the pixels that stand out from its most common colour (inside the frame).
        const auto tinte = [&](const QRect &teil) {
            const QRect innen = teil.adjusted(0, 3, 0, -3) & feld.rect.adjusted(3, 3, -3, -3);
            QHash<int, int> grau;
            for (int y = innen.top(); y <= innen.bottom(); ++y)
                for (int x = innen.left(); x <= innen.right(); ++x)
                    ++grau[qGray(bild.pixel(x, y))];
            int grund = 0;
            for (auto g = grau.cbegin(); g != grau.cend(); ++g)
                if (g.value() > grau.value(grund))
                    grund = g.key();
            QList<int> zeilen;
            for (int y = innen.top(); y <= innen.bottom(); ++y) {
                int n = 0;
                for (int x = innen.left(); x <= innen.right(); ++x)
                    n += std::abs(qGray(bild.pixel(x, y)) - grund) > 60;
                if (n > 0)
                    zeilen.append(n);
            }
            return zeilen;
        };
        // The arrow: a few rows of ink that narrow downwards, as a triangle pointing down does.
        const QList<int> pfeil = tinte(teil(QStyle::SC_ComboBoxArrow));
        ASSERT_GE(pfeil.size(), 3) << "no arrow in the cell";
        EXPECT_GE(pfeil.first(), pfeil.last() + 2);
        for (qsizetype i = 1; i < pfeil.size(); ++i)
            EXPECT_LE(pfeil[i], pfeil[i - 1] + 1) << "row " << i;
        EXPECT_TRUE(tinte(teil(QStyle::SC_ComboBoxEditField)).isEmpty()) << "the field itself is empty";
        SpeichereBildschirmfoto(w, u"ImportDialogClipboard"_s);
    });
}

TEST_F(ImportFensterTest, ARefusedCellSaysWhyInItsTipAndTheStatusLine)
{
    Zuordnung(u"DateiImport"_s, {7, 17});
    dialoge.datei = Datei(u"liste.txt"_s, "BR 44;2\nBR 45;zwei\n");
    UeberMenue<ImportDialogDatei>(u"ImportierenDatei"_s, [&](ImportDialogDatei *w) {
        w->DateiKnopf()->click();
        QTableView *vorschau = w->Hauptliste();
        const QString warum = u"The value \"zwei\" ist not a number"_s;
        EXPECT_EQ(w->Vorschau()->index(1, 1).data(Qt::ToolTipRole).toString(), warum);
        EXPECT_FALSE(w->Vorschau()->index(0, 1).data(Qt::ToolTipRole).isValid());
        QTest::mouseClick(vorschau->viewport(), Qt::LeftButton, {},
                          vorschau->visualRect(w->Vorschau()->index(1, 1)).center());
        EXPECT_EQ(w->StatusZeile()->currentMessage(), warum);
        QTest::mouseClick(vorschau->viewport(), Qt::LeftButton, {},
                          vorschau->visualRect(w->Vorschau()->index(0, 1)).center());
        EXPECT_TRUE(w->StatusZeile()->currentMessage().isEmpty());
    });
}

TEST_F(ImportFensterTest, ManyRowsRefusedOnWritingGiveTheirFirstFiftyReasonsAndTheCount)
{
    // The collection refuses the rows of one class as they are written.
    ASSERT_TRUE(db().execute(u"create trigger Verweigert before insert on Modelle when NEW.Baureihe = 'BR 99' "
                 "begin select raise(abort, 'refused by the collection'); end"_s));
    db().commit();
    Zuordnung(u"DateiImport"_s, {7, 17});
    QByteArray zeilen = "BR 10;1\n";
    for (int i = 0; i < 60; ++i)
        zeilen += "BR 99;1\n";
    dialoge.datei = Datei(u"liste.txt"_s, zeilen);
    UeberMenue<ImportDialogDatei>(u"ImportierenDatei"_s, [&](ImportDialogDatei *w) {
        w->DateiKnopf()->click();
        ASSERT_TRUE(w->OK()->isEnabled());
        w->OK()->click();
    });
    ASSERT_FALSE(dialoge.meldungen.isEmpty());
    const QStringList zeilenDerMeldung = dialoge.meldungen.last().split(u'\n');
    EXPECT_TRUE(zeilenDerMeldung.first().startsWith(u"Line 2 was not imported: "_s)) << zeilenDerMeldung.first().toStdString();
    EXPECT_TRUE(zeilenDerMeldung.first().contains(u"refused by the collection"_s));
    EXPECT_TRUE(zeilenDerMeldung.at(49).startsWith(u"Line 51 was not imported: "_s));
    EXPECT_EQ(zeilenDerMeldung.size(), 52);
    EXPECT_EQ(zeilenDerMeldung.last(), u"10 more were not imported."_s);
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe = 'BR 10'"_s), 1);
}

TEST_F(ImportFensterTest, TheXmlErrorListTypesAheadWithTheListFontAndRowColour)
{
    GlobaleDaten::VorEin->SpeichereFeld(u"ListSchriftGroesseBildschirm"_s, u"16"_s);
    dialoge.datei = Datei(u"fehler.xml"_s, XmlListe("<Zeile><Class>BR</Class><Quantity>zwei</Quantity></Zeile>", 30));
    UeberMenue<ImportDialogXML>(u"ImportierenXML"_s, [&](ImportDialogXML *w) {
        w->WaehleDatei();
        QTableView *liste = w->Hauptliste();
        ASSERT_EQ(liste->model()->rowCount(), 30);
        EXPECT_EQ(liste->font().pixelSize(), 16);
        EXPECT_EQ(Hintergrund(liste->model(), 0, 2), einstellungen.GetListFarbe());
        EXPECT_FALSE(liste->model()->index(1, 2).data(Qt::BackgroundRole).isValid());
        QApplication::processEvents(); // laid out, as when the user starts typing
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_2);
        EXPECT_EQ(liste->rowAt(0), ErsteZeileMit(liste->model(), u"2"_s));
        EXPECT_GT(liste->rowAt(0), 0);
    });
}

} // namespace
