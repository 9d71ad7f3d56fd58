// Helpers of the database tests: a record-ID counter, fresh collections on
// either kind, a database of its own on the PostgreSQL test server.
#pragma once

#include "sql/Connection.h"
#include "db/ZeilenSchreiber.h"

#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <optional>

namespace DbTest {

// Counts from 1; every call draws the next ID.
IdQuelle Zaehler();

// A database of its own on the PostgreSQL test server, dropped afterwards,
// so tests of several executables never meet in one database.
class PgDatenbank
{
public:
    PgDatenbank(); // check ok() before use
    ~PgDatenbank();
    bool ok() const { return !m_name.isEmpty(); }
    std::unique_ptr<Connection> verbinde() const; // connected
    QString fehler() const { return m_fehler; }
    // Server, port and name of this database.
    QString host() const { return m_settings.host; }
    int port() const { return m_settings.port; }
    QString name() const { return m_name; }

private:
    bool admin(const QString &sql);
    ServerSettings m_settings;
    QString m_name;
    QString m_fehler;
};

// A new, empty database of the kind: a file in the folder (for kind 4 the
// stand-in over a file) or a database of its own on the test server (kept
// alive by the returned holder).
struct LeereDatenbank {
    std::unique_ptr<PgDatenbank> server;
    std::unique_ptr<Connection> db;
};
LeereDatenbank LeereDb(int kind, const QTemporaryDir &ordner, const QString &name = QStringLiteral("Test.rsd"));

// The rows of a select, each as the list of its values.
QList<QVariantList> Zeilen(Connection &db, const QString &sql, const QVariantList &params = {});
int Anzahl(Connection &db, const QString &sql, const QVariantList &params = {});
// Only these fields of the output catalogue (by their German titles) are
// exported as HTML, committed. False when an update failed.
bool NurHtmlFelder(Connection &db, const QStringList &feldDeutsch);

} // namespace DbTest

// Readable texts in test failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Fails under CI when no PostgreSQL test server is configured, skips otherwise.
#define MQ_KIND_VORAUSSETZUNG(kind)                                                         \
    if ((kind) == DbKind::PostgreSql) {                                                     \
        MQ_REQUIRE_PG(pgVoraussetzung);                                                     \
        (void)pgVoraussetzung;                                                              \
    }
