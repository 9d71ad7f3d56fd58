// The model editor's writes through the user's path on both kinds of
// collection: opened from the model list, typed into, OK pressed, the
// database read back. Also closing a model without a row, refused saves and
// stepping through the list.
#include "ModellEditorFixture.h"

#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "modeleditor/ModellEditorDienste.h"
#include "modellist/Modelle.h"
#include "widgets/CopyListe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The parameter is the database kind, one run each for SQLite and PostgreSQL.
class ModellSpeichernTest : public ModellEditorFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        MQ_KIND_VORAUSSETZUNG(GetParam());
        // Opens the editor over the collection; each test then works through that editor or the
        // model list.
        SetUpEditor(GetParam());
        ASSERT_NE(m_db, nullptr);
    }
    // Types into a field as the user does: focus, select all, keys.
    static void Tippe(ModellBearbeiten *f, const char16_t *feld, const QString &text, int index = -1)
    {
        // The index picks one of several fields that share a name; no field fails the test at
        // once.
        auto *edit = f->Register().Hole<QLineEdit>(feld, index);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        // Select all makes the typed keys replace the old text; empty text is typed as Delete,
        // which clears the selection.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
    QVariantList Spalten(const QString &id, const QString &spalten)
    {
        // The listed columns of the model's row, or an empty list when the ID has no row.
        const auto z = DbTest::Zeilen(db(), u"select "_s + spalten + u" from Modelle where ID = ?"_s, {id});
        return z.isEmpty() ? QVariantList() : z.first();
    }
    QVariant Spalte(const QString &id, const QString &spalte) { return Spalten(id, spalte).value(0); }
    static QDate Tag(const QVariant &wert) { return wert.toDateTime().date(); }
    bool HatBild(const QString &id, int n)
    {
        const QVariant wert = Spalte(id, u"Bild%1Pict"_s.arg(n));
        // PostgreSQL keeps a nonzero large object ID for a picture; SQLite keeps the bytes, empty
        // when there is none.
        return GetParam() == DbKind::PostgreSql ? wert.toLongLong() != 0 : !wert.toByteArray().isEmpty();
    }
};

INSTANTIATE_TEST_SUITE_P(Arten, ModellSpeichernTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         [](const auto &info) { return info.param == DbKind::PostgreSql ? "PostgreSql" : "Sqlite"; });

TEST_P(ModellSpeichernTest, InsertUntouchedWritesEveryColumnsEmptyValueAndThePictureMarks)
{
    ModellBearbeiten *f = ZeigeEditor();
    // The first editor is closed so that Neu opens a fresh one in insert mode.
    Schliesse(f);
    f = Neu();
    ASSERT_NE(f, nullptr);
    const QString id = f->Zustand().ModellID;
    ASSERT_FALSE(id.isEmpty());
    f->OK()->click();
    // Runs the pending deferred deletes, after which the closed editor is no longer the open one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ModellBearbeiten::Offen(), nullptr);
    const QVariantList z = Spalten(id, u"Baujahr, ErstProduktJahr, KaufDatum, Verschrottung, KaufPreis, Laenge, "
                                       u"Sound, Haendler, Kategorie1, Kategorie2, Kategorie3, Anzahl, Eingearbeitet, "
                                       u"Geaendert, Bild1Geaendert, Bild4Geaendert, Bild2Eingearbeitet, Bild3Pfad"_s);
    ASSERT_EQ(z.size(), 18);
    // An untouched insert writes 10000 for the empty years, 1 January 1715 for the empty dates, 0
    // for price and length and a count of 1.
    EXPECT_EQ(z[0].toInt(), 10000);
    EXPECT_EQ(z[1].toInt(), 10000);
    EXPECT_EQ(Tag(z[2]), QDate(1715, 1, 1));
    EXPECT_EQ(Tag(z[3]), QDate(1715, 1, 1));
    EXPECT_EQ(z[4].toInt(), 0);
    EXPECT_EQ(z[5].toDouble(), 0.0);
    EXPECT_FALSE(z[6].toBool());
    EXPECT_EQ(z[7].toString(), QString());
    // The category levels store the rows they show: the first category, its first child.
    EXPECT_EQ(z[8].toString(), u"N1"_s);
    EXPECT_EQ(z[9].toString(), u"N11"_s);
    EXPECT_EQ(z[10].toString(), QString());
    EXPECT_EQ(z[11].toInt(), 1);
    EXPECT_EQ(Tag(z[12]), QDate(1715, 1, 1));
    // Geaendert, Bild1Geaendert and Bild4Geaendert are stamped with today, while
    // Bild2Eingearbeitet stays at the empty date.
    for (int i : {13, 14, 15})
        EXPECT_EQ(Tag(z[i]), QDate::currentDate()) << i;
    EXPECT_EQ(Tag(z[16]), QDate(1715, 1, 1));
    EXPECT_EQ(z[17].toString(), QString());
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(HatBild(id, n)) << n;
    // The model list shows the new model.
    EXPECT_GE(Zeile(Fenster(), id), 0);
}

