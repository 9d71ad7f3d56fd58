// A new collection (schema and seed lists) on SQLite or on the PostgreSQL
// test server, installed as the program's open database with its settings
// store, for the editors to work on.
#pragma once

#include "DbTestHilfen.h"
#include "WidgetTestHilfen.h"

#include "sql/Connection.h"

#include <QTemporaryDir>

class RefSammlung : public WidgetTest, public ::testing::WithParamInterface<int>
{
public:
    static std::string Name(const ::testing::TestParamInfo<int> &info)
    {
        return info.param == DbKind::PostgreSql ? "PostgreSql" : "Sqlite";
    }

protected:
    void SetUp() override;
    void TearDown() override;

    Connection &db();
    bool istPostgres() const { return GetParam() == DbKind::PostgreSql; }
    void fuege(const QString &tabelle, const QList<QPair<QString, QVariant>> &spalten);
    int anzahl(const QString &sql, const QVariantList &params = {});
    // The LoeschIDs of every tombstone of the table.
    QStringList grabsteine(const QString &tabelle);
    // Makes every insert into Vorgabewerte with this text fail.
    void sperreWert(const QString &wert);

private:
    QTemporaryDir m_ordner;
    std::unique_ptr<DbTest::PgDatenbank> m_server;
};
