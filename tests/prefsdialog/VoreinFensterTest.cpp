// The window itself: size, pages and page buttons, texts, the default and
// cancel keys, and what each control shows after opening.
#include "VoreinSammlung.h"

#include "DialogPruefung.h"

#include "core/BenutzerEinstellungen.h"
#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "prefsdialog/VoreinMenue.h"
#include "refdata/WertListe.h"
#include "update/UpdatePruefen.h"
#include "update/VersionsSignatur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Each test opens the window through the fixture's oeffne(). The helpers read the window only
// through VoreinMenue's accessors, so the checks below follow its controls by name and not by
// their place in the widget tree.
class VoreinFensterTest : public VoreinSammlung
{
protected:
    // A control's value as text: a field's text, a pop-up's row, a check
    // box's "1"/"0"; "-" behind it when the control is disabled.
    static QString wert(VoreinMenue *f, const QString &name)
    {
        // An unknown name gives a null widget: every cast then fails, the text stays empty and the
        // result is just "-".
        QWidget *w = f->Element(name);
        QString text;
        // Only the five control kinds below are read; any other widget yields an empty text, with
        // "-" after it when disabled.
        if (auto *feld = qobject_cast<QLineEdit *>(w))
            text = feld->text();
        else if (auto *pop = qobject_cast<QComboBox *>(w))
            text = pop->currentText();
        else if (auto *check = qobject_cast<QCheckBox *>(w))
            text = check->isChecked() ? u"1"_s : u"0"_s;
        else if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *knopf = qobject_cast<QPushButton *>(w))
            text = knopf->text();
        // The marker makes one string carry both value and state, so the tables below check both
        // at once: a disabled field holding 10 reads "10-", an enabled unchecked box reads "0".
        return w && w->isEnabled() ? text : text + u'-';
    }
    // Maps the widget's origin into the central widget, so the expected rectangles do not depend
    // on the window frame, the title bar or the screen position.
    static QRect imFenster(VoreinMenue *f, QWidget *w)
    {
        return QRect(w->mapTo(f->centralWidget(), QPoint(0, 0)), w->size());
    }
};

// Each of the six pages has its own Cancel and OK pair, so the checks run once for each page with
// that page shown.
TEST_P(VoreinFensterTest, SixPagesEachWithCancelAndOkInPlaceAndNoTextCut)
{
    VoreinMenue *f = oeffne();
    // The size is checked on the central widget, not the window, so frame sizes on the platform do
    // not change the result.
    EXPECT_EQ(f->centralWidget()->size(), QSize(620, 520));
    EXPECT_EQ(f->windowTitle(), u"Preferences"_s);
    const QStringList titel{u"General"_s, u"Output"_s, u"Export"_s, u"Categories"_s, u"Default values"_s, u"Lists"_s};
    ASSERT_EQ(f->VoreinTab()->count(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f->VoreinTab()->tabText(i), titel[i]);
        f->VoreinTab()->setCurrentIndex(i);
        // Only the page whose tab is current may be visible; any other page showing would stack
        // its controls over it.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(f->SeitenFlaeche(k)->isVisible(), k == i);
        EXPECT_TRUE(f->OK(i)->isVisible());
        // Both buttons must land on the same rectangle on every page, so that switching pages does
        // not move them.
        EXPECT_EQ(imFenster(f, f->Abbrechen(i)), QRect(415, 470, 90, 20));
        EXPECT_EQ(imFenster(f, f->OK(i)), QRect(525, 470, 62, 20));
        EXPECT_EQ(f->Abbrechen(i)->text(), u"Cancel"_s);
        EXPECT_EQ(f->OK(i)->text(), u"OK"_s);
        // Showing a page makes its own OK the default button, so Return closes through the page in
        // front.
        EXPECT_TRUE(f->OK(i)->isDefault());
        PruefeKeinTextAbgeschnitten(f->SeitenFlaeche(i));
        // The pictures are numbered 1 to 6, one for each page in tab order.
        SpeichereBildschirmfoto(f, u"Voreinstellungen-"_s + QString::number(i + 1));
    }
    // The eighteen kind buttons make a column without gaps.
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(imFenster(f, f->VorgabeButton(i)), QRect(24, 48 + 22 * i, 118, 22));
    // With the rule above, button 7 sits at y 48 + 22 × 7 = 202 and button 16 at 48 + 22 × 16 =
    // 400.
    EXPECT_EQ(f->VorgabeButton(7)->text(), u"Location"_s);
    EXPECT_EQ(f->VorgabeButton(16)->text(), u"Functions"_s);
}

