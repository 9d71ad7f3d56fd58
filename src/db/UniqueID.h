// Record IDs: decimal texts from one application-wide counter.
#pragma once

#include <QString>

namespace Hilfsroutinen {

// The next record ID: the counter rises by one and never stays below the
// current time in seconds since 1904-01-01, so IDs of separate runs do not meet.
QString GetUniqueID();

} // namespace Hilfsroutinen
