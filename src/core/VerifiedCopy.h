// Copying a whole file so that the target is either the old file or a
// complete copy, never half of one; and the check for an SQLite database file.
#pragma once

#include <QString>

namespace VerifiedCopy {

// Copies source over target through a temporary file in the target's folder:
// the data is flushed to disk, its size compared with the source, and only
// then renamed over the target (which keeps its permissions). On any failure
// the target is untouched, the temporary file removed, and error says why.
bool copyFile(const QString &source, const QString &target, QString *error = nullptr);

// True when the file starts with the SQLite header "SQLite format 3\0".
bool isSqliteFile(const QString &path);

} // namespace VerifiedCopy
