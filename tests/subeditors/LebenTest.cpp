// The life-cycle editor: the proposed start date, the picture canvas, and
// when the picture is written.
#include "SubEditorFixture.h"

#include "core/GlobaleDaten.h"
#include "db/BildSpeicher.h"
#include "db/Datenbank.h"
#include "db/Voreinstellungen.h"
#include "sql/RecordSet.h"
#include "sql/SqliteConnection.h"
#include "subeditors/EditorFelder.h"
#include "subeditors/ErsatzteilBearbeiten.h"
#include "subeditors/HistorieBearbeiten.h"
#include "subeditors/LebenBearbeiten.h"
#include "subeditors/LebenBild.h"

#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for the life-cycle editor. Ereignis inserts one Lebenslauf row for a model with the
// given start and end dates.
class Leben : public SubEditorFixture
{
protected:
    void Ereignis(const QString &id, const QString &modell, QDate von, QDate bis)
    {
        Fuege(u"Lebenslauf"_s, {{u"ID"_s, id}, {u"ModellID"_s, modell}, {u"VonDatum"_s, von}, {u"BisDatum"_s, bis}});
    }
};

// The proposed start is the day after the end of the latest event. With no events it is empty. If
// the latest event has no end, stored as 1715-01-01, it is also empty. When two events share a
// start, the later end, 2003-01-01, wins over the empty 1715 end, giving 02.01.2003.
TEST_F(Leben, ANewEventStartsTheDayAfterTheLastOneEnds)
{
    const QDate leer(1715, 1, 1);
    struct Fall {
        const char *name;
        QList<std::tuple<QDate, QDate>> ereignisse;
        QString soll;
    };
    const Fall faelle[] = {
        {"none", {}, QString()},
        {"one", {{QDate(2001, 5, 1), QDate(2009, 12, 31)}}, u"01.01.2010"_s},
        {"last without end", {{QDate(2001, 5, 1), QDate(2009, 12, 31)}, {QDate(2010, 1, 1), leer}}, QString()},
        {"same start, later end counts", {{QDate(2001, 5, 1), QDate(2003, 1, 1)}, {QDate(2001, 5, 1), leer}},
         u"02.01.2003"_s},
    };
    // Each case gets its own model, LM1 to LM4, so events of earlier cases never reach a later
    // one. The rows are committed before the editor reads them.
    int n = 0;
    for (const Fall &f : faelle) {
        const QString modell = u"LM%1"_s.arg(++n);
        int i = 0;
        for (const auto &[von, bis] : f.ereignisse)
            Ereignis(modell + QString::number(++i), modell, von, bis);
        db().commit();
        LebenBearbeiten *e = LebenBearbeiten::Instanz();
        e->SetzeEinfuegen(modell);
        EXPECT_EQ(e->Von()->Feld()->text(), f.soll) << f.name;
        EXPECT_TRUE(e->OK()->isEnabled()) << f.name;
        // Closes the editors so the next case starts from a new insert.
        SchliesseAlle();
    }
}

// Counts the selects of life events and what they bring: rows, and rows
// with their picture bytes.
class LebenZaehler : public SqliteConnection
{
public:
    using SqliteConnection::SqliteConnection;
    // Passes every select on to SQLite. For results of a query containing "from Lebenslauf", it
    // adds the row count to ereignisse, and also to bilder when the result has a BildPict column.
    // Null results are not counted.
    std::unique_ptr<RecordSet> select(const QString &sql, const QVariantList &params = {}) override
    {
        auto zeilen = SqliteConnection::select(sql, params);
        if (zeilen && sql.contains(u"from Lebenslauf"_s, Qt::CaseInsensitive)) {
            ereignisse += zeilen->recordCount();
            if (zeilen->fieldIndex(u"BildPict"_s) >= 0)
                bilder += zeilen->recordCount();
        }
        return zeilen;
    }
    int ereignisse = 0;
    int bilder = 0;
};

