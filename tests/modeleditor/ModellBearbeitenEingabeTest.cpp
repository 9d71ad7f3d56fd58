// The model editor's input rules on one collection: conversions of each kind
// of value, the field checks and the OK button, formulas, change groups,
// categories after the category editor, and the picture slots with their
// download from a web source against a loopback stub.
#include "ModellEditorFixture.h"

#include "HttpStub.h"
#include "WidgetTestHilfen.h"

#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "modeleditor/BildSocket.h"
#include "modeleditor/ModellDatensatz.h"
#include "modeleditor/ModellEditorDienste.h"
#include "menus/HauptMenue.h"
#include "modellist/Modelle.h"
#include "widgets/CopyListe.h"
#include "widgets/KategorienKaskade.h"
#include "widgets/VorgabeQuelle.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

// Every test here runs against a local database only, with the editor set up by the fixture.
class ModellEingabeTest : public ModellEditorFixture
{
protected:
    void SetUp() override { SetUpEditor(DbKind::Local); }
    // Encodes a green picture of the given size as PNG bytes in memory.
    static QByteArray Png(int breite, int hoehe)
    {
        QImage bild(breite, hoehe, QImage::Format_RGB32);
        bild.fill(Qt::green);
        QByteArray daten;
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        bild.save(&puffer, "PNG");
        return daten;
    }
};

TEST_F(ModellEingabeTest, EachKindConvertsBothWays)
{
    struct Fall {
        WertArt art;
        QVariant gespeichert;
        QVariant gezeigt;
    };
    // A stored date of 1 January 1715 shows as an empty field, as the cases below check.
    const QDateTime keinDatum(QDate(1715, 1, 1), QTime(0, 0));
    // Year 10000 shows empty and 0 as "0000". Money is stored in hundredths: 123456789 shows as
    // "1234567.89". Numbers drop a zero fraction: 12.0 shows "12". A zero amount or number shows
    // empty.
    const std::vector<Fall> faelle = {
        {WertArt::Jahr, 10000, u""_s},
        {WertArt::Jahr, 0, u"0000"_s},
        {WertArt::Jahr, 1985, u"1985"_s},
        {WertArt::Datum, keinDatum, u""_s},
        {WertArt::Datum, QDateTime(QDate(1985, 7, 9), QTime(0, 0)), u"09.07.1985"_s},
        {WertArt::Betrag, 0, u""_s},
        {WertArt::Betrag, 123456789, u"1234567.89"_s},
        {WertArt::Zahl, 0.0, u""_s},
        {WertArt::Zahl, 12.5, u"12.5"_s},
        {WertArt::Zahl, 12.0, u"12"_s},
        {WertArt::Anzahl, 3, u"3"_s},
        {WertArt::Schalter, true, true},
        {WertArt::Auswahl, u"V1"_s, u"V1"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gespeichert.toString().toStdString());
        EXPECT_EQ(Anzeigewert(f.art, f.gespeichert), f.gezeigt);
        // Converts the shown value back; every case must give a value.
        const std::optional<QVariant> zurueck = Speicherwert(f.art, f.gezeigt);
        ASSERT_TRUE(zurueck.has_value());
        // Dates are compared by day only; the time part is not checked.
        if (f.art == WertArt::Datum)
            EXPECT_EQ(zurueck->toDateTime().date(), f.gespeichert.toDateTime().date());
        else
            EXPECT_EQ(zurueck->toString(), f.gespeichert.toString());
    }
    // Outside the 32-bit money column nothing can be stored.
    EXPECT_FALSE(Speicherwert(WertArt::Betrag, u"21474837"_s).has_value());
    EXPECT_TRUE(Speicherwert(WertArt::Betrag, u"21474836.47"_s).has_value());
    // A count drops the fraction: 2.7 is stored as 2.
    EXPECT_EQ(Speicherwert(WertArt::Anzahl, u"2.7"_s)->toInt(), 2);
}