TEST_P(VoreinFensterTest, TheWindowsTextsAreExactlyTheDesignedOnes)
{
    // The order of this table must match the order of VoreinTexte::Eintraege(), since the loop
    // below compares them index by index.
    const std::pair<const char *, const char16_t *> erwartet[] = {
        {"ResFensterTitel", u"Preferences"}, {"ResAllgemein", u"General"}, {"ResAusgabe", u"Output"},
        {"ResExport", u"Export"}, {"ResKategorien", u"Categories"}, {"ResVorgabe", u"Default values"},
        {"ResLists", u"Lists"}, {"ResEinheitenDP", u"Units:"}, {"ResWaehrungDP", u"Currency:"},
        {"ResNachkommastellen", u"Decimal digits"}, {"ResDatumDP", u"Date:"},
        {"ResLaengeModellDP", u"Length (Model):"}, {"ResLaengeOrgDP", u"Length (Original):"},
        {"ResDatensicherungDP", u"Backup:"}, {"ResBackupVor", u"Execute Backup"}, {"ResBackupNach", u""},
        {"ResDatensicherungOrdnerDP", u"Folder for Backup:"}, {"ResMaximal", u"At most"},
        {"ResDatensicherungen", u"Backup files"}, {"ResSonstigesDP", u"Miscellaneous:"},
        {"ResUpdate", u"Check for Updates"}, {"ResAutoSeriennummer", u"Automatic serial number"},
        {"ResAutoSpeichern", u"Store changes automatic when going to next page"},
        {"ResiOSSyncDirekt", u"Synchronize with iOS direct"}, {"ResIPAdresseDP", u"IP address:"},
        {"ResPortDP", u"Port:"}, {"ResListBildschirmDP", u"Lists (Monitor):"},
        {"ResHintergrund", u"Colored background lines"}, {"ResListenHintergrund", u"List backgound"},
        {"ResListDruckerDP", u"Lists / Abstract (Printer):"}, {"ResDialogAppearance", u"Dialogs (Linux):"},
        {"ResDruckenDP", u"Printing:"}, {"ResDruckPDF", u"Redirect print output to a PDF file"},
        {"ResDruckCUPS", u"Direct usage of CUPS for printing (Linux only)"},
        {"ResSteckbriefSeite", u"Print one modell per page"}, {"ResSteckbriefTrenn", u"Separator between models"},
        {"ResSteckbriefTitel", u"Print first field as title"}, {"ResBilderGroesseText", u"Picture size between"},
        {"ResBildergroesseMitte", u"and"}, {"ResBildergroesseNach", u"lines"}, {"ResHTMLDP", u"HTML:"},
        {"ResUebersichtDP", u"Overview:"}, {"ResErsatzteileDP", u"Spare Parts:"}, {"ResNotizDP", u"Notice:"},
        {"ResBilderHoeheText", u"Picture height for preview:"}, {"ResBilderHoehePixel", u"pixel"},
        {"ResTitelExport", u"Export title"}, {"ResTrennenSpaltenExport", u"to separate columns"},
        {"ResOrt", u"Location"}, {"ResFunktionen", u"Functions"},
        {"ResTausenderTrenner", u"Thousands separator"}, {"ResWaehrungName", u"Currency name"},
        {"ResDezimalTrenner", u"Decimal separator"}, {"ResUntereinheitName", u"Minor unit name"},
        {"ResBackupAuswahl", u"always\rdaily\rweekly\rmonthly\rnever"},
        {"ResTrennzeichen", u"Semicolon\rComma\rTabulator\rSpace"}, {"ResListenTitel", u"Field\tList\tAbstract\tHTML"},
        {"HlpDruckPDF", u"With activated option the print output will be redirected to a PDF-file. "},
        {"HlpDruckCUPS", u"On some Linux systems the printout may be bad. The problem comes from a problem in the used "
                         u"frame-work, which we can't solve. To get nevertheless a good printout you can activate "
                         u"this option."},
        {"HlpPort", u"Change the port, if it is used by a web-server on this machine"},
        {"HlpHochButton", u"Moves the line up"}, {"HlpTiefButton", u"Moves the line down"},
    };
    const auto eintraege = VoreinTexte::Eintraege();
    // Equal counts come first, so a text added or dropped fails here instead of shifting every
    // later pair.
    ASSERT_EQ(eintraege.size(), std::size(erwartet));
    for (size_t i = 0; i < eintraege.size(); ++i) {
        // Each stored name carries the "VoreinMenue." prefix in front of the key in the table.
        EXPECT_EQ(QString::fromLatin1(eintraege[i].name), u"VoreinMenue."_s + QString::fromLatin1(erwartet[i].first));
        // Texts are compared exactly, including the carriage returns that separate the rows of a
        // pop-up.
        EXPECT_EQ(QString::fromUtf16(eintraege[i].text), QString::fromUtf16(erwartet[i].second));
    }
    // The shown rows are the texts split at their separators.
    VoreinMenue *f = oeffne();
    // "always\rdaily\rweekly\rmonthly\rnever" split at its four separators gives these five rows.
    EXPECT_EQ(f->Pop(u"Backup"_s)->count(), 5);
    // Index 2 of "Semicolon\rComma\rTabulator\rSpace" is the third part.
    EXPECT_EQ(f->Pop(u"ExportTrenn"_s)->itemText(2), u"Tabulator"_s);
    EXPECT_EQ(f->Pop(u"Datumformat"_s)->count(), 4);
    // The help text reaches the check box as its tooltip.
    EXPECT_EQ(f->Element(u"DruckPDF"_s)->toolTip(), VoreinMenue::HlpDruckPDF());
    EXPECT_TRUE(f->Text(u"BackUpTextNach"_s)->text().isEmpty());
}