// Proposing a start date reads one date; a step reads one picture, the one
// it shows.
TEST_F(Leben, TheProposedDateAndAStepReadNoPictureTheyDoNotShow)
{
    // A 4x3 PNG is written into L2's BildPict, so stepping to L2 has a real picture to read and
    // show.
    QImage klein(4, 3, QImage::Format_RGB32);
    klein.fill(Qt::blue);
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    klein.save(&puffer, "PNG");
    db().execute(u"update Lebenslauf set BildPict = ?, BildPfad = '/l2.png' where ID = 'L2'"_s, {png});
    db().commit();
    // A counting connection on the same Test.rsd file that the collection uses.
    auto zaehler = std::make_unique<LebenZaehler>(m_ordner.filePath(u"Test.rsd"_s), DbKind::Local);
    ASSERT_TRUE(zaehler->connect());
    LebenZaehler *z = zaehler.get();
    // The collection's own connection comes back however the test ends.
    struct Zurueck {
        // Takes the collection's own connection when constructed. The destructor closes the
        // editors and then puts that connection back, even when an assertion ends the test early.
        std::unique_ptr<Connection> alt = std::move(GlobaleDaten::Datenbank);
        ~Zurueck()
        {
            SchliesseAlle();
            GlobaleDaten::Datenbank = std::move(alt);
        }
    };
    // Created before the swap on the next line, so it holds the original connection and not the
    // counter.
    auto zurueck = std::make_unique<Zurueck>();
    GlobaleDaten::Datenbank = std::move(zaehler);
    GlobaleDaten::VorEin->SetAutoSpeichern(true); // the step saves the event it leaves
    LebenBearbeiten *e = LebenBearbeiten::Instanz();
    e->SetzeEinfuegen(u"M1"_s);
    // Proposing a start date for M1 reads one event row and no picture column.
    EXPECT_EQ(z->ereignisse, 1);
    EXPECT_EQ(z->bilder, 0);
    SchliesseAlle();

    e = LebenBearbeiten::Instanz();
    e->SetzeAendern(u"L1"_s, 0);
    e->Umbauten()->setText(u"Neue Kupplung"_s);
    // Reset so that only the reads caused by the step are counted.
    z->bilder = 0;
    e->VorButton()->click();
    EXPECT_EQ(e->DatensatzID(), u"L2"_s);
    // Exactly one picture row is read, the one for L2 that is now shown. Saving L1 on the way
    // reads no picture.
    EXPECT_EQ(z->bilder, 1);
    EXPECT_FALSE(e->Bild()->Bild().isNull());
    // Closes the editors and restores the original connection before the stored values are
    // checked.
    zurueck.reset();
    EXPECT_EQ(Wert(u"Lebenslauf"_s, u"L1"_s, u"Umbauten"_s).toString(), u"Neue Kupplung"_s);
    // Saving the text change leaves L1's picture path as it was.
    EXPECT_EQ(Wert(u"Lebenslauf"_s, u"L1"_s, u"BildPfad"_s).toString(), u"/l1.png"_s);
}

// The canvas scales a picture once per size, not on every paint.
TEST_F(Leben, TheCanvasScalesThePictureOncePerSize)
{
    // A 3960x1000 picture on a 198x78 canvas is limited by width and scales to 198x50
    // (1000·198/3960). It sits against the bottom edge at y 28, so pixel (100,60) is red. A second
    // grab keeps the same cacheKey, so nothing was scaled again. At 396x78 the height limits it:
    // 3960·78/1000 = 308.88, rounded to 309.
    LebenBild bild;
    bild.resize(198, 78);
    QImage gross(3960, 1000, QImage::Format_RGB32);
    gross.fill(Qt::red);
    bild.SetzeBild(gross);
    const QImage erstes = bild.grab().toImage();
    const qint64 skaliert = bild.Gezeigt().cacheKey();
    EXPECT_EQ(bild.Gezeigt().size(), QSize(198, 50));
    EXPECT_EQ(erstes.pixelColor(100, 60), QColor(Qt::red));
    bild.grab();
    EXPECT_EQ(bild.Gezeigt().cacheKey(), skaliert);
    bild.resize(396, 78);
    bild.grab();
    EXPECT_EQ(bild.Gezeigt().size(), QSize(309, 78));
    bild.SetzeBild(QImage());
    EXPECT_TRUE(bild.Gezeigt().isNull());
}

// ZielRechteck scales keeping proportions and places the picture against the right and bottom
// edges. 396x100 halves to 198x50 at y 28 (78-50). 90x39 doubles to 180x78 at x 18 (198-180).
// 99x39 doubles to fill 198x78 exactly. A zero width gives an empty rectangle.
TEST(LebenBildTest, ThePictureFillsTheCanvasAgainstTheRightAndBottomEdges)
{
    struct Fall {
        QSize bild;
        QRect soll;
    };
    const Fall faelle[] = {{{396, 100}, {0, 28, 198, 50}}, {{90, 39}, {18, 0, 180, 78}}, {{99, 39}, {0, 0, 198, 78}},
                           {{0, 10}, {}}};
    for (const Fall &f : faelle)
        EXPECT_EQ(LebenBild::ZielRechteck(f.bild, {198, 78}), f.soll) << f.bild.width() << "x" << f.bild.height();
}

