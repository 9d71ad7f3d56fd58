// The main window on the fixture collection: columns, cells, count line,
// filters and the category cascade, sorting, buttons, window memory.
#include "ModellListeFixture.h"

#include "DialogPruefung.h"
#include "core/GlobaleDaten.h"
#include "widgets/ListenSuche.h"
#include "modellist/ModellListeDienste.h"
#include "modellist/ModellListenModell.h"
#include "modellist/Modelle.h"
#include "widgets/CopyListe.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

class ModelleFensterTest : public ModellListeFixture
{
protected:
    QString Zelle(Modelle *f, const QString &id, const QString &schluessel)
    {
        const int spalte = int(f->TitelNamen().indexOf(schluessel));
        return f->ListenModell()->Text(Zeile(f, id), spalte);
    }
};

TEST_F(ModelleFensterTest, ColumnsComeFromTheCatalogueUpTo61)
{
    Modelle *f = Fenster();
    ASSERT_EQ(f->TitelNamen().size(), 61);
    EXPECT_EQ(f->TitelNamen().first(), u"Kategorie 1"_s);
    EXPECT_EQ(f->TitelNamen().last(), u"Getriebe"_s);
    EXPECT_FALSE(f->TitelNamen().contains(u"Notiz"_s));
    // English headings, the category levels under the user's names.
    EXPECT_EQ(f->ListenModell()->headerData(5, Qt::Horizontal).toString(), u"Railway"_s);
    EXPECT_EQ(f->ListenModell()->headerData(0, Qt::Horizontal).toString(), u"Categorie 1"_s);

    // Six fields: the designed list width (755) shared out equally.
    db().execute(u"update ListenAusgabe set ModellListe = ? where Nummer > ?"_s, {false, 6});
    db().commit();
    f->GesamtAktualisiere();
    ASSERT_EQ(f->TitelNamen().size(), 6);
    QList<int> breiten;
    for (int c = 0; c < 6; ++c)
        breiten.append(f->Hauptliste()->columnWidth(c));
    EXPECT_EQ(breiten, (QList<int>{123, 123, 123, 123, 123, 125}));

    // Every field switched off: no columns, no rows, no division by zero.
    db().execute(u"update ListenAusgabe set ModellListe = ?"_s, {false});
    db().commit();
    f->GesamtAktualisiere();
    EXPECT_TRUE(f->TitelNamen().isEmpty());
    EXPECT_EQ(f->GetListAnzahl(), 0);
    EXPECT_EQ(f->AnzahlAus()->text(), QString());
}

