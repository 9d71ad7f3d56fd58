// The exports the running program reaches outside the model list: File >
// Export > XML of the model editor, which saves typed changes first and
// exports nothing after Cancel, and File > Export of an evaluation list,
// which writes every row without asking about the selected ones.
#include "FensterBefehleTest.h"

#include "app/App.h"
#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "menus/MenuRouter.h"
#include "modeleditor/ModellBearbeiten.h"
#include "modellist/ModellListeDienste.h"
#include "reports/Historie.h"
#include "widgets/Meldungen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Reads a column straight from the collection and the bytes of a written file.
class ExportBefehleTest : public FensterBefehleTest
{
protected:
    QVariant Spalte(const QString &id, const QString &spalte)
    {
        // Yields an invalid QVariant when no row has that ID.
        const auto zeile = db().select(u"select "_s + spalte + u" from Modelle where ID = ?"_s, {id});
        return zeile && !zeile->eof() ? zeile->value(0) : QVariant();
    }
    static QByteArray Lies(const QString &pfad)
    {
        QFile datei(pfad);
        // An unreadable or missing file reads as empty, so a skipped export shows as no content.
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }
};

TEST_P(ExportBefehleTest, TheEditorsXmlExportSavesFirstAndDoesNothingAfterCancel)
{
    FuegeModellEin(u"M1"_s);
    // With autosave off, a typed change makes the export ask whether to save first.
    GlobaleDaten::VorEin->SetAutoSpeichern(false);
    const struct {
        const char *antwort;
        bool geschrieben;
    } faelle[] = {{"Cancel", false}, {"Change", true}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.antwort);
        // Each answer gets its own file, so the Cancel case's file is checked on its own.
        dialoge.datei = m_ordner.filePath(QString::fromLatin1(fall.antwort) + u".xml"_s);
        // As the model list opens the editor on a row.
        ModellListeDienste &liste = ModellListe::Dienste();
        // Hides the editor, sets the row, and shows it again, so each pass opens a fresh editor on
        // M1.
        liste.ZeigeEditor(false);
        liste.SetzeAendern(u"M1"_s, 0);
        liste.ZeigeEditor(true);
        ModellBearbeiten *editor = ModellBearbeiten::Offen();
        ASSERT_NE(editor, nullptr);
        editor->show();
        Aktiviere(editor);
        auto *feld = editor->Register().Hole<QLineEdit>(u"ArtikelNr");
        ASSERT_NE(feld, nullptr);
        feld->setFocus();
        feld->selectAll();
        // Typing replaces the field's selected text and marks the editor changed.
        QTest::keyClicks(feld, u"A-1"_s);
        ASSERT_TRUE(editor->IsGeaendert());

        QString frage;
        // Registered before the command, which blocks in the question's modal loop. The callback
        // reads the question's title and clicks the button named by the case.
        WennModal([&frage, &fall] {
            QWidget *modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            frage = modal->windowTitle();
            for (QAbstractButton *b : modal->findChildren<QAbstractButton *>())
                if (b->text() == QLatin1StringView(fall.antwort))
                    return b->click();
            ADD_FAILURE() << "no button " << fall.antwort;
        });
        App().menuRouter().Ausfuehren(u"ExportierenXML"_s);
        EXPECT_EQ(frage, u"Save Modifications"_s);
        EXPECT_EQ(Spalte(u"M1"_s, u"ArtikelNummer"_s).toString(), fall.geschrieben ? u"A-1"_s : QString());
        const QByteArray xml = Lies(dialoge.datei);
        EXPECT_EQ(QFile::exists(dialoge.datei), fall.geschrieben);
        // The file holds the model as saved, with the typed change.
        EXPECT_EQ(xml.contains(">A-1<"), fall.geschrieben) << xml.toStdString();
        EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.meldungen.join(u'\n').toStdString();
        editor->close();
        // Deletes the closed editor before the next pass opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(ExportBefehleTest, AnEvaluationListExportsEveryRowWithoutAsking)
{
    FuegeModellEin(u"M1"_s);
    for (const char *id : {"H1", "H2", "H3"}) {
        DatabaseRecord r;
        r.setColumn(u"ID"_s, QString::fromLatin1(id));
        r.setColumn(u"ModellID"_s, u"M1"_s);
        r.setColumn(u"Titel"_s, QString(u"Titel "_s + QString::fromLatin1(id)));
        ASSERT_TRUE(db().insertRecord(u"Historie"_s, r)) << db().errorMessage().toStdString();
    }
    db().commit();
    // Without titles, three rows give exactly three newlines.
    GlobaleDaten::VorEin->SetTitelExportieren(false);
    App().menuRouter().Ausfuehren(u"AuswertungHistorie"_s);
    Historie *f = Historie::Offen();
    ASSERT_NE(f, nullptr);
    Aktiviere(f);
    ASSERT_EQ(f->Hauptliste()->model()->rowCount(), 3);
    // A selected row must neither limit the export nor bring up the ExportMeldung question.
    f->Hauptliste()->selectRow(1);

    dialoge.datei = m_ordner.filePath(u"Historie.txt"_s);
    bool gefragt = false;
    WennModal([&gefragt] {
        if (auto *frage = qobject_cast<ExportMeldung *>(QApplication::activeModalWidget())) {
            gefragt = true;
            frage->close();
        }
    });
    App().menuRouter().Ausfuehren(u"ExportierenDatei"_s);
    EXPECT_FALSE(gefragt);
    const QByteArray text = Lies(dialoge.datei);
    EXPECT_EQ(text.count('\n'), 3) << text.toStdString();
    for (const char *titel : {"Titel H1", "Titel H2", "Titel H3"})
        EXPECT_TRUE(text.contains(titel)) << titel;
}

// Every test runs once on a local file and once on a PostgreSQL collection.
INSTANTIATE_TEST_SUITE_P(Arten, ExportBefehleTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

} // namespace