TEST_P(ModellSpeichernTest, InsertTakesTypedValuesAndThePictureOfItsSlot)
{
    ModellBearbeiten *f = Neu();
    ASSERT_NE(f, nullptr);
    const QString id = f->Zustand().ModellID;
    Tippe(f, u"Baureihe", u"BR 44"_s);
    // Stored as 123450, so the price column holds hundredths.
    Tippe(f, u"KaufPreis", u"1,234.50"_s);
    Tippe(f, u"Baujahr", u"1941"_s);
    // Read as day.month.year, so 3 April 1941.
    Tippe(f, u"Abnahme", u"3.4.1941"_s);
    Tippe(f, u"Gewicht", u"110,5"_s);
    f->Register().Hole<QCheckBox>(u"Rauch")->click();
    // The dealer is chosen by the name shown and stored as its ID V1.
    Waehle(f->Register().Hole<QComboBox>(u"Haendler"), u"AAA Händler"_s);
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    // Button index 2 chooses picture slot 3, whose path and change date are read back as Bild3Pfad
    // and Bild3Geaendert.
    f->Register().Hole<QToolButton>(u"BildAuswahl", 2)->click();
    f->Bilder().SetzeBild(bild, u"/bilder/br44.png"_s);
    ASSERT_TRUE(f->OK()->isEnabled());
    f->OK()->click();
    const QVariantList z = Spalten(id, u"Baureihe, KaufPreis, Baujahr, Abnahme, Gewicht, Rauchgenerator, Haendler, "
                                       u"Bild3Pfad, Bild3Geaendert"_s);
    ASSERT_EQ(z.size(), 9);
    EXPECT_EQ(z[0].toString(), u"BR 44"_s);
    // The typed 1,234.50 stored in hundredths.
    EXPECT_EQ(z[1].toInt(), 123450);
    EXPECT_EQ(z[2].toInt(), 1941);
    EXPECT_EQ(Tag(z[3]), QDate(1941, 4, 3));
    // The comma in "110,5" is read as the decimal point.
    EXPECT_DOUBLE_EQ(z[4].toDouble(), 110.5);
    EXPECT_TRUE(z[5].toBool());
    EXPECT_EQ(z[6].toString(), u"V1"_s);
    EXPECT_EQ(z[7].toString(), u"/bilder/br44.png"_s);
    EXPECT_EQ(Tag(z[8]), QDate::currentDate());
    EXPECT_TRUE(HatBild(id, 3));
    EXPECT_FALSE(HatBild(id, 1));
}

