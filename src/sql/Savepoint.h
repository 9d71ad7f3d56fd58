// One part of a user action that may fail alone: one row of an import, one
// element of a sync. Lives inside a TransactionScope; when the part fails,
// only what it wrote is rolled back and the scope goes on. Savepoints nest.
//
//     TransactionScope scope(db);
//     for (const Zeile &zeile : zeilen) {
//         Savepoint teil(db);
//         db->execute(...);
//         if (teil.check()) { ++fehler; continue; }   // logged; this row only
//         teil.end();
//     }
//     return scope.end();
#pragma once

#include <QByteArray>

#include <memory>

class Connection;

class Savepoint
{
public:
    // Refused (ok() is false, the connection's error flag says why) outside
    // a TransactionScope or in a scope that has failed already.
    explicit Savepoint(Connection *connection);
    ~Savepoint();

    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    bool ok() const { return m_open; }

    // Makes this part fail: its work is rolled back when it ends.
    void setFailed() { m_failed = true; }
    bool failed() const { return m_failed; }

    // The error check after a statement: on an error the part fails (the
    // scope does not). Returns whether there was one.
    bool check();

    // Ends the part now. Returns whether its work stands.
    bool end();

private:
    Connection *m_connection;
    std::weak_ptr<void> m_connectionAlive;
    int m_exceptionsAtStart;
    bool m_open = false;
    bool m_failed = false;
    bool m_ended = false;
    bool m_result = false;
};
