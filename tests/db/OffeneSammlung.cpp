/*
 * Gives each parameterised test a new collection as the program's global database. SetUp creates
 * an empty database of the test's kind, fills schema and content, and hands the connection over to
 * GlobaleDaten with a new settings store, reset user choices, an empty lookup cache and a zeroed
 * ID counter. TearDown undoes this in the opposite order: it rolls back and closes the connection,
 * then clears the same globals. NeueSammlung can also make a second collection that is not
 * installed.
 */
#include "OffeneSammlung.h"

#include "TestSupport.h"
#include "core/BenutzerEinstellungen.h"
#include "core/GlobaleDaten.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "db/Nachschlagen.h"
#include "db/UniqueID.h"
#include "db/Voreinstellungen.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

void InstalliereDatenbank(std::unique_ptr<Connection> db)
{
    GlobaleDaten::DatenbankTyp = db->kind();
    // A PostgreSQL database has no file, so its path stays empty.
    GlobaleDaten::DatenbankPfad = db->kind() == DbKind::PostgreSql ? QString() : db->path();
    GlobaleDaten::Datenbank = std::move(db);
    GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
    // Each test's collection meets a user who has chosen nothing yet.
    BenutzerEinstellungen::VergissLaufwerte();
    // The ID counter goes back to 0 and the lookup cache and counter connection are cleared, so
    // nothing of an earlier test's database is used.
    GlobaleDaten::LastUniqueID = 0;
    Hilfsroutinen::LeerePuffer();
    Hilfsroutinen::TrenneZaehlerVerbindung();
}

void EntferneDatenbank()
{
    Hilfsroutinen::TrenneZaehlerVerbindung();
    if (GlobaleDaten::Datenbank) {
        // Uncommitted changes are rolled back before closing, so a test that failed mid-way leaves
        // nothing half-written.
        GlobaleDaten::Datenbank->rollback();
        GlobaleDaten::Datenbank->close();
    }
    GlobaleDaten::Datenbank.reset();
    GlobaleDaten::VorEin.reset();
    BenutzerEinstellungen::VergissLaufwerte();
    GlobaleDaten::DatenbankTyp = 0;
    GlobaleDaten::DatenbankPfad.clear();
    Hilfsroutinen::LeerePuffer();
}

DbTest::LeereDatenbank OffeneSammlung::NeueSammlung(int kind, const QString &name)
{
    DbTest::LeereDatenbank neu = DbTest::LeereDb(kind, m_ordner, name);
    // If filling the content fails, the connection is dropped, and SetUp's assertion then reports
    // "no new collection".
    if (neu.db && !DBAnlegen::LegeInhaltAn(*neu.db, kind, DbTest::Zaehler()))
        neu.db.reset();
    return neu;
}

void OffeneSammlung::SetUp()
{
    if (istPg()) {
        MQ_REQUIRE_PG(pg);
        (void)pg;
    }
    // Every test's collection is named Trains.rsd inside the fixture's temporary folder.
    m_sammlung = NeueSammlung(GetParam(), u"Trains.rsd"_s);
    ASSERT_TRUE(m_sammlung.db) << "no new collection";
    InstalliereDatenbank(std::move(m_sammlung.db));
}

void OffeneSammlung::TearDown()
{
    EntferneDatenbank();
    m_sammlung = {};
}

void OffeneSammlung::FuegeModellEin(const QString &id, const QString &serienNummer)
{
    DatabaseRecord r;
    r.setColumn(u"ID"_s, id);
    r.setColumn(u"SerienNummer"_s, serienNummer);
    ASSERT_TRUE(db().insertRecord(u"Modelle"_s, r)) << db().errorMessage().toStdString();
    db().commit();
}

QImage TestBild(int breite, int hoehe, QRgb farbe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(farbe);
    QPainter maler(&bild);
    // Paints the top-left quarter blue over the fill colour, so the picture is not all one colour.
    maler.fillRect(0, 0, breite / 2, hoehe / 2, Qt::blue);
    return bild;
}
