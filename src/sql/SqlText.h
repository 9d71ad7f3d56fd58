// Reading SQL text the connections are handed: placeholders, the statement's
// first keyword and the table of a single-table select. String literals,
// quoted identifiers and comments are skipped, never interpreted.
#pragma once

#include <QString>
#include <QStringView>

namespace SqlText {

// The statement with every "?" outside literals, quoted identifiers and
// comments replaced by $1, $2, ... (the PostgreSQL form). *count receives
// the number of placeholders.
QString numberPlaceholders(const QString &sql, int *count = nullptr);

// The first keyword of the statement in upper case ("SELECT", "UPDATE", ...).
QString firstKeyword(QStringView sql);

// The table a select reads when it reads exactly one (the name after FROM
// with no join or second table); empty otherwise.
QString singleTable(const QString &sql);

// True for a bare name of letters, digits and "_" (a table or column our
// own code names); anything else must never reach SQL text.
bool isPlainIdentifier(QStringView name);

} // namespace SqlText