TEST_P(ModellSpeichernTest, LoadShowsEachKindInTheControlsFormAndMarksNothing)
{
    ModellBearbeiten *f = Aendere(u"M1"_s);
    ASSERT_NE(f, nullptr);
    const std::vector<std::pair<const char16_t *, QString>> felder = {
        {u"Baureihe", u"BR 01"_s},     {u"KaufPreis", u"1250.00"_s}, {u"KaufDatum", u"01.02.2005"_s},
        {u"Laenge", u"12.3"_s},        {u"Anzahl", u"2"_s},          {u"ErstProduktJahr", u"1990"_s},
        {u"LetztProduktJahr", QString()}, {u"Baujahr", QString()},   {u"SerienNr", u"099"_s},
        {u"ZStellung", u"01.05.1920"_s}, {u"AktuellerWert", QString()}, {u"Gewicht", QString()},
    };
    for (const auto &[name, soll] : felder)
        EXPECT_EQ(f->Register().Hole<QLineEdit>(name)->text(), soll) << QString::fromUtf16(name).toStdString();
    EXPECT_TRUE(f->Register().Hole<QCheckBox>(u"Sound")->isChecked());
    EXPECT_EQ(f->Register().Hole<QComboBox>(u"Haendler")->currentText(), u"AAA Händler"_s);
    EXPECT_EQ(f->Register().Hole<QComboBox>(u"Kategorie", 2)->currentText(), u"Schlepptender"_s);
    EXPECT_TRUE(f->Register().Hole<QWidget>(u"HaendlerInfo")->isEnabled());
    EXPECT_FALSE(f->Register().Hole<QWidget>(u"EpocheInfo")->isEnabled());
    // Filling the controls from the row marks nothing changed.
    EXPECT_FALSE(f->IsGeaendert());
    EXPECT_EQ(f->Zustand().ModellID, u"M1"_s);
}

TEST_P(ModellSpeichernTest, SaveWritesOnlyTheChangedGroups)
{
    ModellBearbeiten *f = Aendere(u"M1"_s);
    ASSERT_NE(f, nullptr);
    // The note alone: no other column moves.
    f->Auswahl()->setCurrentIndex(4);
    auto *notiz = f->Register().Hole<QTextEdit>(u"NotizFeld");
    notiz->setFocus();
    QTest::keyClicks(notiz, u"Neuer Motor"_s);
    EXPECT_TRUE(f->Pruefung().Zustand().NotizDirty);
    EXPECT_FALSE(f->Pruefung().Zustand().ModellDirty);
    // Saves without closing the window, after which nothing counts as changed.
    ASSERT_TRUE(f->DBAenderung());
    EXPECT_EQ(Spalte(u"M1"_s, u"NotizPlain"_s).toString(), u"Neuer Motor"_s);
    // The styled copy of the note is kept as RTF, the plain copy as the text typed.
    EXPECT_TRUE(Spalte(u"M1"_s, u"NotizStyled"_s).toString().startsWith(u"{\\rtf1"_s));
    EXPECT_EQ(Tag(Spalte(u"M1"_s, u"Geaendert"_s)), QDate::currentDate());
    EXPECT_FALSE(f->IsGeaendert());

    // One field of the prototype page rewrites that page's columns from
    // the controls; the model page's columns keep their stored values.
    db().execute(u"update Modelle set KaufPreis = 777, Gattung = 'stored' where ID = 'M1'"_s);
    db().commit();
    f->Auswahl()->setCurrentIndex(2);
    Tippe(f, u"Bauart", u"2'C1' h2"_s);
    EXPECT_TRUE(f->Pruefung().Zustand().OriginalDirty);
    f->OK()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ModellBearbeiten::Offen(), nullptr);
    const QVariantList z = Spalten(u"M1"_s, u"Bauart, Gattung, ZStellung, KaufPreis, Baureihe"_s);
    EXPECT_EQ(z[0].toString(), u"2'C1' h2"_s);
    EXPECT_EQ(z[1].toString(), QString()); // rewritten from its empty control
    EXPECT_EQ(Tag(z[2]), QDate(1920, 5, 1));
    // The model page was not touched, so its stored 777 stays while Gattung takes its empty
    // control.
    EXPECT_EQ(z[3].toInt(), 777);
    EXPECT_EQ(z[4].toString(), u"BR 01"_s);
}

