// The picture size reduction dialog and the two copy questions, driven offscreen.
#include "WidgetTestHilfen.h"

#include "core/GlobaleDaten.h"
#include "db/BildSpeicher.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "db/Arbeitsanzeige.h"
#include "widgets/BildReduzieren.h"
#include "widgets/KopiereDBFrage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Records each hint a step starts with and each message, in order, instead of showing them.
struct Aufzeichnung : Arbeitsanzeige {
    QStringList hinweise;
    QStringList meldungen;
    void Start(const QString &h, int) override { hinweise << h; }
    void Meldung(const QString &t) override { meldungen << t; }
};

class BildReduzierenTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        const QString pfad = m_ordner.filePath(u"Trains.rsd"_s);
        // The generator returns "1", "2", "3" and so on, one per call, starting at "1".
        ASSERT_EQ(DBAnlegen::LegeDateiAn(pfad, DbKind::Local, [n = 0]() mutable { return QString::number(++n); }),
                  DBAnlegen::Ergebnis::Ok);
        // The global connection points to the new file; TearDown resets it and the type and path.
        GlobaleDaten::Datenbank = Connection::createLocal(pfad);
        ASSERT_TRUE(GlobaleDaten::Datenbank->connect());
        GlobaleDaten::DatenbankTyp = DbKind::Local;
        GlobaleDaten::DatenbankPfad = pfad;
    }
    void TearDown() override
    {
        GlobaleDaten::Datenbank.reset();
        GlobaleDaten::DatenbankTyp = 0;
        GlobaleDaten::DatenbankPfad.clear();
        WidgetTest::TearDown();
    }

    QTemporaryDir m_ordner;
};

// A width of 10 disables OK and 11 enables it; an empty height also disables it.
TEST_F(BildReduzierenTest, GrenzenDerEingabe)
{
    BildReduzieren dialog;
    EXPECT_EQ(dialog.MaxBreite->text(), u"1024"_s);
    EXPECT_EQ(dialog.MaxHoehe->text(), u"768"_s);
    EXPECT_FALSE(dialog.ListeModelle->isChecked() || dialog.ListeLebenslauf->isChecked()
                 || dialog.ListeDokumente->isChecked());
    EXPECT_TRUE(dialog.OK->isEnabled());
    dialog.MaxBreite->setText(u"10"_s);
    EXPECT_FALSE(dialog.OK->isEnabled());
    dialog.MaxBreite->setText(u"11"_s);
    dialog.MaxHoehe->setText(QString());
    EXPECT_FALSE(dialog.OK->isEnabled());
    dialog.MaxHoehe->setText(u"11"_s);
    EXPECT_TRUE(dialog.OK->isEnabled());
    QLineEdit *feld = dialog.MaxBreite;
    feld->clear();
    QTest::keyClicks(feld, u"12a34567"_s);
    // Typing "12a34567" drops the letter and stops at five digits, leaving "12345".
    EXPECT_EQ(feld->text(), u"12345"_s) << "digits only, five at most";
}

TEST_F(BildReduzierenTest, OkVerkleinertModellbilderUndReorganisiert)
{
    Connection &db = *GlobaleDaten::Datenbank;
    // A 3000 by 2000 PNG is stored as the model's JPEG picture.
    ASSERT_TRUE(db.execute(u"INSERT INTO Modelle (ID, Bild2JPEG) VALUES ('1', ?)"_s,
                           {Hilfsroutinen::KodiereBild(QImage(3000, 2000, QImage::Format_RGB32), "PNG")}));
    db.commit();
    BildReduzieren dialog;
    Aufzeichnung a;
    dialog.SetzeAnzeige(&a);
    dialog.ListeModelle->setChecked(true);
    // The OK click goes to WennModal before exec, because exec blocks until the dialog closes.
    WennModal([&dialog] { QTest::mouseClick(dialog.OK, Qt::LeftButton); });
    dialog.exec();
    const auto rs = db.select(u"SELECT * FROM Modelle WHERE ID = '1'"_s);
    // Scaled to fit 1024 by 768 with the aspect ratio kept: 2000 × 1024 / 3000 = 682.67, stored as
    // 682 high.
    EXPECT_EQ(Hilfsroutinen::DekodiereBild(rs->blob(u"Bild2PICT"_s)).size(), QSize(1024, 682));
    EXPECT_EQ(rs->blob(u"Bild2PICT"_s), rs->blob(u"Bild2JPEG"_s));
    EXPECT_EQ(rs->date(u"Bild1Geaendert"_s).date(), QDate::currentDate()) << "marked even without a picture";
    // Steps in order: an empty first hint, reducing the models, then reorganising the database.
    EXPECT_EQ(a.hinweise, (QStringList{QString(), u"Reduce Models..."_s, u"Reorganize"_s}));
    EXPECT_TRUE(a.meldungen.isEmpty());
}

TEST_F(BildReduzierenTest, KopierfragenOhneQuelle)
{
    // A server database is set as current, and no local database file is chosen when the copy
    // question asks for one.
    GlobaleDaten::DatenbankTyp = DbKind::PostgreSql;
    {
        KopiereDBServer frage;
        WennModal([&frage] { QTest::keyClick(&frage, Qt::Key_Escape); });
        frage.exec();
        // Escape cancels the question, which leaves Ergebnis empty.
        EXPECT_FALSE(frage.Ergebnis());
    }
    {
        KopiereDBServer frage;
        WennModal([&frage] { QTest::keyClick(&frage, Qt::Key_Return); });
        frage.exec();
        EXPECT_EQ(frage.Ergebnis(), DatenbankKopie::Status::KeineQuelle);
        EXPECT_EQ(dialoge.meldungen, (QStringList{DatenbankKopie::ResLokaleDBWaehlen(), DatenbankKopie::ResKeineLokaleDB()}));
        EXPECT_EQ(frage.windowTitle(), u"Copy database"_s);
    }
    // The loopback address on port 1, where the test expects no database server to answer.
    GlobaleDaten::DatenbankHost = u"127.0.0.1"_s;
    GlobaleDaten::DatenbankPort = 1;
    GlobaleDaten::DatenbankName = u"keine"_s;
    {
        dialoge.meldungen.clear();
        KopiereDBLokal frage;
        WennModal([&frage] { QTest::keyClick(&frage, Qt::Key_Return); });
        frage.exec();
        EXPECT_EQ(frage.Ergebnis(), DatenbankKopie::Status::KeineQuelle);
        EXPECT_EQ(dialoge.meldungen, QStringList{DatenbankKopie::ResKeinServer()});
    }
    // Reset here, since TearDown does not clear host, name or port.
    GlobaleDaten::DatenbankHost.clear();
    GlobaleDaten::DatenbankName.clear();
    GlobaleDaten::DatenbankPort = 0;
}

} // namespace
