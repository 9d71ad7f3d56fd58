// The category tree editor and its window on a real collection: the five
// levels, insert with copies, delete with the use test and tombstones,
// renaming, cycles in stored data, the level names and the window's close.
#include "RefSammlung.h"

#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "db/KategorienBaum.h"
#include "refdata/KategorienBearbeiten.h"
#include "refdata/KategorienContainer.h"
#include "refdata/WertListe.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Each test starts on a fresh collection whose Kategorien table holds only the five-level chain
// built in SetUp.
class KategorienTest : public RefSammlung
{
protected:
    void SetUp() override
    {
        RefSammlung::SetUp();
        // The base may skip this database kind or fail fatally; then there is nothing to fill.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Clears the categories the created content brought, so every test starts from exactly
        // five rows.
        db().execute(u"delete from Kategorien"_s);
        db().commit();
        // A chain over all five levels: A > B > C > D > E.
        QString mutter = u"Top"_s;
        for (int ebene = 1; ebene <= 5; ++ebene) {
            const QString nummer = u"n"_s + QString::number(ebene);
            // For ebene 1 this gives Nummer "n1", mother "Top", Wert "A"; for ebene 5 it gives
            // "n5" under "n4" with Wert "E".
            kategorie(nummer, mutter, ebene, QString(QChar(u'A' + ebene - 1)));
            mutter = nummer;
        }
    }
    void kategorie(const QString &nummer, const QString &mutter, int ebene, const QString &wert)
    {
        // The ID is "k" plus the number, which is why the tombstones read "kn2" and so on.
        fuege(u"Kategorien"_s, {{u"ID"_s, QString(u"k"_s + nummer)}, {u"Nummer"_s, nummer}, {u"MotherNummer"_s, mutter},
                                {u"Ebene"_s, QVariant(ebene)}, {u"Wert"_s, wert}});
    }
    // Appends "*" to each selected item, so "A*" means A is the selected entry of its level.
    static QStringList texte(const WertListe *liste)
    {
        QStringList t;
        for (int i = 0; i < liste->count(); ++i)
            t.append(liste->item(i)->text() + (liste->item(i)->isSelected() ? u"*"_s : QString()));
        return t;
    }
    // One comma-joined string per level 1 to 5; an empty list gives an empty string.
    QStringList alleListen(const KategorienContainer &c)
    {
        QStringList t;
        for (int e = 1; e <= 5; ++e)
            t.append(texte(c.Kategorie(e)).join(u','));
        return t;
    }
    int kategorien() { return anzahl(u"select count(*) from Kategorien"_s); }
};

// Six rows before the click (the chain plus n0); after it 6 + 1 new entry + 4 copies of B to E =
// 11.
TEST_P(KategorienTest, PlusCopiesTheSelectedSubTreeOverAllLevelsAndSelectsTheNewEntryByNumber)
{
    kategorie(u"n0"_s, u"Top"_s, 1, u"new"_s); // an old entry reading "new" must not draw the selection
    KategorienContainer c;
    EXPECT_EQ(alleListen(c), QStringList({u"A*,new"_s, u"B*"_s, u"C*"_s, u"D*"_s, u"E*"_s}));
    c.KategorienEinfuegen(1)->click();

    EXPECT_EQ(kategorien(), 11);
    const QString neu = c.GewaehlteNummer(1);
    // The selection follows the new entry's number, so neither the old "new" entry nor the
    // original A may be chosen.
    EXPECT_FALSE(neu == u"n0"_s || neu == u"n1"_s || neu.isEmpty());
    EXPECT_EQ(DbTest::Zeilen(db(), u"select Wert, MotherNummer from Kategorien where Nummer = ?"_s, {neu}).value(0),
              QVariantList({u"New"_s, u"Top"_s}));
    EXPECT_EQ(alleListen(c).mid(1), QStringList({u"B*"_s, u"C*"_s, u"D*"_s, u"E*"_s}));
    EXPECT_NE(c.GewaehlteNummer(2), u"n2"_s) << "the lists below show the copies";
    // E and its copy.
    EXPECT_EQ(anzahl(u"select count(*) from Kategorien where Ebene = 5"_s), 2);

    c.KategorienEinfuegen(5)->click();
    EXPECT_EQ(kategorien(), 12) << "level-5 entries have no children to copy";
}

