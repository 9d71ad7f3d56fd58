// Typed values in and out of libpq: QVariants as text parameters and result
// cells read by the column's type.
#pragma once

#include <QByteArray>
#include <QVariant>

#include <vector>

struct pg_result;
class RecordSet;

namespace PgValues {

// The values of one run in the text form the server parses; a NULL value
// has a null pointer.
class Params
{
public:
    explicit Params(const QVariantList &values);
    int count() const { return int(m_pointers.size()); }
    const char *const *values() const { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_texts;
    std::vector<const char *> m_pointers;
};

// Appends every row of the result to `rows`.
void readRows(const pg_result *result, RecordSet &rows);

} // namespace PgValues
