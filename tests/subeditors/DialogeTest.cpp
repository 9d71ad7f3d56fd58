// The link and note dialogs, and a write the database refuses.
#include "SubEditorFixture.h"

#include "DialogPruefung.h"
#include "WidgetTestHilfen.h"

#include "core/GlobaleDaten.h"
#include "core/RtfCodec.h"
#include "db/Voreinstellungen.h"
#include "subeditors/EditorFelder.h"
#include "subeditors/FunktionBearbeiten.h"
#include "subeditors/HistorieBearbeiten.h"
#include "subeditors/LebenBearbeiten.h"
#include "subeditors/NotizBearbeiten.h"
#include "subeditors/URLEingabe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST_F(SubEditorFixture, TheLinkTitleFollowsTheAddress)
{
    struct Fall {
        const char16_t *adresse;
        const char16_t *titel;
    };
    const Fall faelle[] = {
        {u"http://www.example.org/pfad/seite", u"www.example.org"},
        {u"HTTPS://www.example.org/x", u"www.example.org"},
        {u"www.beispiel.de/a", u"www.beispiel.de"},
        {u"http://ab.de", u""},
    };
    for (const Fall &f : faelle) {
        URLEingabe dialog;
        dialog.URL()->setText(u"http://vorher.example.org/"_s);
        dialog.URL()->setText(QString::fromUtf16(f.adresse));
        EXPECT_EQ(dialog.Titel()->text(), QString::fromUtf16(f.titel)) << QString::fromUtf16(f.adresse).toStdString();
    }
    URLEingabe dialog;
    EXPECT_EQ(dialog.windowTitle(), u"Enter URL"_s);
    dialog.URL()->setText(u"example.org/x y"_s);
    dialog.Text()->setText(u"kurz"_s);
    // OK accepts, and GetWerte then hands back the address exactly as typed, with no scheme added
    // and the space kept.
    dialog.OK()->click();
    QString titel, url, text;
    ASSERT_TRUE(dialog.GetWerte(titel, url, text));
    EXPECT_EQ(url, u"example.org/x y"_s); // as typed
    EXPECT_EQ(text, u"kurz"_s);

    URLEingabe abgebrochen;
    abgebrochen.URL()->setText(u"http://www.example.org"_s);
    abgebrochen.Abbrechen()->click();
    // The outputs still hold the previous call's values, so this check proves that a cancelled
    // dialog clears them.
    EXPECT_FALSE(abgebrochen.GetWerte(titel, url, text));
    EXPECT_TRUE(titel.isEmpty() && url.isEmpty() && text.isEmpty());
}

TEST_F(SubEditorFixture, TheLinkTitleTheUserTypedStaysWhateverTheAddress)
{
    URLEingabe dialog;
    dialog.show();
    // Typed first: the address leaves it alone.
    QTest::keyClicks(dialog.Titel(), u"Manual"_s);
    QTest::keyClicks(dialog.URL(), u"http://example.org/manual.pdf"_s);
    EXPECT_EQ(dialog.Titel()->text(), u"Manual"_s);
    // Emptied: the host name is proposed again and follows the address.
    dialog.Titel()->clear();
    QTest::keyClick(dialog.URL(), Qt::Key_Backspace);
    EXPECT_EQ(dialog.Titel()->text(), u"example.org"_s);
    dialog.URL()->selectAll();
    QTest::keyClicks(dialog.URL(), u"https://www.example.net/a"_s);
    EXPECT_EQ(dialog.Titel()->text(), u"www.example.net"_s);
    // Typed over the proposal: it stays.
    dialog.Titel()->selectAll();
    QTest::keyClicks(dialog.Titel(), u"Net"_s);
    // The typed characters go to the end, after "/a". The address changes, but the title the user
    // typed stays.
    QTest::keyClicks(dialog.URL(), u"bc"_s);
    EXPECT_EQ(dialog.Titel()->text(), u"Net"_s);
    EXPECT_EQ(dialog.URL()->text(), u"https://www.example.net/abc"_s);
}