TEST_P(ModellSpeichernTest, PictureSlotsSaveAloneWithTheirMarks)
{
    // Earlier change marks on slots 1 and 2 show which slots the save stamps with today.
    db().execute(u"update Modelle set Bild1Geaendert = ?, Bild2Geaendert = ? where ID = 'M1'"_s,
                 {QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QDateTime(QDate(2001, 1, 1), QTime(0, 0))});
    db().commit();
    ModellBearbeiten *f = Aendere(u"M1"_s);
    ASSERT_NE(f, nullptr);
    // Slot 2 cleared; slot 1 replaced.
    f->Register().Hole<QToolButton>(u"BildAuswahl", 1)->click();
    f->Bilder().BildLoesche();
    f->Register().Hole<QToolButton>(u"BildAuswahl", 0)->click();
    QImage bild(30, 30, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    f->Bilder().SetzeBild(bild, u"/neu.png"_s);
    // Geaendert also counts from 0: slots 1 and 2 changed, slot 3 did not.
    EXPECT_TRUE(f->Bilder().Geaendert(0) && f->Bilder().Geaendert(1));
    EXPECT_FALSE(f->Bilder().Geaendert(2));
    ASSERT_TRUE(f->DBAenderung());
    const QVariantList z = Spalten(u"M1"_s, u"Bild1Pfad, Bild1Geaendert, Bild1Eingearbeitet, Bild2Pfad, "
                                            u"Bild2Geaendert, Bild3Geaendert, Eingearbeitet"_s);
    EXPECT_EQ(z[0].toString(), u"/neu.png"_s);
    EXPECT_EQ(Tag(z[1]), QDate::currentDate());
    EXPECT_EQ(Tag(z[2]), QDate(1715, 1, 1));
    EXPECT_EQ(z[3].toString(), QString());
    EXPECT_EQ(Tag(z[4]), QDate::currentDate());
    // Slot 3 was not changed, so its mark keeps the old value.
    EXPECT_NE(Tag(z[5]), QDate::currentDate());
    EXPECT_EQ(Tag(z[6]), QDate(1715, 1, 1));
    EXPECT_TRUE(HatBild(u"M1"_s, 1));
    EXPECT_FALSE(HatBild(u"M1"_s, 2));
}

TEST_P(ModellSpeichernTest, RefusedSaveKeepsWindowInputAndStoredRow)
{
    // PostgreSQL gets a check constraint and SQLite an abort trigger, both refusing the value
    // VERBOTEN for Baureihe.
    if (GetParam() == DbKind::PostgreSql)
        ASSERT_TRUE(db().execute(u"alter table Modelle add constraint verboten check (Baureihe <> 'VERBOTEN')"_s));
    else
        ASSERT_TRUE(db().execute(u"create trigger verboten before update on Modelle when new.Baureihe = 'VERBOTEN' "
                                 u"begin select raise(abort, 'refused'); end"_s));
    db().commit();
    ModellBearbeiten *f = Aendere(u"M1"_s);
    ASSERT_NE(f, nullptr);
    Tippe(f, u"Baureihe", u"VERBOTEN"_s);
    Tippe(f, u"ArtikelNr", u"4711"_s);
    dialoge.meldungen.clear();
    f->OK()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The refused save keeps the window open with one message and both groups still dirty.
    ASSERT_EQ(ModellBearbeiten::Offen(), f);
    EXPECT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_TRUE(f->Pruefung().Zustand().AllgemeinDirty && f->Pruefung().Zustand().ModellDirty);
    EXPECT_EQ(f->Register().Hole<QLineEdit>(u"Baureihe")->text(), u"VERBOTEN"_s);
    EXPECT_EQ(Spalte(u"M1"_s, u"Baureihe"_s).toString(), u"BR 01"_s);
    // The stored row keeps the old Baureihe and no article number, so nothing of the refused save
    // was written.
    EXPECT_EQ(Spalte(u"M1"_s, u"ArtikelNummer"_s).toString(), QString());
    // Corrected, the same window saves.
    Tippe(f, u"Baureihe", u"BR 01.10"_s);
    f->OK()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ModellBearbeiten::Offen(), nullptr);
    EXPECT_EQ(Spalte(u"M1"_s, u"Baureihe"_s).toString(), u"BR 01.10"_s);
    EXPECT_EQ(Spalte(u"M1"_s, u"ArtikelNummer"_s).toString(), u"4711"_s);
}