TEST_F(ModellEingabeTest, FieldChecksColourTheFieldAndGateOK)
{
    ModellBearbeiten *f = Aendere(u"M2"_s);
    ASSERT_NE(f, nullptr);
    struct Fall {
        const char16_t *feld;
        int index;
        QString text;
        bool gueltig;
    };
    // Index -1 takes the single field of that name, and 2 the third Hoechst field. Each case gives
    // the text and whether OK may be enabled.
    const std::vector<Fall> faelle = {
        {u"Anzahl", -1, u""_s, false},           {u"Anzahl", -1, u"4"_s, true},
        {u"Gewicht", -1, u"-5"_s, true},         {u"Gewicht", -1, u"1.2.3"_s, false},
        {u"Gewicht", -1, u"1,5"_s, true},        {u"Baujahr", -1, u"1950"_s, true},
        {u"Baujahr", -1, u"1950a"_s, false},     {u"Baujahr", -1, u"-1950"_s, false},
        {u"KaufPreis", -1, u"1,234.50"_s, true}, {u"KaufPreis", -1, u"12.505"_s, false},
        {u"KaufPreis", -1, u""_s, true},         {u"KaufPreis", -1, u"99999999999"_s, false},
        {u"KaufDatum", -1, u"31.02.2001"_s, false}, {u"KaufDatum", -1, u"28.02.2001"_s, true},
        {u"Hoechst", 2, u"1,5,5"_s, false},      {u"Hoechst", 2, u"120"_s, true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(QString::fromUtf16(fall.feld).toStdString() + " " + fall.text.toStdString());
        auto *feld = f->Register().Hole<QLineEdit>(fall.feld, fall.index);
        feld->setText(fall.text);
        EXPECT_EQ(f->OK()->isEnabled(), fall.gueltig);
        // Valid fields are white, refused ones light orange.
        EXPECT_EQ(feld->palette().color(QPalette::Base), fall.gueltig ? QColor(255, 255, 255) : QColor(255, 220, 200));
        // Each case alone: the field goes back to a valid text.
        feld->setText(QString::fromUtf16(fall.feld) == "Anzahl"_L1 ? u"1"_s : QString());
        EXPECT_TRUE(f->OK()->isEnabled());
    }
    // The fields typed in here mark the model and original groups but not the general group.
    EXPECT_TRUE(f->Pruefung().Zustand().ModellDirty && f->Pruefung().Zustand().OriginalDirty);
    EXPECT_FALSE(f->Pruefung().Zustand().AllgemeinDirty);
}

TEST_F(ModellEingabeTest, ARefusedDateSaysTheFormItExpectsInItsTipAndTheHintLine)
{
    EigeneFormate formate;
    formate.datumFormat = 2; // mm/dd/yyyy
    ModellBearbeiten *f = Neu();
    ASSERT_NE(f, nullptr);
    auto *hinweis = f->Register().Hole<QLabel>(u"Hinweis");
    ASSERT_NE(hinweis, nullptr);
    auto *kauf = f->Register().Hole<QLineEdit>(u"KaufDatum");
    auto *abnahme = f->Register().Hole<QLineEdit>(u"Abnahme");
    kauf->setText(u"15.03.2026"_s);
    abnahme->setText(u"1.2.3.4"_s);
    // A new model's OK button reads "Insert".
    EXPECT_EQ(f->OK()->text(), u"Insert"_s);
    EXPECT_FALSE(f->OK()->isEnabled());
    EXPECT_EQ(kauf->toolTip(), u"The value \"15.03.2026\" is not a date of the form mm/dd/yyyy"_s);
    EXPECT_EQ(abnahme->toolTip(), u"The value \"1.2.3.4\" is not a date of the form mm/dd/yyyy"_s);
    // The hint line gives the first refused date's reason in full.
    EXPECT_EQ(hinweis->text(), kauf->toolTip());
    EXPECT_TRUE(hinweis->isVisibleTo(f));
    // The hint line is wide enough for the whole text.
    EXPECT_LE(hinweis->fontMetrics().horizontalAdvance(hinweis->text()), hinweis->contentsRect().width());
    kauf->setText(u"03/15/2026"_s);
    EXPECT_TRUE(kauf->toolTip().isEmpty());
    // Once the first date is accepted, the hint moves on to the next refused one.
    EXPECT_EQ(hinweis->text(), abnahme->toolTip());
    abnahme->clear();
    EXPECT_TRUE(f->OK()->isEnabled());
    EXPECT_TRUE(abnahme->toolTip().isEmpty());
    EXPECT_TRUE(hinweis->text().isEmpty());
}

TEST_F(ModellEingabeTest, FormulaEvaluatesOnLeavingAndBelongsToTheShownValueOnly)
{
    // The editor is shown, closed and shown again for M2, so the window is active and focus
    // changes send their events.
    ModellBearbeiten *f = ZeigeEditor();
    Schliesse(f);
    f = Aendere(u"M2"_s);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    auto *preis = f->Register().Hole<QLineEdit>(u"KaufPreis");
    auto *andere = f->Register().Hole<QLineEdit>(u"ArtikelNr");
    preis->setFocus();
    preis->selectAll();
    QTest::keyClicks(preis, u"12+3"_s);
    // While the formula is not yet worked out, the field is yellow and OK is off.
    EXPECT_FALSE(f->OK()->isEnabled());
    EXPECT_EQ(preis->palette().color(QPalette::Base), QColor(255, 246, 162));
    andere->setFocus();
    // Leaving the field evaluates 12+3 and shows it with two decimals.
    EXPECT_EQ(preis->text(), u"15.00"_s);
    EXPECT_TRUE(f->OK()->isEnabled());
    preis->setFocus();
    // Coming back shows the formula again in place of its result.
    EXPECT_EQ(preis->text(), u"12+3"_s);
    // A plain value typed over it drops the formula.
    preis->selectAll();
    QTest::keyClicks(preis, u"20"_s);
    andere->setFocus();
    preis->setFocus();
    EXPECT_EQ(preis->text(), u"20"_s);
    // So does loading another model.
    preis->selectAll();
    QTest::keyClicks(preis, u"2*4"_s);
    andere->setFocus();
    // The formula is kept in the state until another model loads.
    EXPECT_EQ(f->Pruefung().Zustand().KaufPreisFormel, u"2*4"_s);
    ASSERT_TRUE(f->WerteEintragen(u"M3"_s));
    EXPECT_TRUE(f->Pruefung().Zustand().KaufPreisFormel.isEmpty());
    preis->setFocus();
    EXPECT_EQ(preis->text(), QString());
    // A formula that cannot be evaluated shows the error and blocks OK.
    preis->setFocus();
    QTest::keyClicks(preis, u"1/0"_s);
    andere->setFocus();
    // 1/0 cannot be evaluated: the field shows "Error".
    EXPECT_EQ(preis->text(), u"Error"_s);
    EXPECT_FALSE(f->OK()->isEnabled());
}

TEST_F(ModellEingabeTest, InsertPresetsFromTheListsFilterWithoutMarkingAnything)
{
    Modelle *liste = Fenster();
    // The dealer chosen in the list's filter becomes the new model's dealer.
    Waehle(liste->Haendler(), u"AAA Händler"_s);
    liste->EinfuegenKnopf()->click();
    ModellBearbeiten *f = ModellBearbeiten::Offen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Register().Hole<QComboBox>(u"Haendler")->currentText(), u"AAA Händler"_s);
    EXPECT_TRUE(f->Register().Hole<QWidget>(u"HaendlerInfo")->isEnabled());
    // The preset does not count as a change.
    EXPECT_FALSE(f->IsGeaendert());
    EXPECT_TRUE(f->Pruefung().Zustand().EingabeTesten);
    // Typing marks the general group.
    f->Register().Hole<QLineEdit>(u"Baureihe")->setText(u"x"_s);
    EXPECT_TRUE(f->Pruefung().Zustand().AllgemeinDirty);
}

