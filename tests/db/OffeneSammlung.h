// A new collection (schema and seed data) on SQLite or on the PostgreSQL test
// server, installed as the program's open database with a settings store,
// for the tests of the record helpers, copies, backup and switching.
#pragma once

#include "DbTestHilfen.h"
#include "sql/Connection.h"
#include "db/Datenbank.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class OffeneSammlung : public ::testing::TestWithParam<int>
{
public:
    static std::string Name(const ::testing::TestParamInfo<int> &info)
    {
        if (info.param == DbKind::CubeSql)
            return "CubeStandIn";
        return info.param == DbKind::PostgreSql ? "PostgreSql" : "Sqlite";
    }

protected:
    void SetUp() override;
    void TearDown() override;

    Connection &db() { return *GlobaleDaten::Datenbank; }
    bool istPg() const { return GetParam() == DbKind::PostgreSql; }
    // A new collection of the kind, not installed (for a second database).
    DbTest::LeereDatenbank NeueSammlung(int kind, const QString &name);
    // Inserts a model row with the given ID.
    void FuegeModellEin(const QString &id, const QString &serienNummer = {});

    QTemporaryDir m_ordner;

private:
    DbTest::LeereDatenbank m_sammlung;
};

// A small test picture of that size in one colour with a gradient.
QImage TestBild(int breite, int hoehe, QRgb farbe = qRgb(200, 40, 40));

// Installs the connection as the open database with its kind and path, and a new settings store.
void InstalliereDatenbank(std::unique_ptr<Connection> db);
// Takes the open database and the settings store away.
void EntferneDatenbank();
