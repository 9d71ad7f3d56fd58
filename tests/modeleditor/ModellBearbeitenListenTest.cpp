// The model editor's four dependent lists on both database kinds: what they
// show and how they sort, their buttons, the record editors they open, the
// deletion of selected rows and the copy and paste of records between models.
#include "ModellEditorFixture.h"

#include "menus/CMRoutinen.h"
#include "sql/RecordSet.h"
#include "modeleditor/ModellEditorDienste.h"
#include "widgets/CopyListe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

// Midnight of the given day, the form the date columns of the rows inserted in SetUp take.
QDateTime Tag(int j, int m, int t)
{
    return QDateTime(QDate(j, m, t), QTime(0, 0));
}

// Ties a list kind to the widget name of its list and to the stem that Knopf puts before a button
// suffix, so "Hist" and "Loeschen" give the button "HistLoeschen".
struct Art {
    ListenArt art;
    const char16_t *liste;
    const char16_t *knopf; // name stem of its buttons
};
// The order matters: the tests pick kinds by index, and SetUp numbers the editor hooks in the same
// order, so the 2 in a recorded call such as "Einfuegen 2 M1" means Arten[2], the life cycle.
constexpr Art Arten[] = {{ListenArt::Historie, u"HistListe", u"Hist"},
                         {ListenArt::Funktion, u"FunkListe", u"Funk"},
                         {ListenArt::Leben, u"LebenListe", u"Leben"},
                         {ListenArt::Zug, u"ZugListe", u"Zug"}};