// The count field holds four digits: neither its arrows nor Ctrl+Up/Down
// leave 0 to 9999.
TEST_F(ModellEingabeTest, TheCountStepsStayWithinTheFieldsRange)
{
    ModellBearbeiten *f = ZeigeEditor();
    // Page 1 holds the count field.
    f->Auswahl()->setCurrentIndex(1);
    auto *anzahl = f->Register().Hole<QLineEdit>(u"Anzahl");
    QWidget *pfeile = f->Register().Hole<QWidget>(u"AnzahlArrows");
    const std::function<void(int)> arten[] = {
        [pfeile](int schritt) { QTest::mouseClick(pfeile, Qt::LeftButton, {}, {6, schritt > 0 ? 3 : 20}); },
        [anzahl](int schritt) {
            QTest::keyClick(anzahl, schritt > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
        }};
    const struct {
        const char16_t *vorher;
        int schritt;
        const char16_t *nachher;
    } faelle[] = {{u"0", -1, u"0"}, {u"9999", 1, u"9999"}, {u"1", -1, u"0"}, {u"9998", 1, u"9999"}};
    for (const auto &schritt : arten)
        for (const auto &fall : faelle) {
            anzahl->setText(QString::fromUtf16(fall.vorher));
            schritt(fall.schritt);
            EXPECT_EQ(anzahl->text(), QString::fromUtf16(fall.nachher)) << QString::fromUtf16(fall.vorher).toStdString();
        }
}

// Administering the default values from a pick list and cancelling changes
// nothing: no change mark, and the list shows the model's value again, also
// right after loading.
TEST_F(ModellEingabeTest, CancellingTheDefaultValueEditorFromAPickListChangesNothing)
{
    QStringList geoeffnet;
    WidgetDienste::SetzeVorgabeEditor([&geoeffnet](const QString &, const QString &art) {
        geoeffnet.append(art);
        // An empty answer means the editor was cancelled.
        return QString(); // cancelled
    });
    ModellBearbeiten *f = Aendere(u"M1"_s);
    ASSERT_NE(f, nullptr);
    // Hersteller comes twice, to check that a second opening after a cancel behaves the same.
    for (const char16_t *name : {u"Hersteller", u"Haendler", u"Hersteller"}) {
        auto *pop = f->Register().Hole<QComboBox>(name);
        ASSERT_NE(pop, nullptr);
        const QString vorher = pop->currentText();
        ASSERT_FALSE(vorher.isEmpty());
        // The user's choice of the last row, as the pop-up's menu makes it.
        pop->setCurrentIndex(pop->count() - 1);
        Q_EMIT pop->activated(pop->count() - 1);
        EXPECT_EQ(pop->currentText(), vorher) << QString::fromUtf16(name).toStdString();
        EXPECT_FALSE(f->Pruefung().Zustand().AllgemeinDirty || f->Pruefung().Zustand().ModellDirty || f->Pruefung().Zustand().OriginalDirty)
            << QString::fromUtf16(name).toStdString();
        EXPECT_FALSE(f->IsGeaendert()) << QString::fromUtf16(name).toStdString();
    }
    EXPECT_EQ(geoeffnet, (QStringList{u"Hersteller"_s, u"Haendler"_s, u"Hersteller"_s}));
    // A value the editor hands back that the model did not have is a change.
    WidgetDienste::SetzeVorgabeEditor([this](const QString &, const QString &) {
        // The editor stores the new value and commits it, so the refilled list holds it.
        Fuege(u"Vorgabewerte"_s, {{u"ID"_s, u"V9"_s}, {u"Art"_s, u"Haendler"_s}, {u"Wert"_s, u"BBB Händler"_s}});
        db().commit();
        return u"BBB Händler"_s;
    });
    auto *haendler = f->Register().Hole<QComboBox>(u"Haendler");
    haendler->setCurrentIndex(haendler->count() - 1);
    Q_EMIT haendler->activated(haendler->count() - 1);
    EXPECT_EQ(haendler->currentText(), u"BBB Händler"_s);
    EXPECT_TRUE(f->IsGeaendert());
    // Resets the editor so later tests do not reach this lambda.
    WidgetDienste::SetzeVorgabeEditor({});
}

TEST_F(ModellEingabeTest, CategoriesReturnByNumberAfterTheCategoryEditor)
{
    Fuege(u"Kategorien"_s, {{u"ID"_s, u"K3"_s}, {u"Nummer"_s, u"N2"_s}, {u"MotherNummer"_s, u"Top"_s},
                            {u"Ebene"_s, 1}, {u"Wert"_s, u"BBB Elektro"_s}});
    db().commit();
    ModellBearbeiten *f = Aendere(u"M1"_s);
    ASSERT_NE(f, nullptr);
    KategorienKaskade *k = f->Kategorien().Kaskade();
    ASSERT_NE(k, nullptr);
    // M1's path is N1 on level 1 and N11 on level 2.
    EXPECT_EQ(k->Nummer(1), u"N1"_s);
    EXPECT_EQ(k->Nummer(2), u"N11"_s);
    // A new category sorted in before the shown one moves its row; the path stays.
    Fuege(u"Kategorien"_s, {{u"ID"_s, u"K4"_s}, {u"Nummer"_s, u"N0"_s}, {u"MotherNummer"_s, u"Top"_s},
                            {u"Ebene"_s, 1}, {u"Wert"_s, u"AA Diesel"_s}});
    db().commit();
    QComboBox *ebene1 = k->Pop(1);
    // Cancel answers the category editor that activating the last row opens.
    AntworteModal(u"Cancel"_s);
    ebene1->setCurrentIndex(ebene1->count() - 1);
    Q_EMIT ebene1->activated(ebene1->count() - 1);
    EXPECT_EQ(k->Nummer(1), u"N1"_s);
    EXPECT_EQ(k->Nummer(2), u"N11"_s);
    // The shown level-1 category stays the same after the refill.
    EXPECT_EQ(ebene1->currentText(), u"AAA Dampf"_s);
    EXPECT_FALSE(f->Pruefung().Zustand().AllgemeinDirty);
    // A program selection of the "Change" row opens nothing.
    ebene1->setCurrentIndex(ebene1->count() - 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ModellEingabeTest, PictureSlotsChangeOnlyWithAPicture)
{
    ModellBearbeiten *f = Aendere(u"M2"_s);
    ASSERT_NE(f, nullptr);
    // Both files live in a temporary folder that is removed at the end of the test.
    QTemporaryDir ordner;
    const QString gut = ordner.filePath(u"gut.png"_s);
    const QString kaputt = ordner.filePath(u"kaputt.png"_s);
    QFile datei(gut);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(Png(40, 20));
    datei.close();
    QFile schlecht(kaputt);
    ASSERT_TRUE(schlecht.open(QIODevice::WriteOnly));
    schlecht.write("not a picture");
    schlecht.close();
    // An unreadable file leaves the slot as it was and says so.
    dialoge.datei = kaputt;
    f->Bilder().BildImportiere();
    EXPECT_FALSE(f->Bilder().Geaendert(0));
    EXPECT_EQ(dialoge.meldungen.size(), 1);
    dialoge.datei = gut;
    f->Bilder().BildImportiere();
    EXPECT_TRUE(f->Bilder().Geaendert(0));
    EXPECT_EQ(f->Bilder().Pfad(0), gut);
    EXPECT_EQ(f->Bilder().Bild(0).size(), QSize(40, 20));
    // Copy and paste into slot 4: the path goes.
    f->Bilder().BildKopieren();
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
    // BildAuswahl index 3 selects the fourth slot as target for the paste.
    f->Register().Hole<QToolButton>(u"BildAuswahl", 3)->click();
    f->Bilder().BildEinfuegen();
    EXPECT_TRUE(f->Bilder().Geaendert(3));
    // A pasted picture has no file path.
    EXPECT_TRUE(f->Bilder().Pfad(3).isEmpty());
    EXPECT_FALSE(f->Bilder().Bild(3).isNull());
    // A dropped local file keeps its path.
    f->Register().Hole<QToolButton>(u"BildAuswahl", 2)->click();
    auto *feld = f->Register().Hole<QWidget>(u"Bild");
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(gut)});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, {});
    // The drop reaches the picture field through the register as a DropObject event.
    EreignisDaten ereignis{.steuer = feld, .art = Ereignis::DropObject, .qt = &drop};
    f->Register().Melde(ereignis);
    EXPECT_EQ(f->Bilder().Pfad(2), gut);
    // Export writes a file the platform reads back.
    dialoge.datei = ordner.filePath(u"aus.png"_s);
    f->Bilder().BildExportiere();
    EXPECT_EQ(QImage(dialoge.datei).size(), QSize(40, 20));
}

