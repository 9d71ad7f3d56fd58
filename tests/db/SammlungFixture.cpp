/*
 * Builds one new collection for each database kind, in a temporary folder that lasts for the whole
 * run. It fills the collection with its content and keeps it in a static map, so that later tests
 * of the same kind reuse it.
 */
#include "SammlungFixture.h"

#include "db/DBAnlegen.h"

#include <QTemporaryDir>

std::map<int, DbTest::LeereDatenbank> &SammlungFixture::sammlungen()
{
    static std::map<int, DbTest::LeereDatenbank> s;
    return s;
}

void SammlungFixture::SetUp()
{
    MQ_KIND_VORAUSSETZUNG(GetParam());
    static QTemporaryDir ordner;
    auto &s = sammlungen();
    // A kind that is already in the map returns here, so its content is created only once until
    // TearDownTestSuite clears the map.
    if (s.count(GetParam()))
        return;
    static int nummer = 0;
    // ++nummer gives each kind its own file name, S1.rsd, S2.rsd, and so on, inside the one shared
    // folder.
    DbTest::LeereDatenbank neu = DbTest::LeereDb(GetParam(), ordner, QStringLiteral("S%1.rsd").arg(++nummer));
    ASSERT_TRUE(neu.db && neu.db->isConnected()) << (neu.server ? neu.server->fehler().toStdString() : "");
    ASSERT_TRUE(DBAnlegen::LegeInhaltAn(*neu.db, GetParam(), DbTest::Zaehler()));
    s[GetParam()] = std::move(neu);
}
