// Cascade delete and deep copy on both database kinds: tombstones, pictures,
// every dependent row, and all or nothing on a failure.
#include "ModellListeFixture.h"

#include "db/ModellKopieren.h"
#include "db/ModellLoeschen.h"
#include "modellist/Modelle.h"
#include "modellist/ModellListenModell.h"
#include "sql/TransactionScope.h"
#include "widgets/CopyListe.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test runs once per database kind.
class LoeschenKopierenTest : public ModellListeFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        MQ_KIND_VORAUSSETZUNG(GetParam());
        SetUpSammlung(GetParam());
        // A kind whose database could not be opened fails here instead of dereferencing a null
        // connection in db().
        ASSERT_NE(m_db, nullptr);
    }
    // The table name is concatenated into the statement; only the fixed names of these tests reach
    // it.
    int Zeilen(const QString &tabelle) { return Anzahl(u"select count(*) from "_s + tabelle); }
    int Grabsteine(const QString &tabelle)
    {
        // A tombstone is a row of Geloescht naming the table the deleted row came from.
        return Anzahl(u"select count(*) from Geloescht where LoeschTabelle = ?"_s, {tabelle});
    }
    // The picture bytes of a row's column, whatever the kind keeps there.
    QByteArray Bild(const QString &tabelle, const QString &spalte, const QString &id)
    {
        auto rs = db().select(u"select "_s + spalte + u" from "_s + tabelle + u" where ID = ?"_s, {id});
        if (!rs || rs->eof())
            return {};
        // SQLite keeps the bytes in the column; PostgreSQL keeps an oid, and oid 0 reads as no
        // picture.
        if (GetParam() != DbKind::PostgreSql)
            return rs->blob(spalte);
        const quint32 oid = quint32(rs->int64(spalte));
        return oid ? db().largeObjectRead(oid) : QByteArray();
    }
    QString Wert(const QString &sql, const QVariantList &werte = {})
    {
        const auto z = DbTest::Zeilen(db(), sql, werte);
        // First column of the first row, empty when the statement yields no row.
        return z.isEmpty() ? QString() : z.first().value(0).toString();
    }
};

TEST_P(LoeschenKopierenTest, DeleteRemovesEveryDependentRowWithTombstones)
{
    // M2 has no dependents and M1 has all of them; both are deleted in one call.
    ASSERT_TRUE(ModellLoeschen::LoescheModelle({u"M2"_s, u"M1"_s}));
    // Only M3 is left.
    EXPECT_EQ(Zeilen(u"Modelle"_s), 1);
    for (const char16_t *t : {u"Historie", u"ErsatzTeile", u"Lebenslauf", u"Zugbildung", u"Dokumente", u"Funktionen"})
        EXPECT_EQ(Zeilen(QString::fromUtf16(t)), 0) << QString::fromUtf16(t).toStdString();
    EXPECT_EQ(Grabsteine(u"Ersatzteile"_s), 3);
    EXPECT_EQ(Grabsteine(u"Historie"_s), 2);
    EXPECT_EQ(Grabsteine(u"Lebenslauf"_s), 1);
    EXPECT_EQ(Grabsteine(u"Modelle"_s), 2);
    // 8 = 3 + 2 + 1 + 2, so the other dependent tables (Zugbildung, Dokumente, Funktionen) leave
    // no tombstones.
    EXPECT_EQ(Zeilen(u"Geloescht"_s), 8);
}

TEST_P(LoeschenKopierenTest, FailedDeleteLeavesTheCollectionAsItWas)
{
    // The last step of the second model fails: nothing of either may go.
    db().execute(u"drop table Funktionen"_s);
    // Committed, so the missing table is in place before the delete starts and its last step
    // fails.
    db().commit();
    EXPECT_FALSE(ModellLoeschen::LoescheModelle({u"M2"_s, u"M1"_s}));
    // All three models, the spare parts and no tombstone remain, and M1's life-history picture
    // still reads back.
    EXPECT_EQ(Zeilen(u"Modelle"_s), 3);
    EXPECT_EQ(Zeilen(u"ErsatzTeile"_s), 3);
    EXPECT_EQ(Zeilen(u"Geloescht"_s), 0);
    EXPECT_EQ(Bild(u"Lebenslauf"_s, u"BildPict"_s, u"L1"_s), m_bild);
}