// The model uses n4, a descendant of A, so deleting at level 1 is refused with exactly one message
// and no row is removed.
TEST_P(KategorienTest, DeleteIsRefusedWhileAModelUsesTheEntryOrAnyDescendant)
{
    fuege(u"Modelle"_s, {{u"ID"_s, u"m700"_s}, {u"Kategorie4"_s, u"n4"_s}});
    KategorienContainer c;
    c.KategorienLoeschen(1)->click();
    EXPECT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_TRUE(dialoge.meldungen.value(0).startsWith(u"The category which you wanted to deleted"_s));
    EXPECT_EQ(kategorien(), 5);

    db().execute(u"delete from Modelle where ID = ?"_s, {u"m700"_s});
    db().commit();
    c.KategorienLoeschen(2)->click();
    // Deleting B also removes C, D and E: 5 − 4 = 1, with one tombstone each.
    EXPECT_EQ(kategorien(), 1);
    EXPECT_EQ(grabsteine(u"Kategorien"_s), QStringList({u"kn2"_s, u"kn3"_s, u"kn4"_s, u"kn5"_s}));
    EXPECT_EQ(alleListen(c), QStringList({u"A*"_s, QString(), QString(), QString(), QString()}));
    // Level 2 is now empty, so there is nothing to delete, but A is still selected as a parent for
    // new entries; level 3 has no selected parent.
    EXPECT_FALSE(c.KategorienLoeschen(2)->isEnabled());
    EXPECT_TRUE(c.KategorienEinfuegen(2)->isEnabled());
    EXPECT_FALSE(c.KategorienEinfuegen(3)->isEnabled());
}

TEST_P(KategorienTest, CopyAndDeleteEndOnACycleInStoredData)
{
    // z1 and z2 name each other as mother, a loop that cannot reach "Top".
    kategorie(u"z1"_s, u"z2"_s, 2, u"Z1"_s);
    kategorie(u"z2"_s, u"z1"_s, 3, u"Z2"_s);
    const auto neu = KategorienBaum::FuegeEin(2, u"n1"_s, u"z1"_s, u"New"_s);
    ASSERT_TRUE(neu.has_value());
    // Seven rows before; the bound shows the copy stops instead of following the loop forever.
    EXPECT_LE(kategorien(), 7 + 5);
    EXPECT_EQ(KategorienBaum::Loesche(u"z1"_s), KategorienBaum::Loeschen::Geloescht);
    // Deleting z1 also takes z2 with it, even though the walk goes round the loop.
    EXPECT_EQ(anzahl(u"select count(*) from Kategorien where Nummer in ('z1', 'z2')"_s), 0);
}

TEST_P(KategorienTest, AnEndedEditWritesTheTextAndTheApostropheCannotBeTyped)
{
    KategorienContainer c;
    WertListe *liste = c.Kategorie(3);
    // The first entry of level 3 is C, whose number is n3.
    liste->editItem(liste->item(0));
    auto *editor = liste->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, u"Lok's"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    // The apostrophe is dropped while typing, so the editor holds "Loks".
    EXPECT_EQ(editor->text(), u"Loks"_s);
    QCoreApplication::processEvents(); // the cell commits after the key
    EXPECT_EQ(DbTest::Zeilen(db(), u"select Wert from Kategorien where Nummer = ?"_s, {u"n3"_s}).value(0).value(0).toString(),
              u"Loks"_s);
}

TEST_P(KategorienTest, TheWindowKeepsTreeChangesOnCancelStoresNamesOnlyOnOkAndRefreshesOnEveryClose)
{
    int aktualisiert = 0;
    // Counts every full refresh the window triggers on close.
    KategorienBearbeiten::SetzeGesamtAktualisieren([&aktualisiert] { ++aktualisiert; });
    // A stale buffer entry shows whether closing clears the buffer.
    GlobaleDaten::KategorienPuffer.insert(u"n1"_s, u"alt"_s);

    QPointer<KategorienBearbeiten> fenster = KategorienBearbeiten::Instanz();
    // A second call returns the same open window, which adds one menu entry.
    EXPECT_EQ(KategorienBearbeiten::Instanz(), fenster.data());
    EXPECT_EQ(menue.eintraege, QStringList({u"Edit Categories"_s}));
    fenster->KatContainer()->KategorienName(2)->setText(u"Spur;weite"_s);
    fenster->KatContainer()->KategorienEinfuegen(1)->click();
    fenster->Abbrechen()->click();
    // The insert is written at once, so Cancel keeps it: 5 + 1 + 4 = 10.
    EXPECT_EQ(kategorien(), 10) << "the new entry and the copies of A's four descendants stay";
    EXPECT_EQ(GlobaleDaten::VorEin->GetKategorienName(2), u"Categorie 2"_s);
    EXPECT_TRUE(GlobaleDaten::KategorienPuffer.isEmpty());
    EXPECT_EQ(aktualisiert, 1);
    EXPECT_TRUE(menue.eintraege.isEmpty());
    // Runs the pending deleteLater, so the QPointer becomes null if the window deleted itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenster.isNull()) << "each use works on a fresh window";

    fenster = KategorienBearbeiten::Instanz();
    fenster->KatContainer()->KategorienName(2)->setText(u"Spur;weite"_s);
    fenster->OK()->click();
    // OK stores the level name without the semicolon.
    EXPECT_EQ(GlobaleDaten::VorEin->GetKategorienName(2), u"Spurweite"_s);
    EXPECT_EQ(aktualisiert, 2);
    // The hook captures a local, so it is cleared before the test ends.
    KategorienBearbeiten::SetzeGesamtAktualisieren({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every test runs once on a local collection and once on PostgreSQL; RefSammlung::Name names each
// instance.
INSTANTIATE_TEST_SUITE_P(Arten, KategorienTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         RefSammlung::Name);