TEST_F(ModelleFensterTest, CellsFollowTheRuleOfTheirColumn)
{
    Modelle *f = Fenster();
    ASSERT_EQ(f->GetListAnzahl(), 3);
    EXPECT_EQ(f->AnzahlAus()->text(), u"3 Records"_s);
    const std::vector<std::tuple<const char *, const char16_t *, const char16_t *>> faelle = {
        {"M1", u"Kategorie 1", u"AAA Dampf"},  {"M1", u"Kategorie 2", u"Schlepptender"},
        {"M1", u"Händler", u"AAA Händler"},    {"M1", u"Hersteller", u"AAA Hersteller"},
        {"M1", u"Kaufpreis", u"1,250.00"},     {"M2", u"Kaufpreis", u"999.00"},
        {"M3", u"Kaufpreis", u""},             {"M1", u"Kaufdatum", u"01.02.2005"},
        {"M2", u"Kaufdatum", u""},             {"M1", u"Länge", u"12.3"},
        {"M3", u"Länge", u""},                 {"M1", u"Anzahl", u"2"},
        {"M1", u"Sound", u"X"},                {"M2", u"Sound", u""},
        {"M1", u"Bild 1", u"X"},               {"M1", u"Bild 2", u"X"}, // the path alone
        {"M1", u"Bild 3", u""},                {"M1", u"Erstes Produktionsjahr", u"1990"},
        {"M1", u"Letztes Produktionsjahr", u""}, {"M2", u"Baureihe", u"BR 103"},
    };
    for (const auto &[id, schluessel, text] : faelle) {
        SCOPED_TRACE(std::string(id) + " " + QString::fromUtf16(schluessel).toStdString());
        EXPECT_EQ(Zelle(f, QString::fromLatin1(id), QString::fromUtf16(schluessel)), QString::fromUtf16(text));
    }
    const auto ausrichtung = [&](const QString &schluessel) {
        return f->ListenModell()->index(0, int(f->TitelNamen().indexOf(schluessel))).data(Qt::TextAlignmentRole).toInt();
    };
    EXPECT_EQ(ausrichtung(u"Kaufpreis"_s) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(ausrichtung(u"Sound"_s) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(ausrichtung(u"Kaufdatum"_s) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(ModelleFensterTest, FiltersMarkTheListStaleUntilUpdated)
{
    Modelle *f = Fenster();
    EXPECT_FALSE(f->Aktualisieren()->isEnabled());
    EXPECT_TRUE(f->Hauptliste()->isEnabled());
    EXPECT_TRUE(f->Hinweis()->isHidden());

    f->Baureihe()->setText(u"br"_s);
    EXPECT_TRUE(f->Aktualisieren()->isEnabled());
    EXPECT_FALSE(f->Hauptliste()->isEnabled());
    EXPECT_FALSE(f->Hinweis()->isHidden());
    EXPECT_EQ(f->GetListAnzahl(), 3); // no refill by itself
    f->Baureihe()->setText(QString());
    EXPECT_FALSE(f->Aktualisieren()->isEnabled());

    // The search is taken literally: ', % and _ are plain characters.
    const std::vector<std::pair<QString, QStringList>> suchen = {
        {u"br"_s, {u"M1"_s, u"M2"_s}}, {u"'"_s, {u"M3"_s}}, {u"%"_s, {u"M3"_s}}, {u"_"_s, {u"M3"_s}},
        {u"BR 0"_s, {u"M1"_s}}};
    for (const auto &[text, ids] : suchen) {
        f->Baureihe()->setText(text);
        QTest::keyClick(f, Qt::Key_Return); // Return presses Update
        EXPECT_EQ(Ids(f), ids) << text.toStdString();
    }
    f->Baureihe()->setText(u"nichts"_s);
    f->Aktualisiere();
    EXPECT_EQ(f->AnzahlAus()->text(), Modelle::ResKeinModellWarnung());
    EXPECT_EQ(f->AnzahlAus()->palette().color(QPalette::WindowText), QColor::fromRgb(GlobaleDaten::Rot.rgb()));

    f->Baureihe()->clear();
    Waehle(f->Haendler(), u"AAA Händler"_s);
    f->Aktualisiere();
    EXPECT_EQ(Ids(f), QStringList{u"M1"_s});
    EXPECT_EQ(f->AnzahlAus()->text(), u"1  Record"_s);
    f->Haendler()->setCurrentIndex(0);
    Waehle(f->Zug(), u"AAA Zug"_s);
    f->Aktualisiere();
    EXPECT_EQ(Ids(f), QStringList{u"M1"_s}); // the train filter
}

TEST_F(ModelleFensterTest, CategoryLevelsCascade)
{
    Modelle *f = Fenster();
    Waehle(f->Kategorie(1), u"AAA Dampf"_s);
    EXPECT_TRUE(f->Kategorie(2)->isEnabled());
    EXPECT_EQ(f->Kategorie(2)->count(), 2);
    Waehle(f->Kategorie(2), u"Schlepptender"_s);
    // A node without children leaves the next level with its empty row, disabled.
    EXPECT_EQ(f->Kategorie(3)->count(), 1);
    EXPECT_FALSE(f->Kategorie(3)->isEnabled());
    f->Aktualisiere();
    EXPECT_EQ(Ids(f), QStringList{u"M1"_s});

    // Back to the empty row: the deeper levels empty and disabled, no condition.
    f->Kategorie(1)->setCurrentIndex(0);
    for (int ebene = 2; ebene <= 5; ++ebene) {
        EXPECT_EQ(f->Kategorie(ebene)->count(), 1) << ebene;
        EXPECT_EQ(f->Kategorie(ebene)->currentIndex(), 0) << ebene;
        EXPECT_FALSE(f->Kategorie(ebene)->isEnabled()) << ebene;
    }
    f->Aktualisiere();
    EXPECT_EQ(f->GetListAnzahl(), 3);
}

TEST_F(ModelleFensterTest, EachDefaultValueFilterNarrowsTheList)
{
    // One value of each kind, held by one new model alone.
    struct Fall {
        const char16_t *art;
        QComboBox *(Modelle::*pop)() const;
    };
    const Fall faelle[] = {{u"Haendler", &Modelle::Haendler},     {u"Epoche", &Modelle::Epoche},
                           {u"Gesellschaft", &Modelle::Gesellschaft}, {u"Hersteller", &Modelle::Hersteller},
                           {u"Ort", &Modelle::Ort},                 {u"Bewertung", &Modelle::Bewertung}};
    for (const Fall &fall : faelle) {
        const QString art = QString::fromUtf16(fall.art);
        const QString wert = u"W"_s + art;
        Fuege(u"Vorgabewerte"_s, {{u"ID"_s, wert}, {u"Art"_s, art}, {u"Wert"_s, QString(u"ZZ "_s + art)}});
        Fuege(u"Modelle"_s, {{u"ID"_s, QString(u"F"_s + art)}, {u"Baureihe"_s, u"BR 50"_s}, {art, wert}});
    }
    db().commit();
    Modelle *f = Fenster();
    f->Baureihe()->setText(u"BR 50"_s);
    f->GesamtAktualisiere(); // the pop-ups learn the new values
    for (const Fall &fall : faelle) {
        const QString art = QString::fromUtf16(fall.art);
        QComboBox *pop = (f->*fall.pop)();
        Waehle(pop, u"ZZ "_s + art);
        f->Aktualisiere();
        EXPECT_EQ(Ids(f), QStringList{u"F"_s + art}) << art.toStdString();
        pop->setCurrentIndex(0);
    }
    // A full refresh clears the pop-ups and keeps the search text.
    Waehle(f->Ort(), u"ZZ Ort"_s);
    f->GesamtAktualisiere();
    EXPECT_EQ(f->Ort()->currentIndex(), 0);
    EXPECT_EQ(f->Baureihe()->text(), u"BR 50"_s);
    EXPECT_EQ(f->GetListAnzahl(), 6);
}

TEST_F(ModelleFensterTest, CategoryFilterReachesTheFifthLevel)
{
    // Below "AAA Dampf" / "Schlepptender" three more levels, each with two nodes.
    QString mutter = u"N11"_s;
    for (int ebene = 3; ebene <= 5; ++ebene) {
        for (int k = 1; k <= 2; ++k)
            Fuege(u"Kategorien"_s, {{u"ID"_s, u"K%1%2"_s.arg(ebene).arg(k)},
                                    {u"Nummer"_s, QString(mutter + QString::number(k))},
                                    {u"MotherNummer"_s, mutter}, {u"Ebene"_s, ebene},
                                    {u"Wert"_s, u"Ebene %1 Knoten %2"_s.arg(ebene).arg(k)}});
        mutter += u'1';
    }
    Fuege(u"Modelle"_s, {{u"ID"_s, u"F5"_s}, {u"Kategorie1"_s, u"N1"_s}, {u"Kategorie2"_s, u"N11"_s},
                         {u"Kategorie3"_s, u"N111"_s}, {u"Kategorie4"_s, u"N1111"_s},
                         {u"Kategorie5"_s, u"N11111"_s}});
    db().commit();
    Modelle *f = Fenster();
    EXPECT_EQ(Zelle(f, u"F5"_s, u"Kategorie 5"_s), u"Ebene 5 Knoten 1"_s);
    Waehle(f->Kategorie(1), u"AAA Dampf"_s);
    Waehle(f->Kategorie(2), u"Schlepptender"_s);
    for (int ebene = 3; ebene <= 5; ++ebene) {
        ASSERT_TRUE(f->Kategorie(ebene)->isEnabled()) << ebene;
        EXPECT_EQ(f->Kategorie(ebene)->count(), 3) << ebene; // the empty row and two nodes
        Waehle(f->Kategorie(ebene), u"Ebene %1 Knoten 1"_s.arg(ebene));
    }
    f->Aktualisiere();
    EXPECT_EQ(Ids(f), QStringList{u"F5"_s});
    Waehle(f->Kategorie(5), u"Ebene 5 Knoten 2"_s);
    f->Aktualisiere();
    EXPECT_TRUE(Ids(f).isEmpty());

    // Back to level 2: both models below "Schlepptender".
    f->Kategorie(3)->setCurrentIndex(0);
    EXPECT_EQ(f->Kategorie(5)->currentIndex(), 0);
    EXPECT_FALSE(f->Kategorie(5)->isEnabled());
    f->Aktualisiere();
    EXPECT_EQ(Ids(f), (QStringList{u"F5"_s, u"M1"_s})); // a filtered list is in ID order
}

TEST_F(ModelleFensterTest, SortsByValueWithEmptyDatesLast)
{
    Modelle *f = Fenster();
    auto sortiere = [&](const QString &schluessel, Qt::SortOrder richtung) {
        f->Hauptliste()->sortByColumn(int(f->TitelNamen().indexOf(schluessel)), richtung);
        return Ids(f);
    };
    // 999.00 before 1,250.00; the empty amount counts as 0.
    EXPECT_EQ(sortiere(u"Kaufpreis"_s, Qt::AscendingOrder), (QStringList{u"M3"_s, u"M2"_s, u"M1"_s}));
    EXPECT_EQ(sortiere(u"Länge"_s, Qt::AscendingOrder), (QStringList{u"M3"_s, u"M1"_s, u"M2"_s}));
    // 1920 before 1999; the model without a date last in either direction.
    EXPECT_EQ(sortiere(u"Z-Stellung"_s, Qt::AscendingOrder), (QStringList{u"M1"_s, u"M2"_s, u"M3"_s}));
    EXPECT_EQ(sortiere(u"Z-Stellung"_s, Qt::DescendingOrder), (QStringList{u"M2"_s, u"M1"_s, u"M3"_s}));
    EXPECT_EQ(sortiere(u"Kaufdatum"_s, Qt::AscendingOrder), (QStringList{u"M3"_s, u"M1"_s, u"M2"_s}));
    EXPECT_EQ(sortiere(u"Baureihe"_s, Qt::DescendingOrder), (QStringList{u"M3"_s, u"M2"_s, u"M1"_s}));
    // The sort survives a refresh, and a row still gives its own model's ID.
    f->Aktualisiere();
    EXPECT_EQ(Ids(f), (QStringList{u"M3"_s, u"M2"_s, u"M1"_s}));
}

TEST_F(ModelleFensterTest, TrainSubsetShowsSortsAndFindsItsOwnRows)
{
    // M4 is in the train, M2 and M3 before it are not: the listed rows skip rows of the statement.
    Fuege(u"Modelle"_s, {{u"ID"_s, u"M4"_s}, {u"Baureihe"_s, u"ba 2"_s}, {u"KaufPreis"_s, 50000},
                         {u"Hersteller"_s, u"V2"_s}});
    Fuege(u"Zugbildung"_s, {{u"ID"_s, u"ZB4"_s}, {u"ModellID"_s, u"M4"_s}, {u"Zug"_s, u"Z1"_s}});
    db().commit();
    Modelle *f = Fenster();
    Waehle(f->Zug(), u"AAA Zug"_s);
    f->Aktualisiere();
    ASSERT_EQ(Ids(f), (QStringList{u"M1"_s, u"M4"_s}));
    EXPECT_EQ(Zelle(f, u"M4"_s, u"Baureihe"_s), u"ba 2"_s);
    EXPECT_EQ(Zelle(f, u"M4"_s, u"Kaufpreis"_s), u"500.00"_s);
    EXPECT_EQ(Zelle(f, u"M4"_s, u"Hersteller"_s), u"AAA Hersteller"_s);
    EXPECT_EQ(Zelle(f, u"M4"_s, u"Kaufdatum"_s), QString());
    EXPECT_EQ(Zelle(f, u"M1"_s, u"Baureihe"_s), u"BR 01"_s);
    // Find reads the cells of the listed rows, not of the statement's rows.
    EXPECT_EQ(ListenSuche::SucheAb(f->Hauptliste(), 0, 0, ListenSuche::Enthaelt, u"BA 2"_s), 1);
    EXPECT_EQ(ListenSuche::SucheAb(f->Hauptliste(), 0, 0, ListenSuche::Enthaelt, u"O'Neil"_s), -1);

    // Texts sort ignoring case ("ba 2" before "BR 01"); the empty date stays last.
    const int baureihe = int(f->TitelNamen().indexOf(u"Baureihe"_s));
    f->Hauptliste()->sortByColumn(baureihe, Qt::AscendingOrder);
    EXPECT_EQ(Ids(f), (QStringList{u"M4"_s, u"M1"_s}));
    f->Hauptliste()->sortByColumn(int(f->TitelNamen().indexOf(u"Kaufdatum"_s)), Qt::DescendingOrder);
    EXPECT_EQ(Ids(f), (QStringList{u"M1"_s, u"M4"_s}));
    EXPECT_EQ(ListenSuche::SucheAb(f->Hauptliste(), 0, 0, ListenSuche::Enthaelt, u"BA 2"_s), 1);
    EXPECT_EQ(f->ListenModell()->Text(1, baureihe), u"ba 2"_s);
}

TEST_F(ModelleFensterTest, ButtonsFollowSelectionAndEditor)
{
    QString geaendert;
    int geaendertZeile = -1;
    std::array<int, 11> positionen{};
    ModellListe::Dienste().SetzeAendern = [&](const QString &id, int zeile) {
        geaendert = id;
        geaendertZeile = zeile;
        einstellungen.SetOffen(u"ModelleAendern"_s);
    };
    ModellListe::Dienste().SetzeEinfuegen = [&](const QString &, const std::array<int, 11> &p) { positionen = p; };
    Modelle *f = Fenster();
    auto stand = [&] {
        return std::array{f->EinfuegenKnopf()->isEnabled(), f->AendernKnopf()->isEnabled(),
                          f->LoeschenKnopf()->isEnabled(), f->KopierenKnopf()->isEnabled()};
    };
    EXPECT_EQ(stand(), (std::array{true, false, false, false}));
    EXPECT_EQ(f->KontextEintraege(), QList<int>{201});
    Markiere(f, {0, 2});
    EXPECT_EQ(stand(), (std::array{true, false, true, false}));
    EXPECT_EQ(f->KontextEintraege(), (QList<int>{201, 203}));
    Markiere(f, {1});
    EXPECT_EQ(stand(), (std::array{true, true, true, true}));

    // Hand-off: the editor gets the row's model; then everything is blocked.
    const QString id = f->GetID(1);
    f->Aendere();
    EXPECT_EQ(geaendert, id);
    EXPECT_EQ(geaendertZeile, 1);
    EXPECT_EQ(stand(), (std::array{false, false, false, false}));
    EXPECT_TRUE(f->KontextEintraege().isEmpty());
    EXPECT_FALSE(f->MenueAktiviert(u"EditLoeschen"_s));
    einstellungen.ResetOffen(u"ModelleAendern"_s);

    Waehle(f->Haendler(), u"AAA Händler"_s);
    f->Aktualisiere();
    f->Einfuege();
    EXPECT_EQ(positionen[0], f->Haendler()->currentIndex());
    EXPECT_GT(positionen[0], 0);
}

TEST_F(ModelleFensterTest, BackspaceDeletesOnlyFromTheListWhenDeleteIsAllowed)
{
    Modelle *f = Fenster();
    Markiere(f, {0});
    // A text field with the focus keeps its Backspace.
    f->Baureihe()->setFocus();
    QTest::keyClick(f->Baureihe(), Qt::Key_Backspace);
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle"_s), 3);
    // Editor open: the delete command is off, so is the key.
    einstellungen.SetOffen(u"ModelleEinfuegen"_s);
    f->Hauptliste()->setFocus();
    Markiere(f, {0});
    QTest::keyClick(f->Hauptliste(), Qt::Key_Delete);
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle"_s), 3);
    einstellungen.ResetOffen(u"ModelleEinfuegen"_s);
    Markiere(f, {0});
    AntworteModal(u"OK"_s);
    QTest::keyClick(f->Hauptliste(), Qt::Key_Delete);
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle"_s), 2);
    EXPECT_EQ(f->GetListAnzahl(), 2);
    // Backspace, the delete key of the Mac keyboard, does the same.
    f->Hauptliste()->setFocus();
    Markiere(f, {0});
    AntworteModal(u"OK"_s);
    QTest::keyClick(f->Hauptliste(), Qt::Key_Backspace);
    EXPECT_EQ(f->GetListAnzahl(), 1);
}

TEST_F(ModelleFensterTest, AllColumnsReadableAndTheListScrollsSidewaysWithThem)
{
    Modelle *f = Fenster();
    f->show();
    QCoreApplication::processEvents();
    CopyListe *liste = f->Hauptliste();
    ASSERT_EQ(liste->model()->columnCount(), 61);
    // No heading is cut: every column is at least as wide as its heading needs.
    const QFontMetrics schrift(liste->horizontalHeader()->font());
    for (int c = 0; c < 61; ++c) {
        const QString titel = liste->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(liste->columnWidth(c), schrift.horizontalAdvance(titel)) << titel.toStdString();
    }
    // The scroll bar runs with the columns: the first columns show with the
    // thumb at the left end, the last ones with it at the right end, and the
    // first visible column never goes back while the value grows.
    QScrollBar *leiste = liste->horizontalScrollBar();
    ASSERT_GT(leiste->maximum(), 0);
    const auto griff = [leiste] {
        QStyleOptionSlider option;
        option.initFrom(leiste);
        option.orientation = Qt::Horizontal;
        option.minimum = leiste->minimum();
        option.maximum = leiste->maximum();
        option.sliderPosition = option.sliderValue = leiste->value();
        option.pageStep = leiste->pageStep();
        option.singleStep = leiste->singleStep();
        option.upsideDown = leiste->invertedAppearance();
        return leiste->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, leiste);
    };
    const QRect links = griff();
    int vorher = -1;
    for (int schritt = 0; schritt <= 10; ++schritt) {
        leiste->setValue(leiste->maximum() * schritt / 10);
        const int erste = liste->columnAt(0);
        EXPECT_GE(erste, vorher) << "value " << leiste->value();
        EXPECT_EQ(erste, liste->horizontalHeader()->logicalIndexAt(0));
        vorher = erste;
    }
    EXPECT_EQ(liste->columnAt(liste->viewport()->width() - 1), 60) << "at the end the last column shows";
    EXPECT_GT(griff().x(), links.x()) << "the thumb moved right";
    leiste->setValue(0);
    EXPECT_EQ(liste->columnAt(0), 0);
    EXPECT_EQ(griff(), links);
    EXPECT_LT(links.center().x(), leiste->width() / 2) << "first columns: thumb at the left end";
}

TEST_F(ModelleFensterTest, SettingsSurviveCloseAndOpen)
{
    Modelle *f = Fenster();
    f->Baureihe()->setText(u"BR"_s);
    Waehle(f->Haendler(), u"AAA Händler"_s);
    Waehle(f->Kategorie(1), u"AAA Dampf"_s);
    Waehle(f->Kategorie(2), u"Schlepptender"_s);
    f->Hauptliste()->setColumnWidth(0, 77);
    const int haendler = f->Haendler()->currentIndex();
    const int ebene1 = f->Kategorie(1)->currentIndex();
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Modelle::Offen(), nullptr);

    f = Fenster();
    EXPECT_EQ(f->Baureihe()->text(), u"BR"_s);
    EXPECT_EQ(f->Haendler()->currentIndex(), haendler);
    EXPECT_EQ(f->Kategorie(1)->currentIndex(), ebene1);
    EXPECT_EQ(f->Kategorie(2)->currentText(), u"Schlepptender"_s);
    EXPECT_EQ(f->Hauptliste()->columnWidth(0), 77);
    EXPECT_EQ(Ids(f), QStringList{u"M1"_s}); // the first fill applies them
    EXPECT_FALSE(f->Aktualisieren()->isEnabled());
}

TEST_F(ModelleFensterTest, WindowAtItsDesignedSizeClipsNoLabel)
{
    Modelle *f = Fenster();
    EXPECT_EQ(f->centralWidget()->size(), Modelle::DesignGroesse);
    // Nothing stored yet: in the middle of the screen.
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((f->frameGeometry().center() - schirm.center()).manhattanLength(), 8);
    PruefeKeinTextAbgeschnitten(f->centralWidget());
    f->Baureihe()->setText(u"x"_s); // the stale look with its note
    SpeichereBildschirmfoto(f, u"Modelle"_s);
    // Widening moves the right-locked controls only.
    const QRect liste = f->Hauptliste()->geometry();
    f->resize(f->width() + 100, f->height() + 40);
    EXPECT_EQ(f->Hauptliste()->geometry(), liste.adjusted(0, 0, 100, 40));
    EXPECT_EQ(f->Aktualisieren()->x(), 770);
    EXPECT_EQ(f->Haendler()->x(), 267);
}

} // namespace
