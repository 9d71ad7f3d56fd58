// One open collection database, of the local (SQLite), cubeSQL or PostgreSQL
// kind, behind one interface. Every value travels as a bound parameter: SQL
// text holds "?" placeholders only (the PostgreSQL kind numbers them), and no
// call of this interface pastes a value into SQL text.
//
// Values are QVariants of these types: QString (VarChar), int (Integer),
// qint64 (Int64), double (Double), QDateTime or QDate (Date), bool (Boolean),
// QByteArray (Blob) and the null QVariant. A Date column holds the text
// "YYYY-MM-DD hh:mm:ss" on the local kind and a date on PostgreSQL; reading it
// gives a QDateTime either way. On PostgreSQL a Blob column holds the number
// of a large object (read it with RecordSet::int64(), it may pass 2^31).
//
// Errors are not exceptions: after each operation the caller asks error(),
// errorCode() and errorMessage(). Busy (another program holds the database)
// is error code 5 on every kind. An operation on a connection that is not
// open does nothing and sets the error flag.
//
// Transactions: the first write after a commit begins a transaction; commit()
// ends it. Inside a transaction each PostgreSQL statement runs under a
// savepoint, so one failed statement does not poison the rest, as on SQLite.
// A user action that must be atomic holds a TransactionScope (db/TransactionScope.h).
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class RecordSet;
class PreparedStatement;

// Database kinds as the connection file and GlobaleDaten::DatenbankTyp store them.
namespace DbKind {
constexpr int Local = 3;
constexpr int CubeSql = 4;
constexpr int PostgreSql = 5;
} // namespace DbKind

// Error code of a busy database on every kind.
constexpr int DbErrorBusy = 5;
// Error code of an operation on a connection that is not open.
constexpr int DbErrorNotOpen = -1;
// Error code of any other failure a server kind reports.
constexpr int DbErrorGeneral = 1;

// What a server kind needs to connect.
struct ServerSettings {
    QString database;
    QString host;
    int port = 0;
    QString user;
    QString password; // never logged, never shown
};

// A new row for Connection::insertRecord: column names with typed values.
class DatabaseRecord
{
public:
    void setColumn(const QString &name, const QVariant &value) { m_columns.append({name, value}); }
    const QList<QPair<QString, QVariant>> &columns() const { return m_columns; }

private:
    QList<QPair<QString, QVariant>> m_columns;
};

// A column as the database reports it, for schema checks and migrations.
struct ColumnInfo {
    QString name;
    QString type; // as declared (SQLite) or as information_schema gives it (PostgreSQL)
};

class Connection
{
public:
    virtual ~Connection();

    // Factories; none of them connects yet.
    static std::unique_ptr<Connection> createLocal(const QString &path);
    static std::unique_ptr<Connection> createPostgres(const ServerSettings &settings);
    // No cubeSQL client exists on this system: connect() fails with a clear message.
    static std::unique_ptr<Connection> createCubeSql(const ServerSettings &settings);
    // A local file that reports kind 4, so tests can run the server-kind
    // branches of the program without a cubeSQL server.
    static std::unique_ptr<Connection> createCubeSqlStandIn(const QString &path);

    virtual int kind() const = 0;

    // Local kind: connect() opens an existing file; createDatabaseFile()
    // creates the file (failing when it exists) and connects.
    virtual bool connect() = 0;
    virtual bool createDatabaseFile();
    virtual bool isConnected() const = 0;

    // Runs a query; nullptr on failure (the error flag tells why). The record
    // set is read whole, so no lock is held between statements.
    virtual std::unique_ptr<RecordSet> select(const QString &sql, const QVariantList &params = {}) = 0;
    virtual bool execute(const QString &sql, const QVariantList &params = {}) = 0;
    // For loops: one statement prepared once and run with new values each time.
    virtual std::unique_ptr<PreparedStatement> prepare(const QString &sql) = 0;
    // INSERT INTO table (columns...) VALUES (?...). The table name must be one
    // of the program's own tables, never text from outside.
    virtual bool insertRecord(const QString &table, const DatabaseRecord &record);

    // Inside a TransactionScope, commit() joins the scope: the work is
    // committed when the outermost scope ends without failure. rollback()
    // there rolls back at once and makes the scope fail.
    virtual bool commit();
    virtual bool rollback();
    virtual void close() = 0;
    virtual bool inTransaction() const = 0;

    // How long a statement waits for a lock another connection holds before
    // it fails with DbErrorBusy.
    virtual void setBusyTimeout(int milliseconds) = 0;

    // Schema inspection.
    virtual QStringList tableNames() = 0;
    virtual QList<ColumnInfo> columns(const QString &table) = 0;
    virtual QStringList indexNames(const QString &table) = 0;

    // Large objects (PostgreSQL pictures); other kinds report an error.
    virtual quint32 largeObjectWrite(const QByteArray &data);
    virtual QByteArray largeObjectRead(quint32 oid);
    virtual bool largeObjectUnlink(quint32 oid);

    bool error() const { return m_errorCode != 0; }
    int errorCode() const { return m_errorCode; }
    QString errorMessage() const { return m_errorMessage; }

    // Local kind: the file; server kinds: the settings (password included).
    QString path() const { return m_path; }
    const ServerSettings &serverSettings() const { return m_server; }

protected:
    Connection();

    void clearError();
    void setError(int code, const QString &message);
    // Clears the error flag when connected; otherwise sets it (DbErrorNotOpen).
    bool beginOperation();
    // The first column of every row of a select, as text.
    QStringList firstColumn(const QString &sql, const QVariantList &params);
    // Name and type of every row of a select of two columns.
    QList<ColumnInfo> columnList(const QString &sql, const QVariantList &params);

    // The real end of a transaction; nothing to do outside one.
    virtual bool commitTransaction() = 0;
    virtual bool rollbackTransaction() = 0;

    // The statements behind a Savepoint; Open begins the transaction first
    // when none is open, RollBack keeps the savepoint. Kinds without
    // savepoints report an error.
    enum class SavepointStep { Open, Release, RollBack };
    virtual bool savepointStatement(SavepointStep step, const QByteArray &name);

    QString m_path;
    ServerSettings m_server;

private:
    friend class RecordSet;
    friend class TransactionScope;
    friend class Savepoint;

    void enterScope();
    bool leaveScope(bool failed);
    // A failure inside the innermost open savepoint fails that savepoint
    // only; outside one it fails the whole scope.
    void markFailed(int scopeDepth);
    bool failedAt(int scopeDepth) const;
    bool openSavepoint(QByteArray *name);
    bool closeSavepoint(bool failed);
    std::weak_ptr<void> lifeToken() const { return m_alive; }

    int m_errorCode = 0;
    QString m_errorMessage;
    int m_scopeDepth = 0;
    bool m_scopeFailed = false;
    struct SavepointFrame {
        QByteArray name;
        int scopeDepth; // of the scope it was opened in
        bool failed;
    };
    std::vector<SavepointFrame> m_savepoints;
    std::shared_ptr<void> m_alive; // record sets see through it whether we still exist
};

// A prepared statement; values are bound anew on every run.
class PreparedStatement
{
public:
    virtual ~PreparedStatement();
    virtual bool execute(const QVariantList &params) = 0;
    // For a statement that returns rows.
    virtual std::unique_ptr<RecordSet> select(const QVariantList &params) = 0;
};