TEST_P(ModellSpeichernTest, ClosingAModelWithoutARowDeletesItsDependentRowsOnly)
{
    // A new model's dependent rows, written before OK; Cancel leaves none.
    ModellBearbeiten *f = Neu();
    ASSERT_NE(f, nullptr);
    const QString id = f->Zustand().ModellID;
    // Dependent rows of the new model are written directly, without a model row behind them.
    Fuege(u"Historie"_s, {{u"ID"_s, u"HN"_s}, {u"ModellID"_s, id}});
    Fuege(u"ErsatzTeile"_s, {{u"ID"_s, u"EN"_s}, {u"HistorieID"_s, u"HN"_s}});
    Fuege(u"Lebenslauf"_s, {{u"ID"_s, u"LN"_s}, {u"ModellID"_s, id}});
    Fuege(u"Dokumente"_s, {{u"ID"_s, u"DN"_s}, {u"ModellID"_s, id}});
    Fuege(u"Funktionen"_s, {{u"ID"_s, u"FN"_s}, {u"ModellID"_s, id}});
    db().commit();
    f->Abbrechen()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char *tabelle : {"Historie", "ErsatzTeile", "Lebenslauf", "Dokumente", "Funktionen"})
        EXPECT_EQ(Anzahl(u"select count(*) from "_s + QLatin1StringView(tabelle) + u" where ID like '%N'"_s), 0)
            << tabelle;
    // Tombstones are expected for the history, spare part and life cycle rows only, not for the
    // document and function rows.
    EXPECT_EQ(Anzahl(u"select count(*) from Geloescht where LoeschID in ('HN', 'EN', 'LN')"_s), 3);
    EXPECT_EQ(Anzahl(u"select count(*) from Historie where ModellID = 'M1'"_s), 2);

    // A change-mode model whose select fails keeps its dependent rows.
    f = Aendere(u"M1"_s);
    ASSERT_NE(f, nullptr);
    // The rename makes the editor's select of M1 fail while the window closes; the rename back
    // restores the table for the checks.
    ASSERT_TRUE(db().execute(u"alter table Modelle rename to ModelleWeg"_s));
    db().commit();
    Schliesse(f);
    ASSERT_TRUE(db().execute(u"alter table ModelleWeg rename to Modelle"_s));
    db().commit();
    EXPECT_EQ(Anzahl(u"select count(*) from Historie where ModellID = 'M1'"_s), 2);
    EXPECT_EQ(Anzahl(u"select count(*) from Funktionen where ModellID = 'M1'"_s), 1);
}

