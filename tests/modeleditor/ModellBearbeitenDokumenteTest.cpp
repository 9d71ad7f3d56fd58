// The model editor's documents on both database kinds: the list, each way of
// adding one (buttons and drops), editing in place, opening by kind through
// the guarded openers, deleting, and finding moved files again.
#include "ModellEditorFixture.h"

#include "modeleditor/DokuListenModell.h"
#include "modeleditor/ModellEditorDienste.h"
#include "sql/RecordSet.h"
#include "widgets/EinzelFenster.h"
#include "widgets/LinkOeffner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

// Runs every test once per database kind given in the INSTANTIATE_TEST_SUITE_P line at the end.
// GetParam() is that kind.
class DokumenteTest : public ModellEditorFixture, public ::testing::WithParamInterface<int>
{
protected:
    // Each test starts with the editor services reset. Both link openers are replaced by lambdas
    // that append the URL or path to geoeffnet and report success. Nothing is really opened, and
    // the tests assert on what would have been handed to the platform.
    void SetUp() override
    {
        MQ_KIND_VORAUSSETZUNG(GetParam());
        // The collection is set up only after MQ_KIND_VORAUSSETZUNG has checked the kind. The
        // ASSERT stops the test if no database came of it.
        SetUpSammlung(GetParam());
        ASSERT_NE(m_db, nullptr);
        // Clears input lambdas a previous test left in Dienste(), so they cannot answer this
        // test's dialogs.
        Dienste() = {};
        LinkOeffner::SetzeOeffner([this](const QUrl &url) {
            geoeffnet.append(url.toString());
            return true;
        });
        LinkOeffner::SetzeDateiOeffner([this](const QString &pfad) {
            geoeffnet.append(pfad);
            return true;
        });
    }
    // Runs the reverse of SetUp: services and openers are emptied, so no lambda holding this
    // outlives the fixture. Every EinzelFenster top-level window that OeffneDoku opened is closed
    // before the fixture's own teardown.
    void TearDown() override
    {
        Dienste() = {};
        LinkOeffner::SetzeOeffner({});
        LinkOeffner::SetzeDateiOeffner({});
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<EinzelFenster *>(w))
                w->close();
        ModellEditorFixture::TearDown();
    }

    // A failed load is reported without stopping the test, and the editor is returned anyway.
    ModellBearbeiten *Lade(const QString &modellId)
    {
        ModellBearbeiten *f = Editor();
        EXPECT_TRUE(f->WerteEintragen(modellId));
        return f;
    }
    void Doku(const QString &id, const QString &modell, int art, const QString &titel, const QString &abs = {},
              const QString &text = {})
    {
        Fuege(u"Dokumente"_s, {{u"ID"_s, id}, {u"ModellID"_s, modell}, {u"Art"_s, art}, {u"Titel"_s, titel},
                               {u"URL"_s, art == 1 ? abs : QString()}, {u"DateiPfadAbs"_s, art == 1 ? QString() : abs},
                               {u"DateiPfadShell"_s, art == 1 ? QString() : abs}, {u"Textfeld"_s, text}});
    }
    // Kind number, title, address, paths, text and styled text of the model's documents, sorted.
    QStringList Gespeichert(const QString &modell)
    {
        QStringList zeilen;
        for (const QVariantList &z : DbTest::Zeilen(db(), u"select Art, Titel, URL, DateiPfadAbs, DateiPfadShell, "
                                                          "Textfeld, TextStyled from Dokumente where ModellID = ? "
                                                          "order by Titel, Textfeld"_s, {modell})) {
            QStringList zellen;
            for (const QVariant &v : z)
                zellen.append(v.toString());
            zeilen.append(zellen.join(u'|'));
        }
        // The text sort puts the kind digit first, so the compared order is kind first, then the
        // rest of the row. This holds whatever order either database gives to the title column.
        zeilen.sort();
        return zeilen;
    }
    // Writes a file holding "inhalt" under m_ordner and creates subfolders such as "a/" first. The
    // absolute path is returned, and the file closes as the QFile leaves scope.
    QString Pfad(const QString &name)
    {
        const QString pfad = m_ordner.filePath(name);
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        QFile datei(pfad);
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("inhalt");
        return pfad;
    }
    // Each row reads "kind label|title|id" in the view model's order, for example "URL|Seite|D3".
    // The id comes from IdRolle of column 0.
    static QStringList Ansicht(const QTableView *liste)
    {
        QStringList zeilen;
        const QAbstractItemModel *m = liste->model();
        for (int r = 0; r < m->rowCount(); ++r)
            zeilen.append(m->index(r, 0).data().toString() + u'|' + m->index(r, 1).data().toString() + u'|'
                          + m->index(r, 0).data(DokuListenModell::IdRolle).toString());
        return zeilen;
    }
    // Clears first so exactly one whole row is selected. The current index is not moved.
    static void Waehle(QTableView *liste, int zeile)
    {
        liste->clearSelection();
        liste->selectionModel()->select(liste->model()->index(zeile, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Answers the next modal dialogs one after the other, each with the
    // button of that caption.
    static void AntworteNacheinander(const QStringList &knoepfe)
    {
        // A timer parented to qApp polls every 10 ms. A modal dialog runs its own event loop and
        // does not return to the caller until it closes.
        auto *uhr = new QTimer(qApp);
        auto rest = std::make_shared<QStringList>(knoepfe);
        // Holds the dialog answered last so a dialog that is still closing is not answered twice.
        // The QPointer goes null if that dialog is destroyed.
        auto zuletzt = std::make_shared<QPointer<QWidget>>();
        QObject::connect(uhr, &QTimer::timeout, [uhr, rest, zuletzt] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog == zuletzt->data() || rest->isEmpty())
                return;
            for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
                if (b->text() == rest->constFirst()) {
                    *zuletzt = dialog;
                    rest->removeFirst();
                    // The timer removes itself once the last caption is used.
                    if (rest->isEmpty())
                        uhr->deleteLater();
                    // The bookkeeping is done before the click, because the click can close this
                    // dialog and open the next one inside the call.
                    b->click();
                    return;
                }
        });
        uhr->start(10);
    }
    static int Bildfenster()
    {
        // Counts visible EinzelFenster top-level windows; each match adds the bool as 0 or 1.
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<EinzelFenster *>(w) && w->isVisible();
        return n;
    }

    // Every URL or path given to either opener, in call order. Tests clear it before each check.
    QStringList geoeffnet;
};

