// The two lists of the window on both kinds of collection: the default
// values of page 5 (kind switches, inserts, renames, deletes and their
// marks, a failing save) and the output field catalogue of page 6.
#include "VoreinSammlung.h"

#include "prefsdialog/AusgabeListenModell.h"
#include "prefsdialog/VoreinMenue.h"
#include "refdata/WertListe.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Fixture on both collection kinds that fills the Ort and Lackierung kinds with two known default
// values each, and offers readers of the stored rows and of the window's two lists.
class VoreinListenTest : public VoreinSammlung
{
protected:
    void SetUp() override
    {
        VoreinSammlung::SetUp();
        // When the base fixture skipped or failed fatally there is no collection to fill, so SetUp
        // returns before touching db().
        if (IsSkipped() || HasFatalFailure())
            return;
        // Existing values of the two kinds are removed and committed first, so each test starts
        // from exactly the four rows below, whatever the collection held.
        for (const char16_t *art : {u"Ort", u"Lackierung"})
            db().execute(u"delete from Vorgabewerte where Art = ?"_s, {QString::fromUtf16(art)});
        db().commit();
        // Both marks lie in the past, so a row the window writes shows a different Geaendert,
        // which the rename test compares with QDate::currentDate().
        const QDateTime geaendert(QDate(2001, 1, 1), QTime(10, 0));
        const QDateTime eingearbeitet(QDate(2002, 2, 2), QTime(10, 0));
        const std::tuple<const char16_t *, const char16_t *, const char16_t *> werte[] = {
            {u"v11", u"Ort", u"Keller"}, {u"v12", u"Ort", u"Dachboden"},
            {u"v21", u"Lackierung", u"rot"}, {u"v22", u"Lackierung", u"blau"}};
        for (const auto &[id, art, wert] : werte)
            fuege(u"Vorgabewerte"_s, {{u"ID"_s, QString::fromUtf16(id)}, {u"Art"_s, QString::fromUtf16(art)},
                                      {u"Wert"_s, QString::fromUtf16(wert)}, {u"ZusatzNotiz"_s, u"kalt"_s},
                                      {u"Geaendert"_s, geaendert}, {u"Eingearbeitet"_s, eingearbeitet}});
    }

    // Every default value with its marks, and the tombstones.
    QStringList vorgaben()
    {
        // Each row becomes "ID|Art|Wert|ZusatzNotiz|Geaendert|Eingearbeitet", with dates in ISO
        // form, so two snapshots compare as text; the rename test finds v11 by its "v11|" prefix.
        QStringList zeilen;
        for (const QVariantList &z : DbTest::Zeilen(
                 db(), u"select ID, Art, Wert, ZusatzNotiz, Geaendert, Eingearbeitet from Vorgabewerte order by ID"_s)) {
            QStringList felder;
            for (const QVariant &v : z)
                felder.append(v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate) : v.toString());
            zeilen.append(felder.join(u'|'));
        }
        return zeilen + grabsteine(u"Vorgabewerte"_s);
    }
    QListWidgetItem *zeile(VoreinMenue *f, const QString &text)
    {
        const auto gefunden = f->Vorgabeliste()->findItems(text, Qt::MatchExactly);
        // Null when no item has exactly this text; the callers pass the result straight to
        // setCurrentItem or editItem.
        return gefunden.isEmpty() ? nullptr : gefunden.first();
    }
    static QStringList texte(VoreinMenue *f)
    {
        QStringList t;
        // The texts come in the list's own order; the tests expect alphabetical order, such as
        // blau before rot, though rot was inserted first.
        for (int i = 0; i < f->Vorgabeliste()->count(); ++i)
            t.append(f->Vorgabeliste()->item(i)->text());
        return t;
    }
    // Types into the open cell editor and ends the edit.
    static void tippe(VoreinMenue *f, const QString &text)
    {
        QLineEdit *editor = nullptr;
        // The viewport may hold hidden editors, so the last visible one is taken as the open cell
        // editor.
        for (QLineEdit *e : f->Vorgabeliste()->viewport()->findChildren<QLineEdit *>())
            if (!e->isHidden())
                editor = e;
        // ASSERT_NE in a void helper only leaves this helper; the calling test goes on with the
        // failure recorded.
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        // Return commits the edit, and processEvents lets the queued events run before the test
        // reads the list.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // "Nummer:FeldDeutsch:Steckbrief" of the catalogue in number order, and its IDs.
    QStringList katalog(bool mitIds = false)
    {
        QStringList zeilen;
        // mitIds adds the ID as a fourth part, so a failed save can be shown to keep even the
        // rows' identities.
        for (const QVariantList &z : DbTest::Zeilen(
                 db(), u"select Nummer, FeldDeutsch, Steckbrief, ID from ListenAusgabe order by Nummer"_s))
            zeilen.append(z[0].toString() + u':' + z[1].toString() + u':' + z[2].toString()
                          + (mitIds ? u':' + z[3].toString() : QString()));
        return zeilen;
    }
    static int zeileMitNummer(VoreinMenue *f, int nummer)
    {
        // Returns -1 when no row of the model has this number.
        for (int i = 0; i < f->AusgabeModell()->rowCount(); ++i)
            if (f->AusgabeModell()->ZeileAn(i).nummer == nummer)
                return i;
        return -1;
    }
    static void waehle(VoreinMenue *f, int zeile)
    {
        f->AusgabeListe()->selectRow(zeile);
    }
};

