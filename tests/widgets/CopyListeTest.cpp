// Copy and paste of record IDs between lists of the same name.
#include "WidgetTestHilfen.h"

#include "db/Datenbank.h"
#include "db/Schema.h"
#include "widgets/CopyListe.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Fixture that swaps the ID check and the per-name copy operations for recorders, so each test can
// read which IDs were checked (geprueft), which were handed over (kopiert) and how many pastes ran
// (einfuegungen).
class CopyListeTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Clears the clipboard so that data left by an earlier test cannot be pasted into this
        // one.
        QApplication::clipboard()->clear();
        // Replaces the ID check with a stub. It records each call as "table/id" and accepts only
        // IDs listed in vorhanden.
        CopyListe::SetzeIdPruefung([this](const QString &table, const QString &id) {
            geprueft.append(table + u'/' + id);
            return vorhanden.contains(id);
        });
        // Registers a copy operation under each of the three list names. A paste only reaches the
        // operation registered under its list's name, and the recorded entry is prefixed with that
        // name.
        for (const char *name : {"HistListe", "FunkListe", "ModellListe"})
            CopyListe::RegistriereKopieren(QString::fromUtf8(name), [this, name](const QStringList &ids) {
                ++einfuegungen;
                for (const QString &id : ids)
                    kopiert.append(QString::fromUtf8(name) + u':' + id);
            });
        Fuelle(hist, u"HistListe"_s, {u"12"_s, u"15"_s, u"17"_s});
    }
    void TearDown() override
    {
        // The registered lambdas capture this, so they are removed before the fixture is
        // destroyed.
        for (const char *name : {"HistListe", "FunkListe", "ModellListe"})
            CopyListe::EntferneKopieren(QString::fromUtf8(name));
        // An empty function puts back the default check, which looks the ID up in the open
        // database (see DefaultCheckFindsTheIdInTheOpenDatabase).
        CopyListe::SetzeIdPruefung({});
        WidgetTest::TearDown();
    }
    // Names the list and fills it with one row per ID, in the given order. With the fixture's IDs,
    // rows 0, 1 and 2 hold IDs 12, 15 and 17.
    static void Fuelle(CopyListe &list, const QString &name, const QStringList &ids)
    {
        list.SetzeName(name);
        list.Modell()->SetzeSpalten({u"Titel"_s, u"Datum"_s});
        std::vector<ListenZeile> rows;
        for (const QString &id : ids)
            rows.push_back({{u"Eintrag "_s + id, u"01.02.2010"_s}, id});
        list.Modell()->SetzeZeilen(std::move(rows));
    }
    // Clears first, then adds whole rows one by one, so the result is exactly the listed rows and
    // nothing selected before.
    static void Markiere(CopyListe &list, std::initializer_list<int> rows)
    {
        list.clearSelection();
        for (int row : rows)
            list.selectionModel()->select(list.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    CopyListe hist;
    QStringList vorhanden = {u"12"_s, u"15"_s, u"17"_s};
    QStringList kopiert;
    QStringList geprueft;
    int einfuegungen = 0; // calls of the copy operation: one per paste
};

TEST_F(CopyListeTest, CopyPutsOnlyTheIdsUnderTheListsType)
{
    Markiere(hist, {2, 0});
    ASSERT_TRUE(hist.EditCopyAction());
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // Rows 2 and 0 are selected, yet the clipboard holds "12:17". The IDs are written in row
    // order, not selection order, and joined by colons.
    EXPECT_EQ(data->data(CopyListe::MimeTyp(u"HistListe"_s)), QByteArray("12:17"));
    // A named list puts no plain text on the clipboard, only its own type.
    EXPECT_FALSE(data->hasText());
}

TEST_F(CopyListeTest, PasteCopiesEachIdInOrderAndCanRepeat)
{
    CopyListe other;
    Fuelle(other, u"HistListe"_s, {});
    Markiere(hist, {0, 1});
    QTest::keyClick(&hist, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&other, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(other.EditPasteAction());
    EXPECT_EQ(kopiert, (QStringList{u"HistListe:12"_s, u"HistListe:15"_s, u"HistListe:12"_s, u"HistListe:15"_s}));
    EXPECT_EQ(einfuegungen, 2); // each paste hands its IDs over at once
    // For the list "HistListe" the check is asked about the table "Historie".
    EXPECT_EQ(geprueft.first(), u"Historie/12"_s);
}

TEST_F(CopyListeTest, IdsPasteOnlyIntoAListOfTheSameName)
{
    CopyListe funk;
    Fuelle(funk, u"FunkListe"_s, {});
    CopyListe modelle;
    Fuelle(modelle, u"ModellListe"_s, {});
    Markiere(hist, {0});
    hist.EditCopyAction();
    // The clipboard type includes the list name, so lists of other names return false and their
    // copy operations never run.
    EXPECT_FALSE(funk.EditPasteAction());
    EXPECT_FALSE(modelle.EditPasteAction());
    EXPECT_TRUE(kopiert.isEmpty());
}

TEST_F(CopyListeTest, NothingSelectedLeavesTheClipboardAlone)
{
    QApplication::clipboard()->setText(u"vorher"_s);
    hist.clearSelection();
    // With no selection the copy returns false and leaves the clipboard text untouched.
    EXPECT_FALSE(hist.EditCopyAction());
    EXPECT_EQ(QApplication::clipboard()->text(), u"vorher"_s);
}

TEST_F(CopyListeTest, ForeignOrStaleIdsAreSkipped)
{
    // Another program wrote our type: deleted, overlong, injected and empty IDs.
    auto *data = new QMimeData;
    // One character longer than the allowed ID length.
    const QString overlong(CopyListe::MaxIdLaenge + 1, u'1');
    data->setData(CopyListe::MimeTyp(u"HistListe"_s),
                  (u"15:99::"_s + overlong + u":12' or '1'='1:17"_s).toUtf8());
    QApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(hist.EditPasteAction());
    EXPECT_EQ(kopiert, (QStringList{u"HistListe:15"_s, u"HistListe:17"_s}));
    // The overlong ID is dropped before the check is ever asked about it.
    EXPECT_FALSE(geprueft.contains(u"Historie/"_s + overlong));
}

TEST_F(CopyListeTest, UnnamedListCopiesVisibleCellsAsText)
{
    CopyListe plain;
    plain.Modell()->SetzeSpalten({u"a"_s, u"b"_s});
    // This list is never named, so its copy puts the visible cells on the clipboard as text.
    plain.Modell()->SetzeZeilen({{{u"x"_s, u"1"_s}, u"id1"_s}, {{u"y"_s, u"2"_s}, u"id2"_s}});
    einstellungen.Schreibe(u"ExportTrennZeichen"_s, 1, u"2"_s);
    Markiere(plain, {0, 1});
    ASSERT_TRUE(plain.EditCopyAction());
    // Cells are joined by a tab and rows by a newline, with no newline after the last row.
    EXPECT_EQ(QApplication::clipboard()->text(), u"x\t1\ny\t2"_s);
    // An unnamed list has no clipboard type of its own, so paste returns false.
    EXPECT_FALSE(plain.EditPasteAction());
}

TEST_F(WidgetTest, ListModelSortsByKeysWithEmptyDatesLast)
{
    ListenModell model;
    model.SetzeSpalten({u"Name"_s, u"Preis"_s, u"Datum"_s},
                       {SpaltenArt::Text, SpaltenArt::Betrag, SpaltenArt::Datum});
    model.SetzeZeilen({{{u"b"_s, u"1,200.00"_s, u""_s}, u"1"_s},
                       {{u"A"_s, u"99.50"_s, u"02.01.2011"_s}, u"2"_s},
                       {{u"c"_s, u"150.00"_s, u"31.12.2010"_s}, u"3"_s}});
    // Reads the ID role of column 0 in each row, so the result gives the current row order.
    auto ids = [&] {
        QStringList result;
        for (int r = 0; r < model.rowCount(); ++r)
            result.append(model.index(r, 0).data(ListenModell::IdRolle).toString());
        return result;
    };
    // Names sorted ascending give A, b, c, which are rows 2, 1 and 3.
    model.sort(0);
    EXPECT_EQ(ids(), (QStringList{u"2"_s, u"1"_s, u"3"_s}));
    // Amounts are compared as numbers: 1,200.00 > 150.00 > 99.50 gives 1, 3, 2. Compared as text,
    // "99.50" would come first.
    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(ids(), (QStringList{u"1"_s, u"3"_s, u"2"_s}));
    // Dates are compared by day: 31.12.2010 comes before 02.01.2011, and the empty date comes
    // last.
    model.sort(2);
    EXPECT_EQ(ids(), (QStringList{u"3"_s, u"2"_s, u"1"_s}));
    // Descending order still puts the empty date last.
    model.sort(2, Qt::DescendingOrder);
    EXPECT_EQ(ids(), (QStringList{u"2"_s, u"3"_s, u"1"_s}));
}

TEST_F(CopyListeTest, DefaultCheckFindsTheIdInTheOpenDatabase)
{
    QTemporaryDir dir;
    // Builds a real local database file with the schema and one Historie record whose ID is 12.
    auto db = Connection::createLocal(dir.filePath(u"Trains.rsd"_s));
    ASSERT_TRUE(db->createDatabaseFile());
    ASSERT_TRUE(Schema::ErstelleSchema(*db, DbKind::Local));
    DatabaseRecord row;
    row.setColumn(u"ID"_s, u"12"_s);
    ASSERT_TRUE(db->insertRecord(u"Historie"_s, row));
    ASSERT_TRUE(db->commit());
    // Installs the database as the global one and resets the check to the default, which then
    // queries it.
    GlobaleDaten::Datenbank = std::move(db);
    CopyListe::SetzeIdPruefung({});

    auto *data = new QMimeData;
    // ID 13 has no record and the quoted piece matches none, so only 12 is pasted.
    data->setData(CopyListe::MimeTyp(u"HistListe"_s), QByteArray("13:12' or '1'='1:12"));
    QApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(hist.EditPasteAction());
    EXPECT_EQ(kopiert, QStringList{u"HistListe:12"_s});
    // Drops the global database so later tests do not see it.
    GlobaleDaten::Datenbank.reset();
}
