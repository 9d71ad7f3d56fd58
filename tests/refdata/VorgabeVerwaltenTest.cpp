// The default-value list editor on a real collection: fill, insert, rename,
// delete with the use test, cancel, tombstones and a failed save.
#include "RefSammlung.h"

#include "refdata/VorgabeVerwalten.h"
#include "refdata/WertListe.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Each test starts from a collection whose only "Ort" rows are v11 "Keller" and v12 "Dachboden",
// with the dialog already filled for that kind; the dialog member is built fresh for every test.
class VorgabeVerwaltenTest : public RefSammlung
{
protected:
    void SetUp() override
    {
        RefSammlung::SetUp();
        // A skipped or failed base set-up leaves no database to seed, so nothing below may run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Removes any "Ort" rows the new collection brings with it, so the counts in the tests see
        // only the two rows added here.
        db().execute(u"delete from Vorgabewerte where Art = ?"_s, {u"Ort"_s});
        db().commit();
        // v11 has only a note and v12 only a name, so `gespeichert` can show that a rename or a
        // save leaves the other columns as they were.
        fuege(u"Vorgabewerte"_s, {{u"ID"_s, u"v11"_s}, {u"Art"_s, u"Ort"_s}, {u"Wert"_s, u"Keller"_s},
                                  {u"ZusatzNotiz"_s, u"kalt"_s}});
        fuege(u"Vorgabewerte"_s, {{u"ID"_s, u"v12"_s}, {u"Art"_s, u"Ort"_s}, {u"Wert"_s, u"Dachboden"_s},
                                  {u"ZusatzName"_s, u"Oben"_s}});
        // Runs after the inserts, so the list it fills holds both rows; the first argument is the
        // kind's caption, which the window title shows.
        dialog.Setze(u"Place"_s, u"Ort"_s);
    }

    // The row texts in the dialog's own order; with the seed rows this is "Dachboden" before
    // "Keller".
    QStringList texte() const
    {
        QStringList t;
        for (int i = 0; i < dialog.Hauptliste()->count(); ++i)
            t.append(dialog.Hauptliste()->item(i)->text());
        return t;
    }
    QListWidgetItem *zeile(const QString &text) const
    {
        // An exact match only; nullptr when no row has that text, which the tests use to see
        // whether a row is gone or still there.
        const auto gefunden = dialog.Hauptliste()->findItems(text, Qt::MatchExactly);
        return gefunden.isEmpty() ? nullptr : gefunden.first();
    }
    // The open cell editor (a closed one lingers hidden until deleted).
    QLineEdit *editor() const
    {
        // The first visible line edit inside the viewport counts as the editor; nullptr when no
        // cell is being edited.
        for (QLineEdit *e : dialog.Hauptliste()->viewport()->findChildren<QLineEdit *>())
            if (!e->isHidden())
                return e;
        return nullptr;
    }
    // "Wert|ZusatzName|ZusatzNotiz" of the kind's rows by ID.
    QMap<QString, QString> gespeichert()
    {
        // A NULL column reads as an empty string, so "Dachboden|Oben|" means a name and no note.
        QMap<QString, QString> zeilen;
        for (const QVariantList &z : DbTest::Zeilen(
                 db(), u"select ID, Wert, ZusatzName, ZusatzNotiz from Vorgabewerte where Art = ?"_s, {u"Ort"_s}))
            zeilen.insert(z[0].toString(), z[1].toString() + u'|' + z[2].toString() + u'|' + z[3].toString());
        return zeilen;
    }

    VorgabeVerwalten dialog;
};

TEST_P(VorgabeVerwaltenTest, InsertAndRenameAreSavedUnderTheSameIdsWithoutTombstones)
{
    EXPECT_EQ(dialog.windowTitle(), u"Administer default values (Place)"_s);
    EXPECT_EQ(texte(), QStringList({u"Dachboden"_s, u"Keller"_s}));
    EXPECT_FALSE(dialog.Loeschen()->isEnabled());

    // Einfuegen adds a row and opens its editor, so the text is typed straight into the new row.
    dialog.Einfuegen()->click();
    ASSERT_NE(editor(), nullptr);
    editor()->setText(u"Vitrine"_s);
    QTest::keyClick(editor(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the cell commits after the key
    // An edit still open when OK is pressed is saved as typed.
    dialog.Hauptliste()->editItem(zeile(u"Keller"_s));
    ASSERT_NE(editor(), nullptr);
    editor()->setText(u"Garage's"_s);
    // OK is pressed while the "Keller" editor is still open, so the save must take the typed text
    // and not the cell's old one.
    dialog.OK()->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Lese(), u"Garage's"_s);
    const auto zeilen = gespeichert();
    // Two old rows plus the new one; the new row's ID is made by the dialog, so it is found by
    // value below rather than by key.
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen.value(u"v11"_s), u"Garage's||kalt"_s);
    EXPECT_EQ(zeilen.value(u"v12"_s), u"Dachboden|Oben|"_s);
    EXPECT_TRUE(zeilen.values().contains(u"Vitrine||"_s));
    // A rename keeps v11, so no ID is removed and no tombstone is written.
    EXPECT_TRUE(grabsteine(u"Vorgabewerte"_s).isEmpty());
}