// The parameter is the database kind, one run each for the local and the PostgreSQL collection as
// instantiated at the end of the file.
class ListenTest : public ModellEditorFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        MQ_KIND_VORAUSSETZUNG(GetParam());
        SetUpSammlung(GetParam());
        ASSERT_NE(m_db, nullptr);
        // The collection already holds H1, H2, F1, L1 and ZB1 for M1, as the expected rows of the
        // first test show; these rows add entries whose codes A1 and P1 the lists must resolve
        // through Vorgabewerte, to "Wartung" and "grün".
        Fuege(u"Vorgabewerte"_s, {{u"ID"_s, u"A1"_s}, {u"Art"_s, u"Aktion"_s}, {u"Wert"_s, u"Wartung"_s}});
        Fuege(u"Vorgabewerte"_s, {{u"ID"_s, u"P1"_s}, {u"Art"_s, u"Lackierung"_s}, {u"Wert"_s, u"grün"_s}});
        Fuege(u"Historie"_s, {{u"ID"_s, u"H3"_s}, {u"ModellID"_s, u"M1"_s}, {u"Aktion"_s, u"A1"_s},
                              {u"Datum"_s, Tag(1950, 3, 1)}, {u"Titel"_s, u"Kessel"_s}, {u"Textfeld"_s, u"a\nb"_s}});
        Fuege(u"Funktionen"_s, {{u"ID"_s, u"F2"_s}, {u"ModellID"_s, u"M1"_s}, {u"Nummer"_s, u"9"_s}});
        Fuege(u"Funktionen"_s, {{u"ID"_s, u"F3"_s}, {u"ModellID"_s, u"M1"_s}, {u"Nummer"_s, u"10"_s}});
        Fuege(u"Lebenslauf"_s, {{u"ID"_s, u"L2"_s}, {u"ModellID"_s, u"M1"_s}, {u"Dienststelle"_s, u"Bw Ulm"_s},
                                {u"VonDatum"_s, Tag(1950, 3, 1)}, {u"BisDatum"_s, Tag(1960, 12, 31)},
                                {u"Lackierung"_s, u"P1"_s}});
        // The rows are committed before any editor of the test reads them.
        db().commit();
        // Resets every service hook so that the stubs below are the only ones set; TearDown clears
        // them again so that none reaches the next test.
        Dienste() = {};
        // Like the record editors, each marks its window key open.
        const std::pair<DatensatzEditorZugang *, QString> editoren[] = {
            {&Dienste().Historie, u"Historie"_s}, {&Dienste().Funktion, u"Funktion"_s},
            {&Dienste().Leben, u"Leben"_s}, {&Dienste().Zug, u"Zug"_s}};
        // Counts the editors in the order of Arten, so each recorded call names its kind by that
        // index.
        int art = 0;
        for (const auto &[editor, name] : editoren) {
            // Each stub records its call as text in aufrufe and marks the editor's window key
            // open, so DimButtons then sees an open record editor and turns off insert and change,
            // as the third test checks.
            editor->SetzeEinfuegen = [this, art, name](const QString &id) {
                einstellungen.SetOffen(name + u"Einfuegen"_s);
                aufrufe.append(u"Einfuegen %1 %2"_s.arg(art).arg(id));
            };
            editor->SetzeAendern = [this, art, name](const QString &id, int zeile) {
                einstellungen.SetOffen(name + u"Aendern"_s);
                aufrufe.append(u"Aendern %1 %2 %3"_s.arg(art).arg(id).arg(zeile));
            };
            ++art;
        }
        // A live evaluation window that the copies refresh.
        Dienste().Auswertungen.insert(u"Historie"_s,
                                      {.offen = [this]() -> QWidget * { return &auswertung; },
                                       .aktualisiere = [this] { aufrufe.append(u"AktualisiereFenster"_s); }});
    }
    void TearDown() override
    {
        // Hooks, the context menu chooser and the ID check are all reset before the fixture's own
        // teardown, so none of them is left set for the next test.
        Dienste() = {};
        CMRoutinen::SetzeAuswahl({});
        CopyListe::SetzeIdPruefung({});
        ModellEditorFixture::TearDown();
    }

    // The editor showing a model's lists.
    ModellBearbeiten *Lade(const QString &modellId)
    {
        // Reuses the fixture's editor and loads the model into it; EXPECT rather than ASSERT
        // because the helper returns a value.
        ModellBearbeiten *f = Editor();
        EXPECT_TRUE(f->WerteEintragen(modellId));
        return f;
    }
    // Looks the list up by its widget name in the editor's register.
    static CopyListe *Liste(ModellBearbeiten *f, const Art &a) { return f->Register().Hole<CopyListe>(a.liste); }
    static QPushButton *Knopf(ModellBearbeiten *f, const Art &a, const char16_t *was)
    {
        return f->Register().Hole<QPushButton>(QString(QString::fromUtf16(a.knopf) + QString::fromUtf16(was)));
    }
    // Each row as its cells and hidden ID, joined by "|".
    static QStringList Zeilen(ModellBearbeiten *f, const Art &a)
    {
        // Reads the list through its model, so a row shows as its cell texts followed by the ID
        // the list keeps for that row, for example "Wartung|01.03.1950|Kessel|a\nb|H3".
        QStringList zeilen;
        const QAbstractItemModel *m = Liste(f, a)->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList zellen;
            for (int c = 0; c < m->columnCount(); ++c)
                zellen.append(m->index(r, c).data().toString());
            zellen.append(f->Listen().GetListenID(a.art, r));
            zeilen.append(zellen.join(u'|'));
        }
        return zeilen;
    }
    static void Markiere(CopyListe *liste, const QList<int> &zeilen)
    {
        // Clears the selection first, so an empty list of rows leaves nothing selected; each row
        // is selected whole.
        liste->clearSelection();
        for (int z : zeilen)
            liste->selectionModel()->select(liste->model()->index(z, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QString Wert(const QString &sql, const QVariantList &werte = {})
    {
        // The first column of the first row, or a null string when the query finds no row.
        const auto z = DbTest::Zeilen(db(), sql, werte);
        return z.isEmpty() ? QString() : z.first().value(0).toString();
    }
    int Grabsteine(const QString &tabelle)
    {
        // Counts the tombstone rows that deletions write into Geloescht for one table.
        return Anzahl(u"select count(*) from Geloescht where LoeschTabelle = ?"_s, {tabelle});
    }
    QByteArray Bild(const QString &id)
    {
        auto rs = db().select(u"select BildPict from Lebenslauf where ID = ?"_s, {id});
        if (!rs || rs->eof())
            return {};
        // SQLite keeps the picture bytes in the column itself; on PostgreSQL the column holds a
        // large object ID that must be read separately, with 0 meaning no picture.
        if (GetParam() != DbKind::PostgreSql)
            return rs->blob(u"BildPict"_s);
        const quint32 oid = quint32(rs->int64(u"BildPict"_s));
        return oid ? db().largeObjectRead(oid) : QByteArray();
    }

    // Every stubbed editor call and window refresh, in the order they happened.
    QStringList aufrufe;
    // The widget the stubbed evaluation window returns as open.
    QWidget auswertung;
};

TEST_P(ListenTest, ListsShowNamesDatesTextsAndHiddenIdsInTheirSortOrder)
{
    ModellBearbeiten *f = Lade(u"M1"_s);
    // History, functions and trains end sorted by the first column, the life
    // cycle by "From" with the undated event last; line breaks stay.
    EXPECT_EQ(Zeilen(f, Arten[0]), (QStringList{u"||Radsatz||H1"_s, u"||Motor||H2"_s, u"Wartung|01.03.1950|Kessel|a\nb|H3"_s}));
    // The functions list keeps the order F1, F2, F3 of its first column, which is empty for all
    // three.
    EXPECT_EQ(Zeilen(f, Arten[1]), (QStringList{u"||||F1"_s, u"|9|||F2"_s, u"|10|||F3"_s}));
    EXPECT_EQ(Zeilen(f, Arten[2]),
              (QStringList{u"Bw Ulm|01.03.1950|31.12.1960|grün||||L2"_s, u"Bw Hof|||||||L1"_s}));
    EXPECT_EQ(Zeilen(f, Arten[3]), (QStringList{u"AAA Zug||||ZB1"_s}));
    EXPECT_EQ(f->Listen().GetHistListAnzahl(), 3);
    EXPECT_EQ(f->Listen().GetFunkListAnzahl(), 3);
    EXPECT_EQ(f->Listen().GetlebenListAnzahl(), 2);
    EXPECT_EQ(f->Listen().GetZugListAnzahl(), 1);
    EXPECT_EQ(f->Listen().GetLebenID(0), u"L2"_s);
    EXPECT_TRUE(f->Listen().GetZugID(1).isEmpty());

    // Numbers of functions sort as text; a date column as dates, the empty one last either way.
    Liste(f, Arten[1])->sortByColumn(1, Qt::AscendingOrder);
    // Sorting the numbers as text puts the empty F1 first and then "10" before "9", so F3 is row 1
    // and F2 row 2.
    EXPECT_EQ(f->Listen().GetFunkID(1), u"F3"_s);
    Liste(f, Arten[0])->sortByColumn(1, Qt::DescendingOrder);
    // Descending by date, H3, the only dated entry, comes first and the undated ones follow.
    EXPECT_EQ(f->Listen().GetHistID(0), u"H3"_s);
    // A rebuild keeps the life cycle's sort column only.
    Liste(f, Arten[2])->sortByColumn(2, Qt::AscendingOrder);
    // After the rebuild the history list is back on column 0 while the life cycle keeps column 2.
    f->Listen().ErstelleAlleListen();
    EXPECT_EQ(Liste(f, Arten[0])->horizontalHeader()->sortIndicatorSection(), 0);
    EXPECT_EQ(Liste(f, Arten[2])->horizontalHeader()->sortIndicatorSection(), 2);

    // A model without dependents: empty lists, counts of 0.
    f = Lade(u"M2"_s);
    for (const Art &a : Arten)
        EXPECT_EQ(f->Listen().GetListenAnzahl(a.art), 0);
}

TEST_P(ListenTest, ButtonsFollowTheSelectionAndTheOpenRecordEditor)
{
    ModellBearbeiten *f = Lade(u"M1"_s);
    struct Fall {
        int art;
        QList<int> zeilen;
        const char *offen; // a window key of the kind's record editor, or none
        std::array<bool, 4> an; // insert, change, delete, copy
    };
    // The table states the rules: change and copy are on only for a single selected row, delete
    // for any selection, insert whenever the kind's record editor is not open, and an open editor
    // window turns off all four buttons.
    const Fall faelle[] = {
        {0, {}, nullptr, {true, false, false, false}},       {0, {1}, nullptr, {true, true, true, true}},
        {1, {0, 1, 2}, nullptr, {true, false, true, false}}, {0, {0, 2}, "HistorieEinfuegen", {false, false, false, false}},
        {2, {0}, "LebenAendern", {false, false, false, false}}, {2, {}, nullptr, {true, false, false, false}},
    };
    const char16_t *namen[] = {u"Einfuegen", u"Aendern", u"Loeschen", u"Kopieren"};
    for (const Fall &fall : faelle) {
        const Art &a = Arten[fall.art];
        // The key is set before DimButtons and reset after the checks, so each case starts with
        // every editor closed.
        if (fall.offen)
            einstellungen.SetOffen(QString::fromLatin1(fall.offen));
        Markiere(Liste(f, a), fall.zeilen);
        // Button states are recomputed only when DimButtons runs, so it follows the change of
        // selection and open keys.
        f->DimButtons();
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(Knopf(f, a, namen[k])->isEnabled(), fall.an[k])
                << QString::fromUtf16(a.liste).toStdString() << " " << fall.zeilen.size() << " " << k;
        // The other kinds follow their own rules.
        EXPECT_TRUE(Knopf(f, Arten[3], u"Einfuegen")->isEnabled());
        if (fall.offen)
            einstellungen.ResetOffen(QString::fromLatin1(fall.offen));
        Liste(f, a)->clearSelection();
    }
}

TEST_P(ListenTest, InsertChangeAndDoubleClickHandTheRecordToItsEditor)
{
    ModellBearbeiten *f = Lade(u"M1"_s);
    CopyListe *leben = Liste(f, Arten[2]);
    Knopf(f, Arten[2], u"Einfuegen")->click();
    // Closes the insert editor again; while its key is open the change button would stay off.
    einstellungen.ResetOffen(u"LebenEinfuegen"_s);
    Markiere(leben, {1});
    Knopf(f, Arten[2], u"Aendern")->click();
    // Row 1 of the life cycle is L1, because the undated entry sorts after L2.
    EXPECT_EQ(aufrufe, (QStringList{u"Einfuegen 2 M1"_s, u"Aendern 2 L1 1"_s}));
    // The changed row is deselected; insert and change wait for the editor.
    EXPECT_TRUE(leben->selectionModel()->selectedRows().isEmpty());
    EXPECT_FALSE(Knopf(f, Arten[2], u"Einfuegen")->isEnabled());
    EXPECT_FALSE(Knopf(f, Arten[2], u"Aendern")->isEnabled());

    aufrufe.clear();
    einstellungen.ResetOffen(u"LebenAendern"_s);
    f->show();
    CopyListe *hist = Liste(f, Arten[0]);
    // Makes the list 400 pixels tall, so that there is empty space below its three rows at the
    // point (20, 390).
    hist->resize(hist->width(), 400);
    const QRect zeile = hist->visualRect(hist->model()->index(2, 0));
    // The click selects row 2, H3, and the double-click then opens it for change.
    QTest::mouseClick(hist->viewport(), Qt::LeftButton, {}, zeile.center());
    QTest::mouseDClick(hist->viewport(), Qt::LeftButton, {}, zeile.center());
    // A double-click below the last row does nothing.
    hist->clearSelection();
    QTest::mouseDClick(hist->viewport(), Qt::LeftButton, {}, QPoint(20, 390));
    // Only the double-click on H3 reached the editor; the one on the empty area recorded nothing.
    EXPECT_EQ(aufrufe, (QStringList{u"Aendern 0 H3 2"_s}));
}

TEST_P(ListenTest, ContextMenuOffersTheEnabledButtons)
{
    ModellBearbeiten *f = Lade(u"M1"_s);
    f->show();
    QStringList angeboten;
    int waehle = CMRoutinen::ListeKopieren;
    // Stands in for showing the menu: records the offered texts and returns the action whose data
    // equals waehle, or null when none matches.
    CMRoutinen::SetzeAuswahl([&](QMenu &menu, const QPoint &) -> QAction * {
        angeboten.clear();
        QAction *gewaehlt = nullptr;
        for (QAction *eintrag : menu.actions()) {
            angeboten.append(eintrag->text());
            if (eintrag->data().toInt() == waehle)
                gewaehlt = eintrag;
        }
        return gewaehlt;
    });
    CopyListe *zug = Liste(f, Arten[3]);
    // The centre of the first train row, where both right-clicks land.
    const QPoint ort = zug->visualRect(zug->model()->index(0, 0)).center();
    // Nothing selected: insert only.
    waehle = CMRoutinen::ListeEinfuegen;
    QTest::mouseClick(zug->viewport(), Qt::RightButton, {}, ort);
    EXPECT_EQ(angeboten, QStringList{u"Insert..."_s});
    // Choosing insert calls the train editor with the model's ID, which also marks ZugEinfuegen
    // open.
    EXPECT_EQ(aufrufe, QStringList{u"Einfuegen 3 M1"_s});
    // The train editor closed again. One row selected: all four; copy
    // duplicates the train entry in the model.
    einstellungen.ResetOffen(u"ZugEinfuegen"_s);
    // Recomputes the buttons after the key is reset; the menu offers only what the enabled buttons
    // allow.
    f->DimButtons();
    Markiere(zug, {0});
    waehle = CMRoutinen::ListeKopieren;
    QTest::mouseClick(zug->viewport(), Qt::RightButton, {}, ort);
    EXPECT_EQ(angeboten, (QStringList{u"Insert..."_s, u"Change..."_s, u"Delete..."_s, u"Copy..."_s}));
    // Copying duplicates the train entry within M1, so two rows now exist for train Z1 and the
    // list shows both.
    EXPECT_EQ(Anzahl(u"select count(*) from Zugbildung where ModellID = 'M1' and Zug = 'Z1'"_s), 2);
    EXPECT_EQ(f->Listen().GetZugListAnzahl(), 2);
}

TEST_P(ListenTest, DeletingSelectedRowsCommitsAsOneWithTheTombstonesOfTheKind)
{
    struct Fall {
        int art;
        QList<int> zeilen;
        QString tabelle;
        int bleiben;
        std::vector<std::pair<QString, int>> grabsteine;
    };
    // History rows 0 and 2 are H1 and H3, and their three spare parts go with them under
    // tombstones of their own; the functions case expects no tombstone count at all.
    const std::vector<Fall> faelle = {
        {0, {0, 2}, u"Historie"_s, 1, {{u"Ersatzteile"_s, 3}, {u"Historie"_s, 2}}},
        {1, {1, 2}, u"Funktionen"_s, 1, {}},
        {2, {0}, u"Lebenslauf"_s, 1, {{u"Lebenslauf"_s, 1}}},
        {3, {0}, u"Zugbildung"_s, 0, {{u"Zugbildung"_s, 1}}},
    };
    ModellBearbeiten *f = Lade(u"M1"_s);
    for (const Fall &fall : faelle) {
        const Art &a = Arten[fall.art];
        Markiere(Liste(f, a), fall.zeilen);
        // Answers the delete confirmation in advance, as the click blocks on it.
        AntworteModal(u"OK"_s);
        Knopf(f, a, u"Loeschen")->click();
        EXPECT_EQ(Anzahl(u"select count(*) from "_s + fall.tabelle + u" where ModellID = 'M1'"_s), fall.bleiben)
            << fall.tabelle.toStdString();
        EXPECT_EQ(f->Listen().GetListenAnzahl(a.art), fall.bleiben);
        for (const auto &[tabelle, zahl] : fall.grabsteine)
            EXPECT_EQ(Grabsteine(tabelle), zahl) << tabelle.toStdString();
    }
    // Every spare part in the collection belonged to the deleted history entries.
    EXPECT_EQ(Anzahl(u"select count(*) from ErsatzTeile"_s), 0);
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
}

TEST_P(ListenTest, AFailedOrCancelledDeletionLeavesEveryRow)
{
    ModellBearbeiten *f = Lade(u"M1"_s);
    CopyListe *hist = Liste(f, Arten[0]);
    Markiere(hist, {0, 1, 2});
    // Cancelling the confirmation deletes nothing and keeps all three rows selected.
    AntworteModal(u"Cancel"_s);
    Knopf(f, Arten[0], u"Loeschen")->click();
    EXPECT_EQ(hist->selectionModel()->selectedRows().size(), 3);

    // The tombstones cannot be written: nothing of the three entries goes.
    db().execute(u"drop table Geloescht"_s);
    db().commit();
    AntworteModal(u"OK"_s);
    // Calls the deletion directly; it returns false, shows one error message and keeps all three
    // history rows with their three spare parts.
    EXPECT_FALSE(f->Listen().Loesche(ListenArt::Historie));
    EXPECT_EQ(Anzahl(u"select count(*) from Historie"_s), 3);
    EXPECT_EQ(Anzahl(u"select count(*) from ErsatzTeile"_s), 3);
    EXPECT_EQ(dialoge.meldungen, QStringList{ModellBearbeitenTexte::ResListenLoeschFehler()});
    EXPECT_EQ(f->Listen().GetHistListAnzahl(), 3);
}

TEST_P(ListenTest, KeysDeleteOnlyThroughAnEnabledButtonAndWaitForTheEditor)
{
    ModellBearbeiten *f = ZeigeEditor();
    Lade(u"M1"_s);
    CopyListe *funk = Liste(f, Arten[1]);
    f->Auswahl()->setCurrentIndex(1);
    funk->setFocus();
    Markiere(funk, {0});
    AntworteModal(u"OK"_s);
    // With one row selected and OK answered, Backspace deletes through the enabled button, leaving
    // 2 of 3.
    QTest::keyClick(funk, Qt::Key_Backspace);
    EXPECT_EQ(f->Listen().GetFunkListAnzahl(), 2);
    // Nothing selected: the delete button is off and Delete asks nothing.
    QTest::keyClick(funk, Qt::Key_Delete);
    EXPECT_EQ(f->Listen().GetFunkListAnzahl(), 2);
    // While the functions editor is open the arrows leave the selection alone.
    einstellungen.SetOffen(u"FunktionAendern"_s);
    f->DimButtons();
    funk->setCurrentIndex(funk->model()->index(0, 0));
    QTest::keyClick(funk, Qt::Key_Down);
    // The current row stays at 0 because the open editor blocks the arrow key.
    EXPECT_EQ(funk->currentIndex().row(), 0);
}

TEST_P(ListenTest, PasteCopiesRecordsIntoAnotherModelWithTheirPartsPicturesAndPeriod)
{
    ModellBearbeiten *f = ZeigeEditor();
    Lade(u"M1"_s);
    // Copies history rows 0 and 2 (H1, H3) and life cycle rows 0 and 1 (L2, L1) from M1 and pastes
    // each set into M2, reloading M1 after each round.
    for (const auto &[art, zeilen] : std::vector<std::pair<int, QList<int>>>{{0, {0, 2}}, {2, {0, 1}}}) {
        CopyListe *liste = Liste(f, Arten[art]);
        // Shows the page of the list being copied, 0 for history and 2 for the life cycle, before
        // it takes focus for the menu commands.
        f->Auswahl()->setCurrentIndex(art == 0 ? 0 : 2);
        liste->setFocus();
        Markiere(liste, zeilen);
        ASSERT_TRUE(f->MenueBefehl(u"EditCopy"_s, 0));
        // The copied IDs as held on the clipboard under the list's MIME type; they are only
        // printed when the paste fails.
        const QByteArray ids = QApplication::clipboard()->mimeData()->data(CopyListe::MimeTyp(liste->ListenName()));
        Lade(u"M2"_s);
        liste->setFocus();
        ASSERT_TRUE(f->MenueBefehl(u"EditPaste"_s, 0)) << ids.toStdString();
        Lade(u"M1"_s);
    }
    // The history entries in their list order, the one with its three spare parts.
    const QString radsatz = Wert(u"select ID from Historie where ModellID = 'M2' and Titel = 'Radsatz'"_s);
    EXPECT_EQ(Anzahl(u"select count(*) from Historie where ModellID = 'M2'"_s), 2);
    // The copy of Radsatz (H1) brought its three spare parts, each at price 350.
    EXPECT_EQ(Anzahl(u"select count(*) from ErsatzTeile where HistorieID = ? and Preis = 350"_s, {radsatz}), 3);
    EXPECT_EQ(Wert(u"select Aktion from Historie where ModellID = 'M2' and Titel = 'Kessel'"_s), u"A1"_s);
    // A closed period follows the source's end; the picture comes along.
    const auto ulm = DbTest::Zeilen(db(), u"select VonDatum, BisDatum from Lebenslauf where ModellID = 'M2' "
                                          "and Dienststelle = 'Bw Ulm'"_s);
    ASSERT_EQ(ulm.size(), 1);
    // L2 ran from 1.3.1950 to 31.12.1960; its copy starts on 1.1.1961, the day after the source's
    // end, and its end takes the 1715 date that the untouched insert writes for an empty date.
    EXPECT_EQ(ulm[0][0].toDateTime().date(), QDate(1961, 1, 1));
    EXPECT_EQ(ulm[0][1].toDateTime().date().year(), 1715);
    const QString hof = Wert(u"select ID from Lebenslauf where ModellID = 'M2' and Dienststelle = 'Bw Hof'"_s);
    // The copy of L1 carries the fixture's picture m_bild and its path.
    EXPECT_EQ(Bild(hof), m_bild);
    EXPECT_EQ(Wert(u"select BildPfad from Lebenslauf where ID = ?"_s, {hof}), u"/l1.png"_s);
    // One refresh of the other windows for the history paste, none for the life cycle.
    EXPECT_EQ(aufrufe, QStringList{u"AktualisiereFenster"_s});
    // The sources stay as they were.
    EXPECT_EQ(Anzahl(u"select count(*) from Historie where ModellID = 'M1'"_s), 3);
}

TEST_P(ListenTest, APasteThatFailsKeepsNothingOfIt)
{
    ModellBearbeiten *f = Lade(u"M2"_s);
    // The second entry's spare parts cannot be read: the first copy goes too.
    db().execute(u"drop table ErsatzTeile"_s);
    db().commit();
    EXPECT_FALSE(f->Listen().Kopiere(ListenArt::Historie, {u"H2"_s, u"H1"_s}));
    // The copy of H2 made before the failure is gone too, and one copy error is shown.
    EXPECT_EQ(Anzahl(u"select count(*) from Historie where ModellID = 'M2'"_s), 0);
    EXPECT_EQ(dialoge.meldungen, QStringList{ModellBearbeitenTexte::ResListenKopierFehler()});
    // A record deleted since it was copied is left out.
    EXPECT_TRUE(f->Listen().Kopiere(ListenArt::Funktion, {u"weg"_s, u"F1"_s}));
    EXPECT_EQ(f->Listen().GetFunkListAnzahl(), 1);
}

// Runs every test once per database kind and names each run after its kind.
INSTANTIATE_TEST_SUITE_P(Arten, ListenTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         [](const auto &info) { return info.param == DbKind::PostgreSql ? "PostgreSql" : "Sqlite"; });

} // namespace