TEST_F(SubEditorFixture, ARefusedDateSaysTheFormItExpectsInItsTipAndTheHintLine)
{
    EigeneFormate formate;
    // With this format a day-first date is refused. The reason appears in the field's tooltip and
    // in the hint line, and OK stays disabled.
    formate.datumFormat = 2; // mm/dd/yyyy
    const QString warum = u"The value \"15.03.2026\" is not a date of the form mm/dd/yyyy"_s;

    HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
    h->SetzeEinfuegen(u"M1"_s);
    QLineEdit *datum = h->Datum()->Feld();
    datum->selectAll();
    QTest::keyClicks(datum, u"15.03.2026"_s);
    // An editor opened for inserting labels its OK button "Insert".
    EXPECT_EQ(h->OK()->text(), u"Insert"_s);
    EXPECT_FALSE(h->OK()->isEnabled());
    EXPECT_EQ(datum->toolTip(), warum);
    EXPECT_EQ(h->Hinweis()->text(), warum);
    PruefeKeinTextAbgeschnitten(h);
    datum->selectAll();
    QTest::keyClicks(datum, u"03/15/2026"_s);
    // A valid date clears both the tooltip and the hint.
    EXPECT_TRUE(h->OK()->isEnabled());
    EXPECT_TRUE(datum->toolTip().isEmpty());
    EXPECT_TRUE(h->Hinweis()->text().isEmpty());
    h->close();

    // Two date fields: the hint names the one refused.
    LebenBearbeiten *l = LebenBearbeiten::Instanz();
    l->SetzeEinfuegen(u"M1"_s);
    l->Von()->Feld()->setText(u"03/01/2026"_s);
    // Only the refused "to" date gets the tooltip, and the hint line repeats that field's reason.
    l->Bis()->Feld()->setText(u"15.03.2026"_s);
    EXPECT_FALSE(l->OK()->isEnabled());
    EXPECT_TRUE(l->Von()->Feld()->toolTip().isEmpty());
    EXPECT_EQ(l->Bis()->Feld()->toolTip(), warum);
    EXPECT_EQ(l->Hinweis()->text(), warum);
    l->close();
}

TEST_F(SubEditorFixture, TheNoteKeepsItsStylesAndLimitsTyping)
{
    QTextDocument dokument;
    dokument.setHtml(u"<b>fett</b> und <i>schräg</i>"_s);
    const QString rtf = RtfCodec::toRtf(dokument);
    NotizBearbeiten dialog;
    EXPECT_EQ(dialog.windowTitle(), u"Notice"_s);
    // The plain text passed here differs from the styled one. The editor shows the plain text of
    // the styled content, and GetWerte returns the styled text unchanged.
    dialog.SetWerte(u"Titel"_s, u"anderer Text"_s, rtf);
    EXPECT_EQ(dialog.Text()->Plain(), u"fett und schräg"_s);
    dialog.OK()->click();
    QString titel, plain, styled;
    ASSERT_TRUE(dialog.GetWerte(titel, plain, styled));
    EXPECT_EQ(titel, u"Titel"_s);
    EXPECT_EQ(plain, u"fett und schräg"_s);
    EXPECT_EQ(styled, rtf);

    NotizBearbeiten ohneStil;
    // Without styled text the plain text is shown.
    ohneStil.SetWerte(u"T"_s, u"nur Text"_s, QString());
    EXPECT_EQ(ohneStil.Text()->Plain(), u"nur Text"_s);
    ohneStil.Text()->Bereich()->setFocus();
    ohneStil.Text()->Bereich()->moveCursor(QTextCursor::End);
    // 2100 characters typed into the text stop at 2048, and 300 typed into the title stop at 250.
    QTest::keyClicks(ohneStil.Text()->Bereich(), QString(2100, u'x'));
    EXPECT_EQ(ohneStil.Text()->Plain().size(), 2048);
    QTest::keyClicks(ohneStil.Titel(), QString(300, u'y'));
    EXPECT_EQ(ohneStil.Titel()->text().size(), 250);
    ohneStil.Abbrechen()->click();
    // After a cancel GetWerte is false and clears all three outputs.
    EXPECT_FALSE(ohneStil.GetWerte(titel, plain, styled));
    EXPECT_TRUE(titel.isEmpty() && plain.isEmpty() && styled.isEmpty());
}