TEST_P(DokumenteTest, ListGroupsKindsAndEditsTheTitleEverywhereButTheNoteText)
{
    Doku(u"D2"_s, u"M1"_s, 4, u"Notiz"_s, {}, u"gelesen"_s);
    Doku(u"D3"_s, u"M1"_s, 1, u"Seite"_s, u"https://example.org/x"_s);
    Doku(u"D4"_s, u"M1"_s, 0, u"Alt"_s);
    db().commit();
    ModellBearbeiten *f = Lade(u"M1"_s);
    QTableView *liste = f->Dokumente().DokuListe();
    // The order follows the kind label. Kind 0 has an empty label and comes first, then Notice,
    // Picture and URL. D1 is the picture row M1 already holds.
    EXPECT_EQ(Ansicht(liste), (QStringList{u"|Alt|D4"_s, u"Notice|Notiz|D2"_s, u"Picture||D1"_s, u"URL|Seite|D3"_s}));
    DokuListenModell *m = f->Dokumente().DokuModell();
    // Row 3 is the URL document, whose address comes back through UrlRolle.
    EXPECT_EQ(m->index(3, 0).data(DokuListenModell::UrlRolle).toString(), u"https://example.org/x"_s);
    // The note row's title is editable but its text column is not. The URL row's text column is
    // editable.
    EXPECT_TRUE(m->flags(m->index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(1, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(3, 2)) & Qt::ItemIsEditable);
    // A fill after sorting by title sorts by kind again; nothing is selected.
    liste->sortByColumn(1, Qt::DescendingOrder);
    f->Dokumente().ErstelleDokuListe();
    EXPECT_EQ(Ansicht(liste).constFirst(), u"|Alt|D4"_s);
    // Open and Delete start disabled with no row selected.
    EXPECT_FALSE(f->Register().Hole<QPushButton>(u"DokuOeffnen")->isEnabled());
    EXPECT_FALSE(f->Register().Hole<QPushButton>(u"DokuLoeschen")->isEnabled());
    liste->selectAll();
    // With every row selected, Open stays off, since it works on one row only, while Delete turns
    // on.
    EXPECT_FALSE(f->Register().Hole<QPushButton>(u"DokuOeffnen")->isEnabled());
    EXPECT_TRUE(f->Register().Hole<QPushButton>(u"DokuLoeschen")->isEnabled());
}

TEST_P(DokumenteTest, InPlaceEditWritesTheEditedRowNotTheSelectedOne)
{
    Doku(u"D2"_s, u"M1"_s, 1, u"Seite"_s, u"https://example.org/x"_s);
    db().commit();
    ModellBearbeiten *f = ZeigeEditor();
    Lade(u"M1"_s);
    // Page 5 shows the documents, so the list has a size and the in-place editor can appear.
    f->Auswahl()->setCurrentIndex(5);
    QTableView *liste = f->Dokumente().DokuListe();
    // The current cell is row 0 while the selection is row 1. The edit must follow the current
    // cell.
    const QModelIndex titel = liste->model()->index(0, 1); // the picture row
    liste->setCurrentIndex(titel);
    liste->selectionModel()->select(liste->model()->index(1, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    liste->edit(titel);
    auto *feld = liste->findChild<QLineEdit *>();
    ASSERT_NE(feld, nullptr);
    feld->setText(u"Zeichnung"_s);
    QTest::keyClick(feld, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on its next turn
    // The URL row keeps its title, and the picture row, kind 3, gets the typed one.
    EXPECT_EQ(Gespeichert(u"M1"_s).constFirst().section(u'|', 0, 1), u"1|Seite"_s);
    EXPECT_EQ(Gespeichert(u"M1"_s).constLast().section(u'|', 0, 1), u"3|Zeichnung"_s);
}

// However the edit ends, the typed text reaches the row that was edited:
// Tab moves the current cell on (from the last row back to the first)
// before the list hears that the editor closed.
TEST_P(DokumenteTest, EndingAnInPlaceEditAnyWayWritesTheEditedRow)
{
    // Three URL documents in M2, each with its own title and text, so every cell can be told apart
    // by its row id.
    for (const char16_t *id : {u"Y1", u"Y2", u"Y3"})
        Doku(QString::fromUtf16(id), u"M2"_s, 1, u"Titel "_s + QString::fromUtf16(id), u"https://example.org"_s,
             u"Text "_s + QString::fromUtf16(id));
    db().commit();
    ModellBearbeiten *f = ZeigeEditor();
    Lade(u"M2"_s);
    f->Auswahl()->setCurrentIndex(5);
    QTableView *liste = f->Dokumente().DokuListe();
    ASSERT_EQ(Ansicht(liste), (QStringList{u"URL|Titel Y1|Y1"_s, u"URL|Titel Y2|Y2"_s, u"URL|Titel Y3|Y3"_s}));
    enum Ende { Tab, ShiftTab, Return, Klick };
    const struct {
        const char *name;
        Ende ende;
        int zeile, spalte;
    } faelle[] = {{"Tab in a text", Tab, 0, 2},        {"Tab in the last row's text", Tab, 2, 2},
                  {"Tab in a title", Tab, 1, 1},       {"Shift+Tab in a text", ShiftTab, 1, 2},
                  {"Shift+Tab in a title", ShiftTab, 2, 1}, {"Return", Return, 1, 2},
                  {"a click on another row", Klick, 2, 2}};
    int n = 0;
    for (const auto &fall : faelle) {
        const QModelIndex zelle = liste->model()->index(fall.zeile, fall.spalte);
        liste->setCurrentIndex(zelle);
        liste->edit(zelle);
        // The in-place editor holds focus right after edit().
        auto *feld = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(feld, nullptr) << fall.name;
        // A new text in each case, so a value left over from an earlier case cannot pass the
        // check.
        const QString getippt = u"neu %1"_s.arg(++n);
        feld->selectAll();
        QTest::keyClicks(feld, getippt);
        switch (fall.ende) {
        case Tab:
            QTest::keyClick(feld, Qt::Key_Tab);
            break;
        case ShiftTab:
            QTest::keyClick(feld, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Return:
            QTest::keyClick(feld, Qt::Key_Return);
            break;
        case Klick: {
            // Clicks the next row, wrapping with % 3, so from row 2 the click lands on row 0.
            const QRect andere = liste->visualRect(liste->model()->index((fall.zeile + 1) % 3, 0));
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, andere.center());
            break;
        }
        }
        QCoreApplication::processEvents(); // the delegate commits on its next turn
        const QString id = u"Y%1"_s.arg(fall.zeile + 1);
        const QString spalte = fall.spalte == 1 ? u"Titel"_s : u"Textfeld"_s;
        // Reads back the edited column of the row with that id, whichever row is current now.
        EXPECT_EQ(DbTest::Zeilen(db(), u"select %1 from Dokumente where ID = ?"_s.arg(spalte), {id}).value(0).value(0),
                  QVariant(getippt))
            << fall.name;
        // Whatever was left open by the move is closed unchanged.
        if (QWidget *offen = QApplication::focusWidget(); qobject_cast<QLineEdit *>(offen))
            QTest::keyClick(offen, Qt::Key_Escape);
    }
    // No way of ending an edit added or removed a row.
    EXPECT_EQ(Anzahl(u"select count(*) from Dokumente where ModellID = 'M2'"_s), 3);
}

TEST_P(DokumenteTest, EachInsertKindStoresItsColumnsAndIsCommitted)
{
    ModellBearbeiten *f = Lade(u"M2"_s);
    // The URL input answers with fixed title, address and text.
    Dienste().URLEingabe = [](QWidget *, QString &titel, QString &url, QString &text) {
        titel = u"example.org"_s, url = u"https://example.org/a"_s, text = u"Hersteller"_s;
        return true;
    };
    Dienste().NotizBearbeiten = [](QWidget *, QString &titel, QString &text, QString &styled) {
        // The title holds a newline, which is stored removed as "Kaufbeleg". The text keeps its
        // lines.
        titel = u"Kauf\nbeleg"_s, text = u"Zeile 1\nZeile 2"_s, styled = u"{\\rtf1 Zeile 1\\par\nabc}"_s;
        return true;
    };
    const QString datei = Pfad(u"a/plan.pdf"_s);
    QImage bild(4, 3, QImage::Format_RGB32);
    bild.fill(Qt::red);
    const QString bildDatei = m_ordner.filePath(u"foto.png"_s);
    ASSERT_TRUE(bild.save(bildDatei));
    f->Register().Hole<QPushButton>(u"DokuUrl")->click();
    f->Register().Hole<QPushButton>(u"DokuNotiz")->click();
    // dialoge.datei is the file the next file dialog returns.
    dialoge.datei = datei;
    f->Register().Hole<QPushButton>(u"DokuDatei")->click();
    dialoge.datei = bildDatei;
    f->Register().Hole<QPushButton>(u"DokuBild")->click();
    // A file that holds no picture adds nothing.
    dialoge.datei = datei;
    EXPECT_FALSE(f->Dokumente().DokuEinfuegeBild());
    // This rollback reverts nothing, because each insert committed on its own. The rows read after
    // it prove it.
    db().rollback(); // everything above was committed already
    // File and picture rows take the file name as title and store the path in both path columns
    // and the text. Notes store text and styled text only.
    EXPECT_EQ(Gespeichert(u"M2"_s),
              (QStringList{u"1|example.org|https://example.org/a|||Hersteller|"_s,
                           u"2|plan.pdf||%1|%1|%1|"_s.arg(datei),
                           u"3|foto.png||%1|%1|%1|"_s.arg(bildDatei),
                           u"4|Kaufbeleg||||Zeile 1\nZeile 2|{\\rtf1 Zeile 1\\par\nabc}"_s}));
    EXPECT_EQ(f->Dokumente().DokuModell()->rowCount(), 4);
    // The stored picture opens in a window of its own, each time anew.
    f->Dokumente().DokuListe()->clearSelection();
    Waehle(f->Dokumente().DokuListe(), 2);
    // Sorted by kind, row 2 is the picture document (kind 3).
    ASSERT_EQ(f->Dokumente().DokuModell()->Zeile(2).art, 3);
    f->Dokumente().OeffneDoku();
    f->Dokumente().OeffneDoku();
    EXPECT_EQ(Bildfenster(), 2);
}

TEST_P(DokumenteTest, DropsBecomePicturesLinksNotesOrFiles)
{
    ModellBearbeiten *f = ZeigeEditor();
    Lade(u"M2"_s);
    f->Auswahl()->setCurrentIndex(5);
    auto text = [](const QString &t) {
        auto *d = new QMimeData;
        d->setText(t);
        return d;
    };
    const QString a = Pfad(u"x/a.txt"_s), b = Pfad(u"x/b.txt"_s), c = Pfad(u"x/c.txt"_s);
    auto *dateien = new QMimeData;
    dateien->setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(c)});
    // These urls carry text as well, and they become three file documents, not a note.
    dateien->setText(a);
    auto *bild = new QMimeData;
    QImage rot(2, 2, QImage::Format_RGB32);
    rot.fill(Qt::red);
    bild->setImageData(rot);
    // A picture with text becomes a picture row with all fields empty, "3||||||".
    bild->setText(u"kein Text"_s);
    for (QMimeData *d : {text(u"WWW.Example.COM/seite"_s), text(u"http://a.b.c"_s),
                         text(u"Ein Text von dreissig Zeichen.\n"_s), dateien, bild}) {
        // Through the list's own drag and drop: entering inserts nothing.
        QWidget *ziel = f->Dokumente().DokuListe()->viewport();
        // The enter event must be accepted, or the drop would not be delivered to the list.
        QDragEnterEvent rein(QPoint(5, 5), Qt::CopyAction, d, Qt::LeftButton, {});
        QApplication::sendEvent(ziel, &rein);
        EXPECT_TRUE(rein.isAccepted());
        QDropEvent fallen(QPointF(5, 5), Qt::CopyAction, d, Qt::LeftButton, {});
        QApplication::sendEvent(ziel, &fallen);
        // The drop does not take the mime data, so each one is deleted here after use.
        delete d;
    }
    EXPECT_EQ(Gespeichert(u"M2"_s),
              (QStringList{u"1|WWW.Example.COM|WWW.Example.COM/seite|||WWW.Example.COM/seite|"_s,
                           u"1||http://a.b.c|||http://a.b.c|"_s, u"2|a.txt||%1|%1|%1|"_s.arg(a),
                           u"2|b.txt||%1|%1|%1|"_s.arg(b), u"2|c.txt||%1|%1|%1|"_s.arg(c), u"3||||||"_s,
                           u"4|Ein Text von dreissi||||Ein Text von dreissig Zeichen.\n|"_s}));
    EXPECT_TRUE(f->Dokumente().Geaendert());
}

TEST_P(DokumenteTest, OpeningGoesOnlyThroughTheGuardedOpeners)
{
    const QString datei = Pfad(u"plan.pdf"_s);
    const QString programm = Pfad(u"start.sh"_s);
    // Makes start.sh executable by its owner, so the file opener must refuse it.
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct Fall {
        int art;
        QString wert;
        QString geoeffnet; // empty: refused with a message naming it
    };
    const std::vector<Fall> faelle = {
        {1, u"https://example.org/a"_s, u"https://example.org/a"_s},
        {1, u"www.example.org"_s, u"http://www.example.org"_s},
        {1, u"mailto:a@example.org"_s, u"mailto:a@example.org"_s},
        {1, u"file:///etc/passwd"_s, {}},
        {1, u"javascript:alert(1)"_s, {}},
        {2, datei, datei},
        {2, programm, {}},
    };
    // Ids X0 to X6 follow the case index, so each case finds its own row.
    for (size_t n = 0; n < faelle.size(); ++n)
        Doku(u"X%1"_s.arg(n), u"M3"_s, faelle[n].art, u"T%1"_s.arg(n), faelle[n].wert);
    db().commit();
    ModellBearbeiten *f = Lade(u"M3"_s);
    for (size_t i = 0; i < faelle.size(); ++i) {
        geoeffnet.clear();
        dialoge.meldungen.clear();
        int zeile = 0;
        // The list is sorted by kind, so the row of case i is looked up by its id.
        while (f->Dokumente().DokuModell()->Zeile(zeile).id != u"X%1"_s.arg(i))
            ++zeile;
        Waehle(f->Dokumente().DokuListe(), zeile);
        f->Register().Hole<QPushButton>(u"DokuOeffnen")->click();
        if (faelle[i].geoeffnet.isEmpty()) {
            EXPECT_TRUE(geoeffnet.isEmpty()) << faelle[i].wert.toStdString();
            ASSERT_EQ(dialoge.meldungen.size(), 1) << faelle[i].wert.toStdString();
            // The one message names the refused value.
            EXPECT_TRUE(dialoge.meldungen[0].contains(faelle[i].wert)) << dialoge.meldungen[0].toStdString();
        } else {
            EXPECT_EQ(geoeffnet, QStringList{faelle[i].geoeffnet});
            EXPECT_TRUE(dialoge.meldungen.isEmpty());
        }
    }
    // A double-click with no current row does nothing.
    f->Dokumente().DokuListe()->clearSelection();
    geoeffnet.clear();
    f->Dokumente().OeffneDoku();
    EXPECT_TRUE(geoeffnet.isEmpty());
}

TEST_P(DokumenteTest, EditingANoteKeepsItsLinesAndDeletingTakesEverySelectedRow)
{
    Doku(u"N1"_s, u"M3"_s, 4, u"Notiz"_s, {}, u"alt"_s);
    Doku(u"N2"_s, u"M3"_s, 1, u"Seite"_s, u"https://example.org"_s);
    db().commit();
    ModellBearbeiten *f = Lade(u"M3"_s);
    QStringList vorgelegt;
    // Records what the note editor is shown, then answers with new title, text and styled text.
    Dienste().NotizBearbeiten = [&](QWidget *, QString &titel, QString &text, QString &styled) {
        vorgelegt = {titel, text, styled};
        titel = u"Neu"_s, text = u"a\nb"_s, styled = u"{\\rtf1 a\\par\nb}"_s;
        return true;
    };
    Waehle(f->Dokumente().DokuListe(), 0);
    f->Dokumente().OeffneDoku();
    // The note had no styled text, so the editor gets an empty one.
    EXPECT_EQ(vorgelegt, (QStringList{u"Notiz"_s, u"alt"_s, QString()}));
    EXPECT_EQ(Gespeichert(u"M3"_s).constLast(), u"4|Neu||||a\nb|{\\rtf1 a\\par\nb}"_s);

    f->Dokumente().DokuListe()->selectAll();
    // OK answers the delete confirmation before the click opens it.
    AntworteModal(u"OK"_s);
    f->Register().Hole<QPushButton>(u"DokuLoeschen")->click();
    EXPECT_TRUE(Gespeichert(u"M3"_s).isEmpty());
    EXPECT_EQ(f->Dokumente().DokuModell()->rowCount(), 0);
}

TEST_P(DokumenteTest, AMovedFileIsFoundAgainAndItsFolderFollows)
{
    const QString neu = Pfad(u"neu/docs/a.pdf"_s);
    // The new folder with a trailing slash, as it appears in the stored paths.
    const QString neuOrdner = QFileInfo(neu).absolutePath() + u'/';
    // R1's text holds the old path, which must survive the relink.
    Doku(u"R1"_s, u"M1"_s, 2, u"a.pdf"_s, u"/alt/docs/a.pdf"_s, u"/alt/docs/a.pdf"_s);
    // R2 sits in a subfolder of the old folder, and R3 in a folder that only starts with the same
    // name. R4 differs only in letter case. R5 is a URL without paths.
    Doku(u"R2"_s, u"M2"_s, 2, u"b.pdf"_s, u"/alt/docs/unter/b.pdf"_s);
    Doku(u"R3"_s, u"M2"_s, 2, u"c.pdf"_s, u"/alt/docs2/c.pdf"_s);
    Doku(u"R4"_s, u"M3"_s, 2, u"d.pdf"_s, u"/ALT/Docs/d.pdf"_s);
    Doku(u"R5"_s, u"M3"_s, 1, u"Seite"_s, u"https://example.org"_s);
    db().commit();
    ModellBearbeiten *f = Lade(u"M1"_s);
    int zeile = 0;
    while (f->Dokumente().DokuModell()->Zeile(zeile).id != u"R1"_s)
        ++zeile;
    Waehle(f->Dokumente().DokuListe(), zeile);
    dialoge.datei = neu;
    // "File not found", then the transfer question: both answered OK.
    AntworteNacheinander({u"OK"_s, u"OK"_s});
    f->Dokumente().OeffneDoku();
    EXPECT_EQ(geoeffnet, QStringList{neu});
    const auto pfade = [&] {
        QStringList p;
        for (const QVariantList &z : DbTest::Zeilen(db(), u"select ID, DateiPfadAbs, DateiPfadShell from Dokumente "
                                                          "where ID like 'R%' order by ID"_s))
            p.append(z[0].toString() + u'|' + z[1].toString() + u'|' + z[2].toString());
        return p;
    };
    // R1, R2 and R4 now point into the new folder, R2 keeping its "unter/" part. R3 and the URL
    // row R5 are untouched.
    EXPECT_EQ(pfade(), (QStringList{u"R1|%1a.pdf|%1a.pdf"_s.arg(neuOrdner), u"R2|%1unter/b.pdf|%1unter/b.pdf"_s.arg(neuOrdner),
                                    u"R3|/alt/docs2/c.pdf|/alt/docs2/c.pdf"_s, u"R4|%1d.pdf|%1d.pdf"_s.arg(neuOrdner),
                                    u"R5||"_s}));
    // The relinked document keeps the text it showed.
    EXPECT_EQ(DbTest::Zeilen(db(), u"select Textfeld from Dokumente where ID = 'R1'"_s).value(0).value(0),
              QVariant(u"/alt/docs/a.pdf"_s));

    // A new folder inside the old one: documents already there stay as they are.
    EXPECT_TRUE(f->Dokumente().DokuAenderungUebertragen(neuOrdner + u"a.pdf"_s, neuOrdner + u"a.pdf"_s,
                                            neuOrdner + u"unter/a.pdf"_s));
    EXPECT_EQ(pfade()[1], u"R2|%1unter/b.pdf|%1unter/b.pdf"_s.arg(neuOrdner));
    EXPECT_EQ(pfade()[0], u"R1|%1unter/a.pdf|%1unter/a.pdf"_s.arg(neuOrdner));
}

TEST_P(DokumenteTest, ARenamedFileRelinksOnlyItsDocumentAndCancelWritesNothing)
{
    const QString neu = Pfad(u"neu/anders.pdf"_s);
    Doku(u"R1"_s, u"M1"_s, 2, u"a.pdf"_s, u"/alt/docs/a.pdf"_s);
    Doku(u"R2"_s, u"M1"_s, 2, u"b.pdf"_s, u"/alt/docs/b.pdf"_s);
    db().commit();
    ModellBearbeiten *f = Lade(u"M1"_s);
    // The two rows share a kind, so R1's row is found by id.
    const int zeile = f->Dokumente().DokuModell()->Zeile(0).id == u"R1"_s ? 0 : 1;
    Waehle(f->Dokumente().DokuListe(), zeile);
    // Cancel on the not-found question writes nothing, and both rows keep their old paths.
    AntworteModal(u"Cancel"_s);
    f->Dokumente().OeffneDoku();
    EXPECT_EQ(Anzahl(u"select count(*) from Dokumente where DateiPfadAbs like '/alt/%'"_s), 2);
    dialoge.datei = neu;
    // The new file has another name, so no transfer question follows.
    AntworteModal(u"OK"_s); // only the first question comes
    f->Dokumente().OeffneDoku();
    // Only R1 is relinked. R2 in the same old folder keeps its path.
    EXPECT_EQ(Anzahl(u"select count(*) from Dokumente where DateiPfadAbs = ?"_s, {neu}), 1);
    EXPECT_EQ(Anzahl(u"select count(*) from Dokumente where DateiPfadAbs = '/alt/docs/b.pdf'"_s), 1);
    EXPECT_EQ(geoeffnet, QStringList{neu});
}

// Names the instances Sqlite and PostgreSql for DbKind::Local and DbKind::PostgreSql.
INSTANTIATE_TEST_SUITE_P(Arten, DokumenteTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         [](const auto &info) { return info.param == DbKind::PostgreSql ? "PostgreSql" : "Sqlite"; });

} // namespace