TEST_F(ModellEingabeTest, PictureIsDrawnWholeInTheBottomRightCorner)
{
    struct Fall {
        QSize bild;
        QRect erwartet;
    };
    // The picture is scaled to fit 200×100, keeping its shape, and placed in the bottom-right
    // corner. 400×100 becomes 200×50 at y 50, 50×100 stays at x 150, and 10×10 grows to 100×100 at
    // x 100.
    const QRect bereich(0, 0, 200, 100);
    for (const Fall &fall : {Fall{{400, 200}, {0, 0, 200, 100}}, Fall{{400, 100}, {0, 50, 200, 50}},
                             Fall{{50, 100}, {150, 0, 50, 100}}, Fall{{10, 10}, {100, 0, 100, 100}}}) {
        QImage ziel(bereich.size(), QImage::Format_RGB32);
        ziel.fill(Qt::white);
        QImage bild(fall.bild, QImage::Format_RGB32);
        bild.fill(Qt::black);
        QPainter maler(&ziel);
        ModellBilder::ZeichneBild(bild, maler, bereich);
        maler.end();
        QRect schwarz;
        // Joins every black pixel into one bounding rectangle.
        for (int y = 0; y < ziel.height(); ++y)
            for (int x = 0; x < ziel.width(); ++x)
                if (ziel.pixelColor(x, y) == Qt::black)
                    schwarz |= QRect(x, y, 1, 1);
        EXPECT_EQ(schwarz, fall.erwartet);
    }
}

