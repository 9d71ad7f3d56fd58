/*
 * Creates throwaway test databases and reads query results back as plain lists. PgDatenbank opens
 * a separate libpq connection to create a randomly named database on the configured PostgreSQL
 * server, and drops it again in its destructor. verbinde opens a Connection to that database.
 * LeereDb chooses between such a server database and a file in a temporary folder. Zeilen copies
 * every row of a select into lists, Anzahl reads the first value of the first row, and
 * NurHtmlFelder rewrites the ExportHTML flags of ListenAusgabe.
 */
#include "DbTestHilfen.h"

#include "TestSupport.h"
#include "sql/RecordSet.h"

#include <QCoreApplication>
#include <QUuid>

#include <libpq-fe.h>

namespace DbTest {

// Each call starts its own count at 0. The lambda is not mutable, so it keeps the count behind a
// captured shared_ptr and increments the pointee. The first draw yields "1" and the next "2".
IdQuelle Zaehler()
{
    auto n = std::make_shared<qint64>(0);
    return [n] { return QString::number(++*n); };
}

// Without PostgreSQL settings m_name stays empty, so ok() is false and the destructor drops
// nothing.
PgDatenbank::PgDatenbank()
{
    const auto pg = TestSupport::pgSettings();
    if (!pg)
        return;
    m_settings = {pg->database, pg->host, pg->port, pg->user, pg->password};
    // Id128 gives 32 hex digits with no braces or dashes, and 16 of them are kept. The letter
    // prefix makes the result usable as an unquoted identifier.
    const QString name = QStringLiteral("mq_t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    // The name is stored only after CREATE succeeded. After a failure, ok() stays false and
    // fehler() holds the server's message.
    if (admin(QStringLiteral("CREATE DATABASE ") + name))
        m_name = name;
}

PgDatenbank::~PgDatenbank()
{
    // FORCE ends sessions still connected to the database, which would otherwise block the drop.
    if (ok())
        admin(QStringLiteral("DROP DATABASE IF EXISTS ") + m_name + QStringLiteral(" WITH (FORCE)"));
}

// Runs a statement outside any transaction on the test server's own database.
bool PgDatenbank::admin(const QString &sql)
{
    // The byte arrays must outlive PQconnectdbParams, because the values array points into them.
    const QByteArray port = QByteArray::number(m_settings.port);
    const QByteArray host = m_settings.host.toUtf8(), db = m_settings.database.toUtf8(),
                     user = m_settings.user.toUtf8(), pw = m_settings.password.toUtf8();
    const char *keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char *values[] = {host.constData(), port.constData(), db.constData(), user.constData(), pw.constData(),
                            nullptr};
    // Both arrays end in nullptr as libpq requires. Passing 0 keeps dbname from being parsed as a
    // connection string.
    PGconn *conn = PQconnectdbParams(keys, values, 0);
    // libpq returns a connection object even on failure, so the status is checked and PQfinish
    // below runs on both paths.
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        // A single PQexec runs outside any transaction block, which CREATE DATABASE and DROP
        // DATABASE need. Success is PGRES_COMMAND_OK because neither returns rows.
        PGresult *res = PQexec(conn, sql.toUtf8().constData());
        ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        if (!ok)
            m_fehler = QString::fromUtf8(PQresultErrorMessage(res));
        PQclear(res);
    } else {
        m_fehler = QString::fromUtf8(PQerrorMessage(conn));
    }
    PQfinish(conn);
    return ok;
}

std::unique_ptr<Connection> PgDatenbank::verbinde() const
{
    // The settings are the same server and credentials, with only the database switched to the
    // created one.
    ServerSettings s = m_settings;
    s.database = m_name;
    auto db = Connection::createPostgres(s);
    db->connect();
    return db;
}

// For PostgreSQL, l.db stays null when the server database could not be created, so callers must
// check it. In the returned struct, db is declared after server, so the connection is destroyed
// before the database is dropped.
LeereDatenbank LeereDb(int kind, const QTemporaryDir &ordner, const QString &name)
{
    LeereDatenbank l;
    if (kind == DbKind::PostgreSql) {
        l.server = std::make_unique<PgDatenbank>();
        if (l.server->ok())
            l.db = l.server->verbinde();
        return l;
    }
    l.db = kind == DbKind::CubeSql ? Connection::createCubeSqlStandIn(ordner.filePath(name))
                                   : Connection::createLocal(ordner.filePath(name));
    l.db->createDatabaseFile();
    return l;
}

// A failed select (null record set) gives the same empty list as a select with no rows. Each row
// holds fieldCount values in column order.
QList<QVariantList> Zeilen(Connection &db, const QString &sql, const QVariantList &params)
{
    QList<QVariantList> zeilen;
    const std::unique_ptr<RecordSet> rs = db.select(sql, params);
    if (!rs)
        return zeilen;
    for (; !rs->eof(); rs->moveNext()) {
        QVariantList z;
        for (int i = 0; i < rs->fieldCount(); ++i)
            z.append(rs->value(i));
        zeilen.append(z);
    }
    return zeilen;
}

int Anzahl(Connection &db, const QString &sql, const QVariantList &params)
{
    const auto z = Zeilen(db, sql, params);
    // Gives -1 when the select failed or found no row. Otherwise it gives the first column of the
    // first row as an int, e.g. the result of a count(*).
    return z.isEmpty() ? -1 : z.first().value(0).toInt();
}

// First clears the flag on every row, then sets it per listed title. A title that matches no row
// still counts as success. On a failed update it returns before commit.
bool NurHtmlFelder(Connection &db, const QStringList &feldDeutsch)
{
    if (!db.execute(QStringLiteral("update ListenAusgabe set ExportHTML = ?"), {false}))
        return false;
    for (const QString &feld : feldDeutsch) {
        if (!db.execute(QStringLiteral("update ListenAusgabe set ExportHTML = ? where FeldDeutsch = ?"), {true, feld}))
            return false;
    }
    db.commit();
    return true;
}

} // namespace DbTest
