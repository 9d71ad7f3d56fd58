// File > Reorganize... and File > Reduce image size... as the user chooses
// them: through the menu bar's dispatch of the running program, on a
// collection of each kind.
#include "OffeneSammlung.h"
#include "WidgetTestHilfen.h"

#include "app/App.h"
#include "core/GlobaleDaten.h"
#include "core/QuitRequest.h"
#include "db/BildSpeicher.h"
#include "sql/RecordSet.h"
#include "menus/MenuRouter.h"
#include "widgets/BildReduzieren.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Parameterised by the kind of collection, so each test runs once on a local collection and once
// on PostgreSQL. Each test starts a command by its menu name through the running app's router and
// then checks the stored data.
class WartungsBefehleTest : public OffeneSammlung
{
protected:
    void SetUp() override
    {
        Quit::Reset(); // a test of the application may have left its request
        OffeneSammlung::SetUp();
        WidgetDienste::SetzeDialoge(&dialoge);
    }
    void TearDown() override
    {
        // The pointer is cleared before the base tears down, so nothing later reaches this member
        // once the test is over.
        WidgetDienste::SetzeDialoge(nullptr);
        OffeneSammlung::TearDown();
    }
    // Loads Bild1 of the model with this ID and returns its pixel size. If the select fails or
    // finds no row, it returns an invalid QSize.
    QSize Bildgroesse(const QString &id)
    {
        const auto rs = db().select(u"SELECT * FROM Modelle WHERE ID = ?"_s, {id});
        return rs && !rs->eof() ? Hilfsroutinen::BildLaden(*rs, u"Bild1"_s, false).size() : QSize();
    }

    DialogAttrappe dialoge;
};

TEST_P(WartungsBefehleTest, ReorganizeRefillsTheCatalogueAndEmptiesTheCaches)
{
    // Removes one catalogue row first, which gives reorganize something to refill. The count must
    // then rise by exactly one, and that field must be back exactly once.
    ASSERT_TRUE(db().execute(u"DELETE FROM ListenAusgabe WHERE FeldDeutsch = 'Wagen Nr. (Zugbildung)'"_s));
    db().commit();
    const int vorher = DbTest::Anzahl(db(), u"SELECT count(*) FROM ListenAusgabe"_s);
    // Stale entries in both caches show whether reorganize empties them.
    GlobaleDaten::VorgabePuffer.insert(u"1"_s, u"veraltet"_s);
    GlobaleDaten::KategorienPuffer.insert(u"1"_s, u"veraltet"_s);

    App().menuRouter().Ausfuehren(u"AblageReorg"_s);

    EXPECT_EQ(DbTest::Anzahl(db(), u"SELECT count(*) FROM ListenAusgabe"_s), vorher + 1);
    EXPECT_EQ(DbTest::Anzahl(db(), u"SELECT count(*) FROM ListenAusgabe WHERE FeldDeutsch = 'Wagen Nr. (Zugbildung)'"_s), 1);
    EXPECT_TRUE(GlobaleDaten::VorgabePuffer.isEmpty());
    EXPECT_TRUE(GlobaleDaten::KategorienPuffer.isEmpty());
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.meldungen.join(u'|').toStdString();
}

TEST_P(WartungsBefehleTest, ReduceImageSizeShrinksThePicturesOfTheChosenList)
{
    FuegeModellEin(u"M1"_s);
    FuegeModellEin(u"M2"_s);
    // M1 at 3000x2000 is above the maximum and must shrink. M2 at 800x600 is within it and must
    // stay as it is.
    for (const auto &[id, groesse] : {std::pair{u"M1"_s, QSize(3000, 2000)}, std::pair{u"M2"_s, QSize(800, 600)}}) {
        auto rs = db().select(u"SELECT * FROM Modelle WHERE ID = ?"_s, {id});
        ASSERT_TRUE(Hilfsroutinen::BildSpeichern(*rs, u"Bild1"_s, TestBild(groesse.width(), groesse.height()), {}));
    }
    db().commit();
    bool dialogGesehen = false;
    // The dialog is modal, so Ausfuehren waits in its event loop and this zero timer runs inside
    // that loop. If no BildReduzieren is the active modal widget, the assert ends the lambda and
    // dialogGesehen stays false.
    QTimer::singleShot(0, [&dialogGesehen] {
        auto *dialog = qobject_cast<BildReduzieren *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialogGesehen = true;
        dialog->ListeModelle->setChecked(true);
        dialog->OK->click();
    });

    App().menuRouter().Ausfuehren(u"AblageReduzieren"_s);

    EXPECT_TRUE(dialogGesehen);
    // Scaling to width 1024 keeps the ratio: 2000 * 1024 / 3000 = 682.67, which is stored as 682.
    EXPECT_EQ(Bildgroesse(u"M1"_s), QSize(1024, 682));
    EXPECT_EQ(Bildgroesse(u"M2"_s), QSize(800, 600)) << "a picture within the maximum stays";
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.meldungen.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Arten, WartungsBefehleTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

} // namespace