// A write the database refuses, on both kinds.
class Verweigert : public SubEditorFixture, public ::testing::WithParamInterface<int>
{
protected:
    // On both kinds the database itself refuses the title or value 'Verboten'. The server gets
    // check constraints. The local kind gets one trigger per table and statement, such as
    // nein_Historie_update, testing Titel in Historie and Wert in Funktionen.
    void SetUp() override
    {
        MQ_KIND_VORAUSSETZUNG(GetParam());
        SetUpSammlung(GetParam());
        ASSERT_NE(m_db, nullptr);
        if (GetParam() == DbKind::PostgreSql) {
            ASSERT_TRUE(db().execute(u"alter table Historie add constraint nein check (Titel <> 'Verboten')"_s));
            ASSERT_TRUE(db().execute(u"alter table Funktionen add constraint nein check (Wert <> 'Verboten')"_s));
        } else {
            for (const char *tabelle : {"Historie", "Funktionen"})
                for (const char *wann : {"insert", "update"})
                    ASSERT_TRUE(db().execute(
                        u"create trigger nein_%1_%2 before %2 on %1 when new.%3 = 'Verboten' "
                        "begin select raise(abort, 'nein'); end"_s.arg(QLatin1StringView(tabelle), QLatin1StringView(wann),
                                                                        tabelle == std::string_view("Historie") ? u"Titel"_s
                                                                                                                : u"Wert"_s)));
        }
        db().commit();
    }
};

TEST_P(Verweigert, LeavesTheWindowWithItsInputAndTheCollectionAsItWas)
{
    HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
    h->SetzeAendern(u"H1"_s, 0);
    h->Titel()->setText(u"Verboten"_s);
    h->OK()->click();
    // Runs the posted deferred deletions, so a window that the click had closed and scheduled for
    // deletion is really gone before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(HistorieBearbeiten::Offen(), h);
    EXPECT_EQ(h->Titel()->text(), u"Verboten"_s);
    // The stored title keeps its value from the collection, and exactly one message reports the
    // refusal.
    EXPECT_EQ(Wert(u"Historie"_s, u"H1"_s, u"Titel"_s).toString(), u"Radsatz"_s);
    EXPECT_EQ(dialoge.meldungen.size(), 1);

    // A step whose save fails stays on the record.
    GlobaleDaten::VorEin->SetAutoSpeichern(true);
    // With autosave the step saves first. Since that save is refused, the editor stays on H1.
    h->VorButton()->click();
    EXPECT_EQ(h->DatensatzID(), u"H1"_s);

    FunktionBearbeiten *f = FunktionBearbeiten::Instanz();
    f->SetzeEinfuegen(u"M2"_s);
    f->Feld(1)->setText(u"Verboten"_s);
    f->OK()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FunktionBearbeiten::Offen(), f);
    // The refused insert wrote nothing for M2.
    EXPECT_EQ(Anzahl(u"select count(*) from Funktionen where ModellID = 'M2'"_s), 0);
    // Put right, the same window writes it.
    f->Feld(1)->setText(u"Erlaubt"_s);
    f->OK()->click();
    EXPECT_EQ(Anzahl(u"select count(*) from Funktionen where ModellID = 'M2'"_s), 1);
}

// Names the instances after the database engine of each kind.
INSTANTIATE_TEST_SUITE_P(BeideArten, Verweigert, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         [](const auto &info) { return info.param == DbKind::Local ? "SQLite" : "PostgreSQL"; });

} // namespace