TEST_P(VoreinListenTest, SwitchingKindsWithoutEditsWritesNothing)
{
    const QStringList vorher = vorgaben();
    VoreinMenue *f = oeffne();
    // The clicks end on 8, whose values the next checks expect, and no value is edited on the way.
    for (int art : {7, 8, 7, 0, 8})
        f->VorgabeButton(art)->click();
    EXPECT_TRUE(f->VorgabeButton(8)->isChecked());
    EXPECT_EQ(texte(f), QStringList({u"blau"_s, u"rot"_s}));
    f->VorgabeButton(8)->click(); // the pressed one pressed again stays down
    EXPECT_TRUE(f->VorgabeButton(8)->isChecked());
    f->OK(4)->click();
    // Only kinds were switched, so the snapshot with every mark and tombstone must equal the one
    // taken before.
    EXPECT_EQ(vorgaben(), vorher);
}

TEST_P(VoreinListenTest, InsertAndRenameTouchOnlyTheirRows)
{
    const QStringList vorher = vorgaben();
    VoreinMenue *f = oeffne();
    f->VorgabeButton(7)->click();
    EXPECT_EQ(texte(f), QStringList({u"Dachboden"_s, u"Keller"_s}));
    f->VorgabeEinfuegen()->click();
    tippe(f, u"Vitrine"_s);
    // Keller is v11 from SetUp, so this edit is a rename of that row.
    f->Vorgabeliste()->editItem(zeile(f, u"Keller"_s));
    tippe(f, u"Gewölbe"_s);
    EXPECT_EQ(texte(f), QStringList({u"Dachboden"_s, u"Gewölbe"_s, u"Vitrine"_s}));
    f->OK(4)->click();

    const QStringList nachher = vorgaben();
    // The untouched values keep their marks, on this kind and the others.
    for (const QString &zeile : vorher) {
        // v11 is the renamed row; every other row, on this kind and the other, must keep its exact
        // marks.
        if (!zeile.startsWith(u"v11|")) {
            EXPECT_TRUE(nachher.contains(zeile)) << zeile.toStdString();
        }
    }
    const auto umbenannt = DbTest::Zeilen(db(), u"select Wert, ZusatzNotiz, Geaendert, Eingearbeitet from Vorgabewerte "
                                                u"where ID = ?"_s, {u"v11"_s});
    ASSERT_EQ(umbenannt.size(), 1);
    EXPECT_EQ(umbenannt[0][0].toString(), u"Gewölbe"_s);
    // The rename keeps the row's note, while Geaendert becomes today.
    EXPECT_EQ(umbenannt[0][1].toString(), u"kalt"_s);
    EXPECT_EQ(umbenannt[0][2].toDateTime().date(), QDate::currentDate());
    const auto neu = DbTest::Zeilen(db(), u"select Art, Geaendert, Eingearbeitet from Vorgabewerte where Wert = ?"_s,
                                    {u"Vitrine"_s});
    ASSERT_EQ(neu.size(), 1);
    EXPECT_EQ(neu[0][0].toString(), u"Ort"_s);
    EXPECT_EQ(neu[0][1].toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(neu[0][2].toDateTime().date().year(), 1715);
    // Neither the insert nor the rename leaves a tombstone.
    EXPECT_TRUE(grabsteine(u"Vorgabewerte"_s).isEmpty());
}

TEST_P(VoreinListenTest, DeletingLeavesOneTombstoneAndAValueInUseIsRefused)
{
    // Used only by a life-cycle event.
    fuege(u"Lebenslauf"_s, {{u"ID"_s, u"l1"_s}, {u"ModellID"_s, u"m1"_s}, {u"Lackierung"_s, u"v21"_s}});
    VoreinMenue *f = oeffne();
    f->VorgabeButton(8)->click();
    // rot is v21, which the life-cycle row refers to, so its delete is refused with a message and
    // the list keeps it.
    f->Vorgabeliste()->setCurrentItem(zeile(f, u"rot"_s));
    ASSERT_TRUE(f->VorgabeLoeschen()->isEnabled());
    f->VorgabeLoeschen()->click();
    EXPECT_EQ(dialoge.meldungen, QStringList({u"This default value is used by a modell.\n\nYou can not delete it."_s}));
    EXPECT_EQ(texte(f), QStringList({u"blau"_s, u"rot"_s}));

    f->Vorgabeliste()->setCurrentItem(zeile(f, u"blau"_s));
    f->VorgabeLoeschen()->click();
    EXPECT_EQ(texte(f), QStringList({u"rot"_s}));
    // Turning to another kind writes the deletion at once; Cancel keeps it.
    f->VorgabeButton(0)->click();
    f->Abbrechen(4)->click();
    // Lets the cancelled window's posted deletion run before the stored rows are read.
    raeume();
    // Only v22 (blau) leaves a tombstone; v21 stays as the one Lackierung row.
    EXPECT_EQ(grabsteine(u"Vorgabewerte"_s), QStringList({u"v22"_s}));
    EXPECT_EQ(anzahl(u"select count(*) from Vorgabewerte where Art = ?"_s, {u"Lackierung"_s}), 1);
}

TEST_P(VoreinListenTest, AKindThatFailsToSaveStaysShownAndStoredAsItWas)
{
    // Fehler is made unstorable, so the save that a kind switch starts fails.
    sperreWert(u"Fehler"_s);
    const QStringList vorher = vorgaben();
    VoreinMenue *f = oeffne();
    f->VorgabeButton(7)->click();
    f->Vorgabeliste()->setCurrentItem(zeile(f, u"Keller"_s));
    f->VorgabeLoeschen()->click();
    f->VorgabeEinfuegen()->click();
    tippe(f, u"Fehler"_s);
    // Switching away writes the Ort changes; when that fails, the window stays on kind 7 with the
    // edited list still shown.
    f->VorgabeButton(0)->click();
    EXPECT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_TRUE(f->VorgabeButton(7)->isChecked());
    EXPECT_FALSE(f->VorgabeButton(0)->isChecked());
    EXPECT_EQ(texte(f), QStringList({u"Dachboden"_s, u"Fehler"_s}));
    // OK retries and fails again: a second message, the window still open, and neither the delete
    // of Keller nor the insert stored.
    f->OK(4)->click();
    raeume();
    EXPECT_EQ(VoreinMenue::Offen(), f);
    EXPECT_EQ(dialoge.meldungen.size(), 2);
    EXPECT_EQ(vorgaben(), vorher);
}

TEST_P(VoreinListenTest, AShiftExchangesTwoNumbersAndNeverLeavesTheArea)
{
    const QStringList vorher = katalog();
    ASSERT_EQ(vorher.size(), 93);
    VoreinMenue *f = oeffne();
    // Before any move, the catalogue is not marked dirty.
    EXPECT_FALSE(f->Dirty().ausListe);
    // The last field of the model area cannot go down into the history area.
    waehle(f, zeileMitNummer(f, 66));
    EXPECT_TRUE(f->TiefButton()->isEnabled());
    f->TiefButton()->click();
    // After the move, the row numbered 67 carries the name that number 66 had, vorher[65] being
    // number 66 in katalog()'s order.
    EXPECT_EQ(f->AusgabeModell()->ZeileAn(zeileMitNummer(f, 67)).deutsch, vorher[65].section(u':', 1, 1));
    EXPECT_FALSE(f->TiefButton()->isEnabled());
    EXPECT_TRUE(f->HochButton()->isEnabled());
    // The first row cannot go up; 12 up over 11 exchanges only those two.
    waehle(f, 0);
    EXPECT_FALSE(f->HochButton()->isEnabled());
    waehle(f, zeileMitNummer(f, 12));
    // Moves number 12 up over 11.
    f->HochButton()->click();
    EXPECT_TRUE(f->Dirty().ausListe);
    f->OK(5)->click();

    QStringList erwartet = vorher;
    // Entry a-1 is taken as number a; the numbers stay and the "FeldDeutsch:Steckbrief" parts
    // swap, so "11:A:1" and "12:B:0" become "11:B:0" and "12:A:1".
    auto tausche = [&erwartet](int a, int b) {
        const QString feldA = erwartet[a - 1].section(u':', 1), feldB = erwartet[b - 1].section(u':', 1);
        erwartet[a - 1] = QString::number(a) + u':' + feldB;
        erwartet[b - 1] = QString::number(b) + u':' + feldA;
    };
    // Two moves give exactly two exchanges, and every other entry must equal the snapshot.
    tausche(66, 67);
    tausche(11, 12);
    EXPECT_EQ(katalog(), erwartet);
}

TEST_P(VoreinListenTest, AFailingCatalogueSaveChangesNothing)
{
    // A field whose row cannot be written back.
    db().execute(u"update ListenAusgabe set FeldEnglisch = ? where Nummer = ?"_s, {u"Fehler"_s, 50});
    db().commit();
    sperre(u"ListenAusgabe"_s, u"FeldEnglisch"_s, u"Fehler"_s);
    const QStringList vorher = katalog(true);
    VoreinMenue *f = oeffne();
    // A check-state change in row 3 gives the catalogue something to save on OK.
    f->AusgabeModell()->setData(f->AusgabeModell()->index(3, 2), Qt::Unchecked, Qt::CheckStateRole);
    f->OK(5)->click();
    raeume();
    // The failed save keeps the window open with one message, and the catalogue with its IDs
    // unchanged.
    EXPECT_EQ(VoreinMenue::Offen(), f);
    EXPECT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(katalog(true), vorher);
}

// Each test runs once on a local collection and once on PostgreSQL, named by RefSammlung::Name.
INSTANTIATE_TEST_SUITE_P(Arten, VoreinListenTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         RefSammlung::Name);