TEST_P(ModellSpeichernTest, SteppingSavesAsThePreferencesSayAndFollowsTheList)
{
    struct Fall {
        bool autoSpeichern;
        const char *antwort; // the question's button, nullptr when none is expected
        bool gespeichert;
    };
    // With auto-save the step saves without a question; otherwise "Change" saves and "Cancel"
    // steps on without saving.
    for (const Fall &fall : {Fall{true, nullptr, true}, Fall{false, "Change", true}, Fall{false, "Cancel", false}}) {
        SCOPED_TRACE(fall.antwort ? fall.antwort : "auto");
        // Clears every article number so each case starts from the same stored rows.
        db().execute(u"update Modelle set ArtikelNummer = '' "_s);
        db().commit();
        GlobaleDaten::VorEin->SetAutoSpeichern(fall.autoSpeichern);
        Modelle *liste = Fenster();
        const QStringList ids = Ids(liste);
        ASSERT_EQ(ids.size(), 3);
        ModellBearbeiten *f = Aendere(ids[0]);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->Register().Hole<QWidget>(u"RueckButton")->isEnabled());
        EXPECT_TRUE(f->Register().Hole<QWidget>(u"VorButton")->isEnabled());
        Tippe(f, u"ArtikelNr", u"A-1"_s);
        if (fall.antwort)
            AntworteModal(QString::fromLatin1(fall.antwort));
        // PageDown in a field steps to the next model of the list.
        QTest::keyClick(f->Register().Hole<QLineEdit>(u"ArtikelNr"), Qt::Key_PageDown);
        // The step goes by the row: the saved model may have moved in the list.
        EXPECT_EQ(f->Zustand().ListIndex, 1);
        EXPECT_EQ(f->Zustand().ModellID, liste->GetID(1));
        EXPECT_NE(f->Zustand().ModellID, ids[0]);
        EXPECT_FALSE(f->IsGeaendert());
        EXPECT_EQ(Spalte(ids[0], u"ArtikelNummer"_s).toString(), fall.gespeichert ? u"A-1"_s : QString());
        Schliesse(f);
    }
}

TEST_P(ModellSpeichernTest, SteppingStopsOnInvalidInputAndAtTheListsEnds)
{
    GlobaleDaten::VorEin->SetAutoSpeichern(true);
    Modelle *liste = Fenster();
    const QStringList ids = Ids(liste);
    // The last of the three models, so there is no next one to step to.
    ModellBearbeiten *f = Aendere(ids[2]);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Register().Hole<QWidget>(u"VorButton")->isEnabled());
    EXPECT_FALSE(f->WechselVor());
    EXPECT_EQ(f->Zustand().ModellID, ids[2]);
    // An invalid count stores nothing and steps nowhere.
    Tippe(f, u"Anzahl", QString());
    EXPECT_FALSE(f->OK()->isEnabled());
    EXPECT_FALSE(f->Register().Hole<QWidget>(u"RueckButton")->isEnabled());
    QTest::keyClick(f->Register().Hole<QLineEdit>(u"Baureihe"), Qt::Key_PageUp);
    EXPECT_EQ(f->Zustand().ModellID, ids[2]);
    Tippe(f, u"Anzahl", u"3"_s);
    EXPECT_TRUE(f->Register().Hole<QWidget>(u"RueckButton")->isEnabled());
    // With a valid count the step back saves the count and loads the model before it.
    EXPECT_TRUE(f->WechselZurueck());
    EXPECT_EQ(f->Zustand().ModellID, ids[1]);
    EXPECT_EQ(Spalte(ids[2], u"Anzahl"_s).toInt(), 3);
}

TEST_P(ModellSpeichernTest, ASaveThatDropsTheModelFromAFilteredListLoadsItsSuccessor)
{
    // Every model gets dealer V1, so the list filtered by that dealer holds all three.
    db().execute(u"update Modelle set Haendler = 'V1'"_s);
    db().commit();
    GlobaleDaten::VorEin->SetAutoSpeichern(true);
    Modelle *liste = Fenster();
    Waehle(liste->Haendler(), u"AAA Händler"_s);
    const QStringList ids = Ids(liste);
    ASSERT_EQ(ids.size(), 3);
    ModellBearbeiten *f = Aendere(ids[0]);
    ASSERT_NE(f, nullptr);
    // Changing the dealer takes the model out of the filtered list when the step saves it.
    f->Register().Hole<QComboBox>(u"Haendler")->setCurrentIndex(0);
    EXPECT_TRUE(f->WechselVor());
    EXPECT_EQ(Ids(liste).size(), 2);
    EXPECT_EQ(f->Zustand().ListIndex, 0);
    // After the save the filtered list holds two models, and the editor shows the former second
    // one, now at row 0.
    EXPECT_EQ(f->Zustand().ModellID, ids[1]);
}

} // namespace
