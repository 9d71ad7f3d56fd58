// One user action that must be atomic: everything written while the scope is
// open is committed together when the outermost scope ends, or rolled back
// when any scope of it failed or ends by an exception. Scopes nest: an inner
// scope joins the outer one, and so does a Connection::commit() called
// inside (a settings write in the middle of a cascade delete).
//
//     TransactionScope scope(GlobaleDaten::Datenbank.get());
//     db->execute(...);
//     if (scope.check()) return;   // logged; the scope rolls back
//     ...
//     return scope.end();          // committed?
#pragma once

#include <memory>

class Connection;

class TransactionScope
{
public:
    explicit TransactionScope(Connection *connection);
    ~TransactionScope();

    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    // Makes the whole action fail: the outermost scope rolls back.
    void setFailed() { m_failed = true; }
    bool failed() const { return m_failed; }

    // The error check after a statement (Debug::DBErrorDebug on the scope's
    // connection): on an error the scope fails. Returns whether there was one.
    bool check();

    // Ends the scope now. Returns whether its work stands: for the outermost
    // scope, whether it was committed; for an inner one, whether nothing of
    // the action has failed so far.
    bool end();

private:
    Connection *m_connection;
    std::weak_ptr<void> m_connectionAlive; // a scope that outlives its connection does nothing
    int m_exceptionsAtStart;
    bool m_failed = false;
    bool m_ended = false;
    bool m_result = false;
};