TEST_P(LoeschenKopierenTest, DeepCopyTakesEveryDependentRowAndPicture)
{
    // The copy's new ID, empty on failure.
    const QString neu = ModellKopieren::KopiereModell(u"M1"_s);
    ASSERT_FALSE(neu.isEmpty());
    EXPECT_EQ(Zeilen(u"Modelle"_s), 4);
    EXPECT_EQ(Wert(u"select Baureihe from Modelle where ID = ?"_s, {neu}), u"BR 01"_s);
    // The serial "099" counts up to "100".
    EXPECT_EQ(Wert(u"select SerienNummer from Modelle where ID = ?"_s, {neu}), u"100"_s);
    EXPECT_EQ(Wert(u"select Bild2Pfad from Modelle where ID = ?"_s, {neu}), u"/nirgends/b2.png"_s);
    EXPECT_EQ(Bild(u"Modelle"_s, u"Bild1Pict"_s, neu), m_bild);
    const auto zahl = [&](const QString &sql) { return Anzahl(sql, {neu}); };
    EXPECT_EQ(zahl(u"select count(*) from Historie where ModellID = ?"_s), 2);
    // The spare parts are reached through the copy's own "Radsatz" history, and all three came
    // along.
    EXPECT_EQ(zahl(u"select count(*) from ErsatzTeile where HistorieID in "
                   "(select ID from Historie where ModellID = ? and Titel = 'Radsatz')"_s), 3);
    EXPECT_EQ(zahl(u"select count(*) from Zugbildung where ModellID = ?"_s), 1);
    EXPECT_EQ(zahl(u"select count(*) from Funktionen where ModellID = ?"_s), 1);
    const QString leben = Wert(u"select ID from Lebenslauf where ModellID = ?"_s, {neu});
    EXPECT_EQ(Bild(u"Lebenslauf"_s, u"BildPict"_s, leben), m_bild);
    EXPECT_EQ(Wert(u"select BildPfad from Lebenslauf where ID = ?"_s, {leben}), u"/l1.png"_s);
    const QString doku = Wert(u"select ID from Dokumente where ModellID = ?"_s, {neu});
    EXPECT_EQ(Bild(u"Dokumente"_s, u"BildPict"_s, doku), m_bild);
    EXPECT_EQ(Wert(u"select DateiPfadShell from Dokumente where ID = ?"_s, {doku}), u"d1.png"_s);
    // The source's own pictures stay (a server copy has large objects of its own).
    EXPECT_EQ(Bild(u"Modelle"_s, u"Bild1Pict"_s, u"M1"_s), m_bild);
    // On PostgreSQL the copy's oid must differ from the source's, because the copy has a large
    // object of its own.
    if (GetParam() == DbKind::PostgreSql)
        EXPECT_NE(Wert(u"select Bild1Pict from Modelle where ID = ?"_s, {neu}),
                  Wert(u"select Bild1Pict from Modelle where ID = 'M1'"_s));
}

TEST(ModellKopieren, OnlyAWholeSerialNumberCountsUp)
{
    // Only a whole non-negative number counts up, trimmed of spaces. 18 nines become 10^18, which
    // still fits in 64 bits; 19 nines exceed the largest qint64 and stay unchanged, as do "-3",
    // "12.5" and the empty text.
    const std::pair<const char *, const char *> faelle[] = {
        {"117", "118"},     {"099", "100"},   {" 41 ", "42"},  {"B-117", "B-117"},
        {"12.5", "12.5"},   {"1e30", "1e30"}, {"inf", "inf"},  {"nan", "nan"},
        {"-3", "-3"},       {"", ""},         {"999999999999999999", "1000000000000000000"},
        {"9999999999999999999", "9999999999999999999"},
    };
    for (auto [quelle, kopie] : faelle)
        EXPECT_EQ(ModellKopieren::NaechsteSerienNummer(QString::fromLatin1(quelle)), QString::fromLatin1(kopie))
            << quelle;
}

TEST_P(LoeschenKopierenTest, FailedOrMissingCopyWritesNothing)
{
    // An unknown ID copies nothing and returns empty.
    EXPECT_TRUE(ModellKopieren::KopiereModell(u"gibt-es-nicht"_s).isEmpty());
    EXPECT_EQ(Zeilen(u"Modelle"_s), 3);
    db().execute(u"drop table Funktionen"_s);
    db().commit();
    // With Funktionen gone the copy fails at that step, and none of the rows copied before it
    // remain.
    EXPECT_TRUE(ModellKopieren::KopiereModell(u"M1"_s).isEmpty());
    EXPECT_EQ(Zeilen(u"Modelle"_s), 3);
    EXPECT_EQ(Zeilen(u"Historie"_s), 2);
    EXPECT_EQ(Zeilen(u"ErsatzTeile"_s), 3);
}

