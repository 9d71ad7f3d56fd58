// Writes many rows through one prepared INSERT, checking each row with the
// database error check and remembering whether any row failed.
#pragma once

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class Connection;
class PreparedStatement;

// Draws the next record ID (the program's counter; tests pass their own).
using IdQuelle = std::function<QString()>;

class ZeilenSchreiber
{
public:
    ZeilenSchreiber(Connection &db, const QString &insertSql);
    ~ZeilenSchreiber();

    // Runs the insert with these values; a failure is logged and the next row follows.
    void schreibe(const QVariantList &werte);
    bool fehler() const { return m_fehler; }

private:
    Connection &m_db;
    std::unique_ptr<PreparedStatement> m_anweisung;
    bool m_fehler = false;
};