TEST_P(VoreinFensterTest, ReturnPressesTheOkOfThePageShownUntilTheTabsAreClicked)
{
    VoreinMenue *f = oeffne();
    // Setting the page from code moves the default button to that page's OK and away from the
    // first page's.
    f->VoreinTab()->setCurrentIndex(2);
    EXPECT_TRUE(f->OK(2)->isDefault());
    EXPECT_FALSE(f->OK(0)->isDefault());
    // A press on the tabs that changes nothing leaves no default button.
    QTabBar *tabs = f->VoreinTab()->tabBar();
    // Press and release land on the tab that is already current, so the page does not change.
    QTest::mousePress(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    // After that press no OK is the default, so the Return below presses nothing and the window
    // stays open.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(f->OK(i)->isDefault());
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_TRUE(f->isVisible());
    // Escape is Cancel.
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_P(VoreinFensterTest, EveryControlShowsItsDefaultAfterOpening)
{
    // Nothing is stored before opening, so every control shows its default.
    VoreinMenue *f = oeffne();
    const std::pair<const char16_t *, const char16_t *> erwartet[] = {
        {u"TausenderTrenn", u"'"}, {u"Vorkomma", u"Eur"}, {u"KommaTrenn", u","}, {u"Nachkomma", u"Cen"},
        {u"NachkommaStellen", u"2"}, {u"Datumformat", u"dd.mm.yyyy"}, {u"LaengeModell", u"mm"},
        {u"LaengeOrg", u"m"}, {u"Leistung", u"kW"}, {u"Gewicht", u"t"}, {u"Anzug", u"Nm"},
        {u"Geschwindigkeit", u"km/h"}, {u"Backup", u"never"}, {u"OrdnerCheck", u"0"},
        {u"BackupOrdnerButton", u"...-"}, {u"MaxBackup", u"10-"}, {u"UpdateCheck", u"1"}, {u"AutoSpeichern", u"0"},
        {u"AutoSeriennummer", u"0"}, {u"iOSSyncCheckDirekt", u"0"}, {u"IPPort", u"8080-"},
        {u"SchriftArtBildschirm", u"System"}, {u"SchriftGroesseBildschirm", u"System"},
        {u"SchriftArtDrucker", u"System"}, {u"SchriftGroesseDrucker", u"10"}, {u"SchriftArtDialoge", u"System"},
        {u"SchriftGroesseDialoge", u"System"}, {u"FeldHoeheDialoge", u"+4 Pixel"},
        {u"ControlHoeheDialoge", u"+4 Pixel"}, {u"ListHintergrund", u"1"}, {u"DruckPDF", u"0"}, {u"DruckCUPS", u"0"},
        {u"SteckbriefSeiten", u"0"}, {u"SteckbriefTrenn", u"0"}, {u"SteckbriefTitel", u"0"},
        {u"BildergroesseVon", u"3"}, {u"BildergroesseBis", u"3"}, {u"HTMLUebersicht", u"Overview"},
        {u"HTMLHistorie", u"History"}, {u"HTMLErsatz", u"Spare Parts"}, {u"HTMLFunktionen", u"Functions"},
        {u"HTMLZug", u"Marshaling"}, {u"HTMLLeben", u"Life cycle"}, {u"HTMLNotiz", u"Notice"},
        {u"HTMLVorschauHoehe", u"10"}, {u"TitelExport", u"0"}, {u"ExportTrenn", u"Semicolon"},
    };
    // In the table a trailing "-" marks a control that starts disabled: the backup folder button,
    // the backup count and the port.
    for (const auto &[name, text] : erwartet)
        EXPECT_EQ(wert(f, QString::fromUtf16(name)), QString::fromUtf16(text)) << QString::fromUtf16(name).toStdString();
    // The page is not shown, so visibility is checked against page 1 itself; the swatch is there
    // because coloured background lines are on ("1").
    EXPECT_TRUE(f->Element(u"ListFarbe"_s)->isVisibleTo(f->SeitenFlaeche(1)));
    EXPECT_EQ(f->ListenFarbe(), QColor(237, 243, 254));
    EXPECT_FALSE(f->Element(u"IPAdresse"_s)->isEnabled());
    EXPECT_NE(f->Text(u"IPAdresse"_s)->text(), u"255.255.255.255"_s);
    // Kind 0 is shown, nothing selected; the catalogue holds its fields.
    EXPECT_TRUE(f->VorgabeButton(0)->isChecked());
    EXPECT_EQ(f->LetztVorgabeAktiv(), 0);
    EXPECT_FALSE(f->VorgabeLoeschen()->isEnabled());
    EXPECT_FALSE(f->HochButton()->isEnabled());
    EXPECT_FALSE(f->TiefButton()->isEnabled());
    // Loading is no change.
    const VoreinMenue::Flags &d = f->Dirty();
    EXPECT_FALSE(d.allgemein || d.ausgabe || d.export_ || d.vorgabe || d.ausListe);
}

TEST_P(VoreinFensterTest, StoredValuesShowAndTheRulesBetweenFieldsApply)
{
    const std::pair<const char16_t *, const char16_t *> gespeichert[] = {
        {u"WaehrungTausender", u"."}, {u"WaehrungTrenn", u","}, {u"WaehrungNachstellen", u"5"},
        {u"WaehrungVor", u"CHF"}, {u"LaengeModellEinheit", u"MM"}, {u"LaengeOriginalEinheit", u"furlong"},
        {u"DatumFormat", u"3"}, {u"ListSchriftGroesseDrucker", u"15"}, {u"ListSchriftGroesseBildschirm", u"12"},
        {u"ListSchriftGroesseDialoge", u"15"}, {u"DruckenPDF", u"1"}, {u"DruckenCUPS", u"1"},
        {u"ListHintergrund", u"0"}, {u"SteckbriefSeite", u"1"}, {u"SteckbriefTrenn", u"1"},
        {u"SteckbriefBildGroesseVon", u"7"}, {u"SteckbriefBildGroesseBis", u"2"}, {u"ExportTrennZeichen", u"2"},
        {u"HTMLNotiz", u"Notizen"}, {u"Datensicherung", u"0"}, {u"BackupOrdner", u"1"}, {u"MaxBackup", u"4"},
        {u"iOSSyncDirekt", u"1"}, {u"Port", u"8123"}, {u"AutoUpdate", u"0"}, {u"FeldHoeheDialoge", u"6"},
    };
    // The values are written before oeffne(), so opening has to read them and apply the rules
    // between fields.
    for (const auto &[feld, text] : gespeichert)
        speichere(QString::fromUtf16(feld), QString::fromUtf16(text));
    VoreinMenue *f = oeffne();
    // Some stored values are not shown as stored: 5 decimals become 2, "MM" becomes "mm",
    // "furlong" shows "m", printer size 15 shows 11 and dialog size 15 shows System. The spooler
    // switch reads "0-" although 1 is stored, because PDF output is on; the separator switch is on
    // but disabled ("1-") while one model per page is on.
    const std::pair<const char16_t *, const char16_t *> erwartet[] = {
        {u"TausenderTrenn", u""},    // "." is never the thousands separator
        {u"NachkommaStellen", u"2"}, // at most two decimals
        {u"Vorkomma", u"CHF"}, {u"LaengeModell", u"mm"}, {u"LaengeOrg", u"m"}, {u"Datumformat", u"yyyy/mm/dd"},
        {u"SchriftGroesseDrucker", u"11"}, {u"SchriftGroesseBildschirm", u"12"},
        {u"SchriftGroesseDialoge", u"System"}, {u"DruckPDF", u"1"}, {u"DruckCUPS", u"0-"},
        {u"ListHintergrund", u"0"}, {u"SteckbriefSeiten", u"1"}, {u"SteckbriefTrenn", u"1-"},
        {u"BildergroesseVon", u"7"}, {u"BildergroesseBis", u"2"}, {u"ExportTrenn", u"Tabulator"},
        {u"HTMLNotiz", u"Notizen"}, {u"Backup", u"always"}, {u"OrdnerCheck", u"1"}, {u"MaxBackup", u"4"},
        {u"iOSSyncCheckDirekt", u"0"}, {u"iOSSyncCheckDirektSammlung", u"Collection: on"}, // not the user's
        {u"IPPort", u"8123-"}, {u"UpdateCheck", u"0"}, {u"FeldHoeheDialoge", u"Standard"},
    };
    for (const auto &[name, text] : erwartet)
        EXPECT_EQ(wert(f, QString::fromUtf16(name)), QString::fromUtf16(text)) << QString::fromUtf16(name).toStdString();
    // Coloured background lines are off ("0"), so the swatch is hidden on page 1.
    EXPECT_FALSE(f->Element(u"ListFarbe"_s)->isVisibleTo(f->SeitenFlaeche(1)));
    EXPECT_FALSE(f->Element(u"IPAdresse"_s)->isEnabled());
    // Showing corrected values, such as the dropped "." and the cut decimals, does not count as a
    // change on these three pages.
    EXPECT_FALSE(f->Dirty().allgemein || f->Dirty().ausgabe || f->Dirty().export_);

    // While typing: a decimal separator equal to the thousands separator empties it.
    f->Feld(u"TausenderTrenn"_s)->setText(u"'"_s);
    // setText alone runs the rule, so no typing is needed: the thousands field loses the "'" it
    // shares with the decimal field, which keeps it.
    f->Feld(u"KommaTrenn"_s)->setText(u"'"_s);
    EXPECT_EQ(f->Feld(u"TausenderTrenn"_s)->text(), QString());
    EXPECT_EQ(f->Feld(u"KommaTrenn"_s)->text(), u"'"_s);
    // Turning PDF off gives the spooler switch back, still off.
    f->Check(u"DruckPDF"_s)->click();
    EXPECT_EQ(wert(f, u"DruckCUPS"_s), u"0"_s);
    // Turning one model per page off enables the separator switch, which keeps its value 1.
    f->Check(u"SteckbriefSeiten"_s)->click();
    EXPECT_EQ(wert(f, u"SteckbriefTrenn"_s), u"1"_s);
}

TEST_P(VoreinFensterTest, TheSwatchAsksForTheRowColourAndACancelledChoiceStillCounts)
{
    VoreinMenue *f = oeffne();
    f->VoreinTab()->setCurrentIndex(1);
    QWidget *farbe = f->Element(u"ListFarbe"_s);
    // The first click asks the dialog fake for a colour, with the prompt and the current colour as
    // start; the fake returns none, so the colour stays.
    QTest::mouseClick(farbe, Qt::LeftButton);
    EXPECT_EQ(dialoge.farbPrompt, u"List backgound"_s);
    EXPECT_EQ(dialoge.farbStart, QColor(237, 243, 254));
    EXPECT_EQ(f->ListenFarbe(), QColor(237, 243, 254));
    // Even with no colour chosen, the Output page now counts as changed.
    EXPECT_TRUE(f->Dirty().ausgabe);
    // The fake now answers with a colour, so the second click takes it and OK on page 1 stores it
    // in the global preferences.
    dialoge.farbe = QColor(1, 2, 3);
    QTest::mouseClick(farbe, Qt::LeftButton);
    f->OK(1)->click();
    EXPECT_EQ(GlobaleDaten::VorEin->GetListFarbe(), QColor(1, 2, 3));
}

TEST_P(VoreinFensterTest, AServerCollectionHasNoBackupControls)
{
    // The database type is a global; it is reset at the end for the later tests, and the EXPECTs
    // in between do not stop the test before that.
    GlobaleDaten::DatenbankTyp = 5;
    VoreinMenue *f = oeffne();
    for (const char16_t *name : {u"Backup", u"OrdnerCheck", u"BackupOrdnerButton", u"MaxBackup"})
        EXPECT_FALSE(f->Element(QString::fromUtf16(name))->isEnabled());
    GlobaleDaten::DatenbankTyp = DbKind::Local;
}

// A screen reader reads each field by the label that describes it, not by
// the caption of the group box around it; the four fields of the currency
// row, which share one label, each by what it holds.
TEST_P(VoreinFensterTest, EachFieldIsReadByItsOwnLabel)
{
    // The expected names are the label texts, so the three font rows each read "Font:" and
    // "Size:", while the four currency fields each read their own name.
    VoreinMenue *f = oeffne();
    PruefeGeleseneNamen(
        f, {{"TausenderTrenn", u"Thousands separator"}, {"Vorkomma", u"Currency name"},
            {"KommaTrenn", u"Decimal separator"}, {"Nachkomma", u"Minor unit name"},
            {"NachkommaStellen", u"Decimal digits"}, {"LaengeModell", u"Length (Model):"},
            {"LaengeOrg", u"Length (Original):"}, {"Leistung", u"Power:"}, {"Gewicht", u"Weight:"},
            {"Anzug", u"Attraction:"}, {"Geschwindigkeit", u"Speed:"}, {"Datumformat", u"Date:"},
            {"Backup", u"Execute Backup"}, {"MaxBackup", u"Backup files"}, {"IPPort", u"Port:"},
            {"SchriftArtBildschirm", u"Font:"}, {"SchriftGroesseBildschirm", u"Size:"}, {"SchriftArtDrucker", u"Font:"},
            {"SchriftGroesseDrucker", u"Size:"}, {"SchriftArtDialoge", u"Font:"}, {"SchriftGroesseDialoge", u"Size:"},
            {"FeldHoeheDialoge", u"Text fields:"}, {"ControlHoeheDialoge", u"Controls:"},
            {"BildergroesseVon", u"Picture size between"}, {"BildergroesseBis", u"and"},
            {"HTMLUebersicht", u"Overview:"}, {"HTMLHistorie", u"History:"}, {"HTMLErsatz", u"Spare Parts:"},
            {"HTMLFunktionen", u"Functions:"}, {"HTMLZug", u"Marshaling:"}, {"HTMLLeben", u"Life Cycle:"},
            {"HTMLNotiz", u"Notice:"}, {"HTMLVorschauHoehe", u"Picture height for preview:"},
            {"ExportTrenn", u"to separate columns"}});
}

// A copy built without the release key checks for no updates: the switch
// shows it off and disabled, in the menu item's words, however the user set
// it; and OK keeps the user's choice for a copy that can check.
TEST_P(VoreinFensterTest, WithoutTheReleaseKeyTheUpdateSwitchIsOffAndSaysWhy)
{
    // With an empty key set, a build that can still check for updates cannot show the disabled
    // state, so the test skips.
    VersionsSignatur::SetzeSchluessel({});
    if (UpdatePruefen::KannPruefen())
        GTEST_SKIP() << "this build has a release key";
    // User settings go to a temporary folder, so the write below does not touch the real
    // preferences; the folder is removed when the test ends.
    QTemporaryDir prefOrdner;
    GlobaleDaten::PrefOrdner = prefOrdner.path();
    // The user's choice is on and the collection's stored value is off, so neither of them can
    // explain the switch being off.
    ASSERT_TRUE(BenutzerEinstellungen::Schreibe(u"AutoUpdate"_s, u"1"_s));
    speichere(u"AutoUpdate"_s, u"0"_s); // the collection's hint has nothing to offer either
    VoreinMenue *f = oeffne();
    // The switch shows off and disabled although the user chose on.
    EXPECT_EQ(wert(f, u"UpdateCheck"_s), u"0-"_s);
    EXPECT_EQ(f->Check(u"UpdateCheck"_s)->text(), u"Check for Updates (not in this copy)"_s);
    EXPECT_FALSE(f->Element(u"UpdateCheckSammlung"_s)->isVisibleTo(f->SeitenFlaeche(0)));
    EXPECT_FALSE(f->Element(u"UpdateCheckUebernehmen"_s)->isVisibleTo(f->SeitenFlaeche(0)));
    // The longer caption must still fit on page 0.
    PruefeKeinTextAbgeschnitten(f->SeitenFlaeche(0));
    // Changing another control on page 0 makes OK save the page, and the user's update choice must
    // survive that save.
    f->Check(u"AutoSpeichern"_s)->click();
    f->OK(0)->click();
    raeume();
    EXPECT_EQ(BenutzerEinstellungen::Lese(u"AutoUpdate"_s), u"1"_s);

    // With a 32-byte key set, the same user setting shows through again, with the plain caption.
    VersionsSignatur::SetzeSchluessel(QByteArray(32, 'k'));
    f = oeffne();
    EXPECT_EQ(wert(f, u"UpdateCheck"_s), u"1"_s);
    EXPECT_EQ(f->Check(u"UpdateCheck"_s)->text(), u"Check for Updates"_s);
    // The global path is cleared before the temporary folder is removed, so no later test uses a
    // folder that no longer exists.
    GlobaleDaten::PrefOrdner.clear();
}

TEST(VoreinMenueWerte, UnitPopUpsAndKindNumbersGiveWhatIsStored)
{
    // A unit pop-up writes its selected row, else its first, else nothing.
    QComboBox pop;
    // An empty pop-up has neither a selected row nor a first row, so nothing is written.
    EXPECT_EQ(VoreinMenue::GetPopWert(&pop), QString());
    pop.addItems({u"m"_s, u"mm"_s});
    pop.setCurrentIndex(1);
    EXPECT_EQ(VoreinMenue::GetPopWert(&pop), u"mm"_s);
    // With no row selected the first row is written.
    pop.setCurrentIndex(-1);
    EXPECT_EQ(VoreinMenue::GetPopWert(&pop), u"m"_s);

    // Numbers 1 to 18 give names; 0 and 19, one past each end, give an empty string.
    const std::pair<int, const char16_t *> arten[] = {{0, u""},           {1, u"Hersteller"}, {8, u"Ort"},
                                                      {11, u"Gleissystem"}, {14, u"Stromsystem"}, {18, u"Zugbildung"},
                                                      {19, u""}};
    for (const auto &[n, name] : arten)
        EXPECT_EQ(VoreinMenue::VorgabeNr2Name(n), QString::fromUtf16(name)) << n;
}

// The suite runs with the local database kind only; RefSammlung::Name turns that parameter into
// the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Sammlung, VoreinFensterTest, ::testing::Values(int(DbKind::Local)), RefSammlung::Name);