TEST_P(LoeschenKopierenTest, OneDependentRowCopiesUnderAnotherParent)
{
    using ModellKopieren::Abhaengige;
    // The history row moves under M2 together with its three spare parts.
    const QString hist = ModellKopieren::KopiereZeile(Abhaengige::Historie, u"H1"_s, u"M2"_s);
    ASSERT_FALSE(hist.isEmpty());
    EXPECT_EQ(Wert(u"select ModellID from Historie where ID = ?"_s, {hist}), u"M2"_s);
    EXPECT_EQ(Anzahl(u"select count(*) from ErsatzTeile where HistorieID = ?"_s, {hist}), 3);
    const QString leben = ModellKopieren::KopiereZeile(Abhaengige::Leben, u"L1"_s, u"M2"_s);
    ASSERT_FALSE(leben.isEmpty());
    EXPECT_EQ(Bild(u"Lebenslauf"_s, u"BildPict"_s, leben), m_bild);
    EXPECT_EQ(Wert(u"select ModellID from Lebenslauf where ID = ?"_s, {leben}), u"M2"_s);
    // A row deleted meanwhile copies nothing; inside a failing action nothing stays.
    EXPECT_TRUE(ModellKopieren::KopiereZeile(Abhaengige::Funktion, u"weg"_s, u"M2"_s).isEmpty());
    {
        // The copy succeeds inside the scope; marking the scope failed makes its end discard the
        // copied row.
        TransactionScope scope(&db());
        EXPECT_FALSE(ModellKopieren::KopiereZeile(Abhaengige::Zug, u"ZB1"_s, u"M3"_s).isEmpty());
        scope.setFailed();
    }
    EXPECT_EQ(Anzahl(u"select count(*) from Zugbildung where ModellID = 'M3'"_s), 0);
}

// The name generator gives each instance the suffix "Sqlite" or "PostgreSql".
INSTANTIATE_TEST_SUITE_P(Arten, LoeschenKopierenTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         [](const auto &info) { return info.param == DbKind::PostgreSql ? "PostgreSql" : "Sqlite"; });

class LoeschenKopierenFensterTest : public ModellListeFixture
{
};

TEST_F(LoeschenKopierenFensterTest, DeleteAsksOnceAndCancelChangesNothing)
{
    Modelle *f = Modelle::Instanz();
    f->Hauptliste()->selectAll();
    // Cancel first: the list keeps all three rows. OK then deletes them all, with one tombstone
    // per model.
    AntworteModal(u"Cancel"_s);
    f->Loesche();
    EXPECT_EQ(f->GetListAnzahl(), 3);
    AntworteModal(u"OK"_s);
    f->Loesche();
    EXPECT_EQ(f->GetListAnzahl(), 0);
    EXPECT_EQ(Anzahl(u"select count(*) from Geloescht where LoeschTabelle = 'Modelle'"_s), 3);
    // No message was shown along the way.
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
}

TEST_F(LoeschenKopierenFensterTest, CopyAndPasteRefreshTheList)
{
    Modelle *f = Modelle::Instanz();
    f->Hauptliste()->selectRow(0);
    const QString id = f->GetID(0);
    // Copies the model of the selected row 0, and the list grows to 4.
    f->KopiereModell();
    EXPECT_EQ(f->GetListAnzahl(), 4);
    // Copy and paste of two rows: two copies, one refresh.
    f->Hauptliste()->clearSelection();
    f->Hauptliste()->selectionModel()->select(f->ListenModell()->index(0, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f->Hauptliste()->selectionModel()->select(f->ListenModell()->index(1, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Copy and paste of the two selected rows adds two models, 6 in the database.
    ASSERT_TRUE(f->Hauptliste()->EditCopyAction());
    ASSERT_TRUE(f->Hauptliste()->EditPasteAction());
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle"_s), 6);
    // The list's count is read only after pending events have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(f->GetListAnzahl(), 6);
    Q_UNUSED(id);
}

} // namespace