TEST_F(Leben, AnUntouchedPictureIsNotWrittenAgainAndADeletedOneIsEmptied)
{
    LebenBearbeiten *e = LebenBearbeiten::Instanz();
    e->SetzeAendern(u"L1"_s, 0);
    ASSERT_TRUE(e->BildDirty() == false);
    // The stamp is set behind the editor's back, so any rewrite of the picture would show up as a
    // changed BildGeaendert.
    const QDateTime gestempelt(QDate(2001, 1, 1), QTime(0, 0));
    db().execute(u"update Lebenslauf set BildGeaendert = ? where ID = 'L1'"_s, {gestempelt});
    db().commit();
    e->Umbauten()->setText(u"Neue Kupplung"_s);
    ASSERT_TRUE(e->DBAenderung());
    EXPECT_EQ(Wert(u"Lebenslauf"_s, u"L1"_s, u"BildPfad"_s).toString(), u"/l1.png"_s);
    EXPECT_EQ(Wert(u"Lebenslauf"_s, u"L1"_s, u"BildGeaendert"_s).toDateTime(), gestempelt);

    // Deleting the picture marks it dirty and the entry changed. Saving then empties BildPfad and
    // leaves BildPICT null.
    e->BildLoesche();
    EXPECT_TRUE(e->BildDirty());
    EXPECT_TRUE(e->IsGeaendert());
    ASSERT_TRUE(e->DBAenderung());
    EXPECT_TRUE(Wert(u"Lebenslauf"_s, u"L1"_s, u"BildPfad"_s).toString().isEmpty());
    EXPECT_TRUE(Wert(u"Lebenslauf"_s, u"L1"_s, u"BildPICT"_s).isNull());
}

TEST_F(Leben, ADroppedOrImportedPictureIsStoredWithItsPathAndANonPictureFileChangesNothing)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(u"bild.png"_s);
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(datei));
    const QString keinBild = ordner.filePath(u"text.png"_s);
    QFile text(keinBild);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    text.close();

    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(datei)});
    QString pfad;
    // BildAus takes the image from the file URL in the mime data and reports that file's path.
    EXPECT_FALSE(LebenBild::BildAus(&daten, &pfad).isNull());
    EXPECT_EQ(pfad, datei);

    LebenBearbeiten *e = LebenBearbeiten::Instanz();
    e->SetzeEinfuegen(u"M2"_s);
    // The fixture's dialog answers with this file when asked which file to import.
    dialoge.datei = datei;
    e->BildImportiere();
    EXPECT_TRUE(e->BildDirty());
    EXPECT_EQ(e->BildPfad(), datei);
    // A file named .png that holds text is refused with one message, and the picture and path
    // imported before stay.
    dialoge.datei = keinBild;
    e->BildImportiere();
    EXPECT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(e->BildPfad(), datei);
    const QString id = e->DatensatzID();
    e->OK()->click();
    EXPECT_EQ(Wert(u"Lebenslauf"_s, id, u"BildPfad"_s).toString(), datei);
    auto zeile = DBInterface::DBSelLebenID(id);
    ASSERT_TRUE(zeile && zeile->recordCount() == 1);
    // After OK, the stored row has the imported path and a loadable 40x20 picture.
    EXPECT_EQ(Hilfsroutinen::BildLaden(*zeile, u"Bild"_s, false).size(), QSize(40, 20));
}