TEST_F(ModellEingabeTest, DownloadFillsTheSlotOnlyWithAPictureAndNeverHangs)
{
    HttpStub stub;
    ASSERT_TRUE(stub.isListening());
    stub.respond("/bilder/lok44.png", 200, Png(16, 8), {{"Content-Type", "image/png"}});
    stub.respond("/bilder/fehlt.png", 404, "missing");
    stub.respond("/bilder/kaputt.png", 500, "<html>error</html>");
    stub.respond("/bilder/seite.png", 200, "<html>no picture</html>");
    // Redirects to a file: address; the download must end in an error.
    stub.redirect("/bilder/weiter.png", QUrl(u"file:///etc/passwd"_s));
    stub.endless("/bilder/ohneende.png");
    stub.stall("/bilder/haengt.png", true);
    ModellBearbeiten *f = Aendere(u"M2"_s);
    ASSERT_NE(f, nullptr);
    auto *socket = f->Register().Hole<BildSocket>(u"BildSocket");
    // With these limits the endless and stalled answers must end in a message within the 10-second
    // wait below.
    socket->SetzeGrenzen(1024 * 1024, 1500);
    struct Fall {
        const char *pfad;
        bool bild;
        QString meldung; // part of the message shown
    };
    const std::vector<Fall> faelle = {
        {"/bilder/fehlt.png", false, u"404"_s},
        {"/bilder/kaputt.png", false, u"500"_s},
        {"/bilder/seite.png", false, u"no picture"_s},
        {"/bilder/weiter.png", false, u"occured"_s},
        {"/bilder/ohneende.png", false, u"occured"_s},
        {"/bilder/haengt.png", false, u"occured"_s},
        {"/bilder/lok44.png", true, QString()},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.pfad);
        dialoge.meldungen.clear();
        // Web source 1 is set to this case's address before the fetch.
        GlobaleDaten::VorEin->SetWebFetchURL(1, stub.url(fall.pfad).toString());
        f->Bilder().BildAusWeb(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !socket->Laeuft(); }, 10000));
        // Slot 1 (index 0) changes only for the real PNG.
        EXPECT_EQ(f->Bilder().Geaendert(0), fall.bild);
        if (fall.bild) {
            EXPECT_EQ(f->Bilder().Bild(0).size(), QSize(16, 8));
            EXPECT_TRUE(f->Bilder().Pfad(0).isEmpty());
            EXPECT_TRUE(dialoge.meldungen.isEmpty());
        } else {
            ASSERT_EQ(dialoge.meldungen.size(), 1);
            EXPECT_TRUE(dialoge.meldungen.first().contains(fall.meldung)) << dialoge.meldungen.first().toStdString();
        }
        // The temporary download file is gone after every case.
        EXPECT_FALSE(QFile::exists(f->Bilder().WebFetchDatei()));
    }
    // A name of fewer than five characters, or another scheme, is never fetched.
    const qsizetype anfragen = stub.requests().size();
    // "a.pn" has fewer than five characters, and ftp is another scheme.
    for (const QString &vorlage : {stub.url("/b/a.pn").toString(), u"ftp://127.0.0.1/bilder/lok.png"_s}) {
        dialoge.meldungen.clear();
        GlobaleDaten::VorEin->SetWebFetchURL(1, vorlage);
        f->Bilder().BildAusWeb(1);
        EXPECT_FALSE(socket->Laeuft());
        EXPECT_EQ(dialoge.meldungen.size(), 1);
    }
    EXPECT_EQ(stub.requests().size(), anfragen);
}

