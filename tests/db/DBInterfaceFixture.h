// A small collection on SQLite or on the PostgreSQL test server, installed as
// the program's open database for each test of the data-access functions.
#pragma once

#include "DbTestHilfen.h"
#include "sql/Connection.h"
#include "db/DBInterface.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

enum class DbArt { Lokal, Postgres };

std::string DbArtName(const ::testing::TestParamInfo<DbArt> &info);
void PrintTo(DbArt art, std::ostream *os);

using Spalten = QList<QPair<QString, QVariant>>;

class DBInterfaceTest : public ::testing::TestWithParam<DbArt>
{
protected:
    void SetUp() override;
    void TearDown() override;

    Connection &db();
    bool istPostgres() const { return GetParam() == DbArt::Postgres; }

    void fuege(const QString &tabelle, const Spalten &spalten);
    // A picture as the kind stores it: bytes, or a large object's number.
    QVariant bild(const QByteArray &daten);
    bool grossesObjektDa(const QVariant &nummer);
    // The IDs of every row of a table, in ID order.
    QStringList idsVon(const QString &tabelle);
    // "LoeschTabelle:LoeschID" of every tombstone, in the log's order.
    QStringList grabsteine();
    // Makes every delete statement on the table fail.
    void sperreLoeschen(const QString &tabelle);

    // Pictures of the fixture rows that carry one.
    QVariant m_bildModell10;
    QVariant m_bildLeben40;
    QVariant m_bildDoku50;

private:
    void fuelleSammlung();

    QTemporaryDir m_ordner;
    std::unique_ptr<DbTest::PgDatenbank> m_server; // a database of each test's own
};

// The IDs of the rows of a record set in its order; "<none>" without one.
QStringList Ids(const DBInterface::Auswahl &auswahl, const QString &spalte = QStringLiteral("ID"));