TEST_P(VorgabeVerwaltenTest, DeletingAnUnusedValueLeavesOneTombstoneOnOkAndNothingOnCancel)
{
    dialog.Hauptliste()->setCurrentItem(zeile(u"Keller"_s));
    ASSERT_TRUE(dialog.Loeschen()->isEnabled());
    dialog.Loeschen()->click();
    EXPECT_EQ(texte(), QStringList({u"Dachboden"_s}));
    // The delete so far only changes the list; the table still holds both rows.
    EXPECT_EQ(gespeichert().size(), 2) << "nothing is written before OK";

    // A second dialog on the same kind is cancelled: Lese then gives an empty text, and the first
    // dialog's pending delete is not disturbed.
    VorgabeVerwalten abgebrochen;
    abgebrochen.Setze(u"Place"_s, u"Ort"_s);
    abgebrochen.Abbrechen()->click();
    EXPECT_EQ(abgebrochen.Lese(), QString());

    dialog.OK()->click();
    EXPECT_EQ(gespeichert().keys(), QStringList({u"v12"_s}));
    // The tombstone carries the deleted row's ID.
    EXPECT_EQ(grabsteine(u"Vorgabewerte"_s), QStringList({u"v11"_s}));
}

TEST_P(VorgabeVerwaltenTest, AValueUsedInAnyPickListColumnCannotBeDeleted)
{
    struct Verwendung {
        const char16_t *tabelle;
        const char16_t *spalte;
    };
    // Beyond the model columns tested before: every column that stores a default value.
    const Verwendung verwendungen[] = {
        {u"Modelle", u"Ort"},         {u"Modelle", u"Decoder"},        {u"Modelle", u"Gleissystem"},
        {u"Modelle", u"Lackierung"},  {u"Modelle", u"Stromsystem"},    {u"Modelle", u"Tender"},
        {u"Modelle", u"GeschwindigkeitArt2"}, {u"Historie", u"Aktion"}, {u"ErsatzTeile", u"Art"},
        {u"ErsatzTeile", u"Hersteller"}, {u"Lebenslauf", u"Lackierung"}, {u"Funktionen", u"Funktion"},
        {u"Zugbildung", u"Zug"},
    };
    // For each column, one row using v11 is inserted, deleting "Keller" must be refused with a
    // message, and the row is removed again.
    for (const Verwendung &v : verwendungen) {
        const QString tabelle = QString::fromUtf16(v.tabelle);
        SCOPED_TRACE(tabelle.toStdString() + "." + QString::fromUtf16(v.spalte).toStdString());
        fuege(tabelle, {{u"ID"_s, u"x900"_s}, {QString::fromUtf16(v.spalte), u"v11"_s}});
        // Counted first, so each column must add exactly one message of its own.
        const qsizetype meldungen = dialoge.meldungen.size();
        dialog.Hauptliste()->setCurrentItem(zeile(u"Keller"_s));
        dialog.Loeschen()->click();
        EXPECT_EQ(dialoge.meldungen.size(), meldungen + 1);
        EXPECT_TRUE(dialoge.meldungen.last().startsWith(u"This default value is used by a modell."_s));
        EXPECT_NE(zeile(u"Keller"_s), nullptr);
        // Removed so the next column's row can reuse the ID x900 and only one use of v11 exists at
        // a time.
        db().execute(u"delete from "_s + tabelle + u" where ID = ?"_s, {u"x900"_s});
        db().commit();
    }
}

TEST_P(VorgabeVerwaltenTest, AFailedSaveRollsBackShowsAMessageAndKeepsTheDialogOpen)
{
    // The save below holds both the delete of "Keller" and an insert that is made to fail, so the
    // rollback must also undo the delete.
    sperreWert(u"Fehler"_s);
    dialog.Hauptliste()->setCurrentItem(zeile(u"Keller"_s));
    dialog.Loeschen()->click();
    dialog.Einfuegen()->click();
    ASSERT_NE(editor(), nullptr);
    editor()->setText(u"Fehler"_s);
    QTest::keyClick(editor(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the cell commits after the key
    dialog.OK()->click();

    // The dialog is not accepted and stays open, with exactly one message.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialog.Lese(), QString());
    // v11 is still there with its note: the delete was rolled back together with the failed
    // insert.
    EXPECT_EQ(gespeichert().size(), 2);
    EXPECT_EQ(gespeichert().value(u"v11"_s), u"Keller||kalt"_s);
    EXPECT_TRUE(grabsteine(u"Vorgabewerte"_s).isEmpty());
}

// Every test runs once on SQLite and once on PostgreSQL; Name turns the kind into the test name's
// suffix.
INSTANTIATE_TEST_SUITE_P(Arten, VorgabeVerwaltenTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         RefSammlung::Name);