TEST_F(ModellEingabeTest, DownloadBelongsToItsModel)
{
    HttpStub stub;
    stub.stall("/bilder/haengt.png", true);
    ModellBearbeiten *f = Aendere(u"M1"_s);
    ASSERT_NE(f, nullptr);
    auto *socket = f->Register().Hole<BildSocket>(u"BildSocket");
    // Web source 2 points at an address whose answer never comes.
    GlobaleDaten::VorEin->SetWebFetchURL(2, stub.url("/bilder/haengt.png").toString());
    f->Bilder().BildAusWeb(2);
    // Waits until the request has reached the server, so the download is running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stub.requests().isEmpty(); }, 5000));
    EXPECT_TRUE(socket->Laeuft());
    const QString datei = f->Bilder().WebFetchDatei();
    // Moves to the next or the previous model, whichever exists.
    EXPECT_TRUE(f->WechselVor() || f->WechselZurueck());
    EXPECT_NE(f->Zustand().ModellID, u"M1"_s);
    // The move stopped the download and removed its file.
    EXPECT_FALSE(socket->Laeuft());
    EXPECT_FALSE(QFile::exists(datei));
}

} // namespace

namespace {

TEST_F(ModellEingabeTest, MenuItemsFollowThePageAndWhetherTheModelHasARow)
{
    QStringList gedruckt;
    // Records the id of each model whose profile would be printed.
    ModellEditor::Dienste().DruckeSteckbrief = [&gedruckt](const QString &id) { gedruckt.append(id); };
    HauptMenue &menue = HauptMenue::Instanz();
    const auto an = [&menue](const char *name) { return menue.Punkt(QString::fromLatin1(name))->isEnabled(); };
    ModellBearbeiten *f = Neu();
    ASSERT_NE(f, nullptr);
    f->MenueAktivieren(menue);
    // A new model has no row yet, so profile, XML export and full screen are off, and the profile
    // command prints nothing.
    EXPECT_FALSE(an("AblageSteckbrief"));
    EXPECT_FALSE(an("ExportierenXML"));
    EXPECT_FALSE(an("BearbeitenVollbild"));
    f->MenueBefehl(u"AblageSteckbrief"_s, 0);
    EXPECT_TRUE(gedruckt.isEmpty());
    Schliesse(f);

    f = Aendere(u"M1"_s);
    ASSERT_NE(f, nullptr);
    // Delete follows the shown page's delete button: off while no row is
    // chosen, on once the button is; the note and document pages have none.
    struct Fall {
        int seite;
        const char16_t *knopf;
    };
    // Pages 4 and 5 have no delete button, so EditLoeschen stays off there.
    for (const Fall &fall : {Fall{0, u"HistLoeschen"}, Fall{1, u"FunkLoeschen"}, Fall{3, u"ZugLoeschen"},
                             Fall{4, nullptr}, Fall{5, nullptr}}) {
        f->Auswahl()->setCurrentIndex(fall.seite);
        f->MenueAktivieren(menue);
        EXPECT_FALSE(an("EditLoeschen")) << fall.seite;
        if (!fall.knopf)
            continue;
        // Enabling the page's button is enough to enable the menu item.
        f->Register().Hole<QAbstractButton>(fall.knopf)->setEnabled(true);
        f->MenueAktivieren(menue);
        EXPECT_TRUE(an("EditLoeschen")) << fall.seite;
    }
    f->MenueAktivieren(menue);
    EXPECT_TRUE(an("AblageSteckbrief"));
    EXPECT_FALSE(an("ExportierenXML")); // no exporter is set
    f->MenueBefehl(u"AblageSteckbrief"_s, 0);
    EXPECT_EQ(gedruckt, QStringList{u"M1"_s});
    // Delete on the shown page runs that page's delete button.
    QStringList geloescht;
    // A handler for the FunkLoeschen button's action records the call.
    f->Register().SetzeHandler(u"FunkLoeschen_Action"_s, [&geloescht](EreignisDaten &) {
        geloescht.append(u"Funk"_s);
        return false;
    });
    f->Auswahl()->setCurrentIndex(1);
    f->Register().Hole<QAbstractButton>(u"FunkLoeschen")->setEnabled(true);
    f->MenueBefehl(u"EditLoeschen"_s, 0);
    EXPECT_EQ(geloescht, QStringList{u"Funk"_s});
}

TEST_F(ModellEingabeTest, UnitConverterWritesTheConvertedValueAndMarksTheGroup)
{
    ModellBearbeiten *f = Aendere(u"M2"_s);
    ASSERT_NE(f, nullptr);
    // Page 2 holds the weight field and its unit button.
    f->Auswahl()->setCurrentIndex(2);
    // Answers the unit converter when it opens: kg, 80000, OK.
    WennModal([] {
        auto *umrechner = QApplication::activeModalWidget();
        ASSERT_NE(umrechner, nullptr);
        auto *einheit = umrechner->findChildren<QComboBox *>().value(0);
        auto *wert = umrechner->findChildren<QLineEdit *>().value(0);
        ASSERT_TRUE(einheit && wert);
        einheit->setCurrentIndex(einheit->findText(u"kg"_s));
        wert->setText(u"80000"_s);
        for (auto *knopf : umrechner->findChildren<QPushButton *>())
            if (knopf->text() == u"OK"_s)
                knopf->click();
    });
    f->Register().Hole<QToolButton>(u"GewichtEinheit")->click();
    // The converted value is written into the weight field as "80".
    EXPECT_EQ(f->Register().Hole<QLineEdit>(u"Gewicht")->text(), u"80"_s);
    // The conversion marks the original group.
    EXPECT_TRUE(f->Pruefung().Zustand().OriginalDirty);
}

} // namespace