// The paint value "alt" matches no popup entry, so the popup shows index -1, and saving keeps
// "alt". A 1700 start date is before 1716 and shows empty. Typing "abc" turns OK off, and
// "1.1.1700" is accepted as a date and turns it back on.
TEST_F(Leben, APaintIdNamingNoValueIsKeptAndDatesBefore1716ShowEmpty)
{
    db().execute(u"update Lebenslauf set Lackierung = 'alt', VonDatum = ? where ID = 'L2'"_s,
                 {QDateTime(QDate(1700, 3, 1), QTime(0, 0))});
    db().commit();
    LebenBearbeiten *e = LebenBearbeiten::Instanz();
    e->SetzeAendern(u"L2"_s, 1);
    EXPECT_EQ(e->Lackierung()->Pop()->currentIndex(), -1);
    EXPECT_TRUE(e->Von()->Feld()->text().isEmpty());
    e->Einsatz()->setText(u"Schnellzug"_s);
    ASSERT_TRUE(e->DBAenderung());
    EXPECT_EQ(Wert(u"Lebenslauf"_s, u"L2"_s, u"Lackierung"_s).toString(), u"alt"_s);
    e->Von()->Feld()->setText(u"abc"_s);
    EXPECT_FALSE(e->OK()->isEnabled());
    e->Von()->Feld()->setText(u"1.1.1700"_s);
    EXPECT_TRUE(e->OK()->isEnabled());
}

} // namespace

namespace {

// Where writing differs between the kinds: pictures as large objects on the
// server, tombstones of the spare parts of a new entry given up.
class Schreiben : public SubEditorFixture, public ::testing::WithParamInterface<int>
{
protected:
    // Checks the prerequisite for the kind given as the parameter, then builds the collection on
    // that kind. The test fails here if no database exists.
    void SetUp() override
    {
        MQ_KIND_VORAUSSETZUNG(GetParam());
        SetUpSammlung(GetParam());
        ASSERT_NE(m_db, nullptr);
    }
};

// A picture given to a new event is stored on OK and loads back at 30x10. Deleting it in change
// mode and saving leaves a row whose picture loads as null.
TEST_P(Schreiben, APictureIsStoredAndDeletedWithItsEvent)
{
    LebenBearbeiten *e = LebenBearbeiten::Instanz();
    e->SetzeEinfuegen(u"M2"_s);
    QImage bild(30, 10, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    e->NimmBild(bild, QString());
    e->Dienststelle()->setText(u"Bw Kassel"_s);
    const QString id = e->DatensatzID();
    e->OK()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        auto zeile = DBInterface::DBSelLebenID(id);
        ASSERT_TRUE(zeile && zeile->recordCount() == 1);
        EXPECT_EQ(Hilfsroutinen::BildLaden(*zeile, u"Bild"_s, false).size(), QSize(30, 10));
    }
    // The life list for change mode holds only the new event, so index 0 opens it.
    m_listen[SubEditoren::ModellListe::Leben] = {id};
    e = LebenBearbeiten::Instanz();
    e->SetzeAendern(id, 0);
    EXPECT_EQ(e->Bild()->Bild().size(), QSize(30, 10));
    e->BildLoesche();
    e->OK()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto zeile = DBInterface::DBSelLebenID(id);
    ASSERT_TRUE(zeile && zeile->recordCount() == 1);
    EXPECT_TRUE(Hilfsroutinen::BildLaden(*zeile, u"Bild"_s, false).isNull());
}

TEST_P(Schreiben, SparePartsOfANewEntryGivenUpLeaveTombstones)
{
    HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
    h->SetzeEinfuegen(u"M2"_s);
    const QString id = h->DatensatzID();
    for (const QString &nummer : {u"P-1"_s, u"P-2"_s}) {
        h->ErsatzEinfuegen()->click();
        ErsatzteilBearbeiten *teil = ErsatzteilBearbeiten::Offen();
        ASSERT_NE(teil, nullptr);
        teil->ArtikelNr()->setText(nummer);
        // "2,5" is typed as the amount, and both parts are stored with Anzahl 2, as the query
        // below expects.
        teil->Anzahl()->setText(u"2,5"_s);
        teil->OK()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(Anzahl(u"select count(*) from ErsatzTeile where HistorieID = ? and Anzahl = 2"_s, {id}), 2);
    // Closing gives up the unsaved entry. Its two parts are removed and leave two tombstones.
    h->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Anzahl(u"select count(*) from ErsatzTeile where HistorieID = ?"_s, {id}), 0);
    EXPECT_EQ(Anzahl(u"select count(*) from Geloescht where LoeschTabelle = 'Ersatzteile'"_s), 2);
}

// Runs each test once on SQLite and once on PostgreSQL, named after the kind.
INSTANTIATE_TEST_SUITE_P(BeideArten, Schreiben, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         [](const auto &info) { return info.param == DbKind::Local ? "SQLite" : "PostgreSQL"; });

} // namespace
