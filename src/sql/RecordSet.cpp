/*
 * Holds a selected result in a flat, row-major CellStore and serves typed reads of the current row
 * by field index or by case-insensitive name. Name lookups compare a folded hash before the full
 * folded comparison, and names with constant text are cached by address. edit and setField collect
 * changes; update builds an UPDATE for the table and runs it through the connection. Only after
 * that succeeds are the pending values copied into the store. The connection's life token lets
 * update refuse once the connection is gone.
 */
#include "RecordSet.h"

#include "sql/Connection.h"
#include "sql/SqlText.h"

namespace {

// Hash of a name that ignores case, so a lookup needs no lower-case copy.
size_t foldedHash(QStringView name)
{
    // Each UTF-16 unit is folded (ASCII by arithmetic, the rest through QChar), XORed into the
    // hash and multiplied, so "Name" and "NAME" hash alike.
    size_t h = 1469598103934665603ull;
    for (QChar c : name) {
        char16_t u = c.unicode();
        if (u < 128) {
            if (u >= 'A' && u <= 'Z')
                u += 'a' - 'A';
        } else {
            // Folding is per unit, so a surrogate pair is folded unit by unit, the same way
            // equalFolded compares it.
            u = c.toCaseFolded().unicode();
        }
        h = (h ^ u) * 1099511628211ull;
    }
    return h;
}

// Equal ignoring case, with a fast path for ASCII.
bool equalFolded(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x < 128 && y < 128) {
            // Matching after setting bit 0x20 means a case match only for letters. '@' (0x40) and
            // '`' (0x60) also differ by that bit, so the folded unit must also lie within a..z.
            if ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z')
                return false;
        } else if (a[i].toCaseFolded() != b[i].toCaseFolded()) {
            return false;
        }
    }
    return true;
}

} // namespace

RecordSet::RecordSet(Connection *connection, QString table, QStringList fieldNames)
    : m_connection(connection)
    , m_table(std::move(table))
    , m_fieldNames(std::move(fieldNames))
{
    // Without a connection the token stays unset and update refuses.
    if (m_connection)
        m_connectionAlive = m_connection->lifeToken();
    // m_nameHashes stays index-aligned with m_fieldNames for fieldIndex.
    m_nameHashes.reserve(m_fieldNames.size());
    for (const QString &name : std::as_const(m_fieldNames))
        m_nameHashes.push_back(foldedHash(name));
}

void RecordSet::appendRow(const QVariantList &values)
{
    // Exactly one cell goes in per field: missing values become null variants and extra ones are
    // dropped, keeping the row-major layout whole.
    for (qsizetype i = 0; i < m_fieldNames.size(); ++i)
        m_store.appendVariant(values.value(i));
}

int RecordSet::recordCount() const
{
    // The record count is the number of cells divided by the number of fields. A set with no
    // fields has no records, which also avoids a division by zero.
    return m_fieldNames.isEmpty() ? 0 : int(m_store.size() / m_fieldNames.size());
}

int RecordSet::fieldIndex(const QString &name) const
{
    // Static text never changes under its address, so the address names it.
    const bool literal = !name.data_ptr().isMutable() && !name.isEmpty();
    // Each slot of a small table, chosen by the text's address, remembers one lookup. A hit needs
    // the same address and length, and a miss overwrites the slot. Only names whose data is not
    // mutable, as with QStringLiteral, are cached.
    LiteralHit &hit = m_literalHits[(quintptr(name.constData()) >> 3) % std::size(m_literalHits)];
    if (literal && hit.text == name.constData() && hit.size == name.size())
        return hit.index;
    const size_t h = foldedHash(name);
    int index = -1;
    for (size_t i = 0; i < m_nameHashes.size(); ++i) {
        if (m_nameHashes[i] == h && equalFolded(m_fieldNames[qsizetype(i)], name)) {
            index = int(i);
            break;
        }
    }
    // Misses are cached as -1 too, so a missing literal name is not searched again.
    if (literal)
        hit = {name.constData(), name.size(), index};
    return index;
}

qsizetype RecordSet::position(int index) const
{
    // Every reader comes through here. A bad index or no current row gives -1, which the readers
    // turn into an empty, zero or false value. With 3 fields, row 2, field 1 is cell 2*3+1 = 7.
    if (index < 0 || index >= fieldCount() || eof())
        return -1;
    return m_current * m_fieldNames.size() + index;
}

QVariant RecordSet::value(int index) const
{
    const qsizetype at = position(index);
    return at < 0 ? QVariant() : m_store.value(at);
}

QVariant RecordSet::value(const QString &name) const
{
    return value(fieldIndex(name));
}

bool RecordSet::isNull(const QString &name) const
{
    const qsizetype at = position(fieldIndex(name));
    return at < 0 || m_store.isNull(at);
}

QString RecordSet::text(const QString &name) const
{
    const qsizetype at = position(fieldIndex(name));
    return at < 0 ? QString() : m_store.text(at);
}

QString RecordSet::text(int index) const
{
    const qsizetype at = position(index);
    return at < 0 ? QString() : m_store.text(at);
}

int RecordSet::integer(const QString &name) const
{
    // The 64-bit value is narrowed to int.
    return int(int64(name));
}

qint64 RecordSet::int64(const QString &name) const
{
    const qsizetype at = position(fieldIndex(name));
    return at < 0 ? 0 : m_store.int64(at);
}

double RecordSet::dbl(const QString &name) const
{
    const qsizetype at = position(fieldIndex(name));
    return at < 0 ? 0.0 : m_store.dbl(at);
}

bool RecordSet::boolean(const QString &name) const
{
    const qsizetype at = position(fieldIndex(name));
    return at >= 0 && m_store.boolean(at);
}

QDateTime RecordSet::date(const QString &name) const
{
    const qsizetype at = position(fieldIndex(name));
    return at < 0 ? QDateTime() : m_store.date(at);
}

QByteArray RecordSet::blob(const QString &name) const
{
    const qsizetype at = position(fieldIndex(name));
    return at < 0 ? QByteArray() : m_store.blob(at);
}

void RecordSet::edit()
{
    // Starting an edit drops any changes not yet written.
    m_editing = true;
    m_pending.clear();
}

void RecordSet::setField(const QString &name, const QVariant &value)
{
    const int index = fieldIndex(name);
    // Unknown names and edits with no current row are ignored without an error.
    if (index < 0 || eof())
        return;
    // A field set twice keeps only its last value, so the UPDATE names each column once.
    for (auto &pending : m_pending) {
        if (pending.first == index) {
            pending.second = value;
            return;
        }
    }
    m_pending.append({index, value});
}

// UPDATE of the pending columns of the current row, found by its ID where
// the select has one, else by every value it was read with.
QString RecordSet::updateStatement(QVariantList *params) const
{
    QString sql = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ");
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        sql += (i ? QStringLiteral(", ") : QString()) + m_fieldNames[m_pending[i].first] + QStringLiteral(" = ?");
        params->append(m_pending[i].second);
    }
    // cell still holds the values read from the server, because pending values are copied in only
    // after the UPDATE succeeds. With fields ID, NAME and ID 7, setting NAME gives UPDATE t SET
    // NAME = ? WHERE ID = ? with [new name, 7].
    const int id = fieldIndex(QStringLiteral("ID"));
    if (id >= 0 && !cell(id).isNull()) {
        params->append(cell(id));
        return sql + QStringLiteral(" WHERE ") + m_fieldNames[id] + QStringLiteral(" = ?");
    }
    QStringList conditions;
    for (int i = 0; i < fieldCount(); ++i) {
        // NULL never matches =, so null cells become IS NULL and add no parameter. Parameters
        // follow the order of the ? marks: SET values first, then conditions.
        if (cell(i).isNull()) {
            conditions.append(m_fieldNames[i] + QStringLiteral(" IS NULL"));
        } else {
            conditions.append(m_fieldNames[i] + QStringLiteral(" = ?"));
            params->append(cell(i));
        }
    }
    return sql + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

bool RecordSet::update()
{
    // A RecordSet can outlive its connection, and the expired token keeps it from using one that
    // is gone.
    if (m_connectionAlive.expired() || !m_connection)
        return false;
    if (!m_connection->beginOperation())
        return false;
    // update ends editing even when nothing was changed.
    m_editing = false;
    if (m_pending.isEmpty())
        return true;
    if (eof()) {
        m_connection->setError(DbErrorGeneral, QStringLiteral("no current row to update"));
        return false;
    }
    // The table and every field name go into the SQL text unquoted, so any name that is not a
    // plain identifier makes update refuse.
    bool plain = SqlText::isPlainIdentifier(m_table);
    for (const QString &name : std::as_const(m_fieldNames))
        plain = plain && SqlText::isPlainIdentifier(name);
    if (!plain) {
        m_connection->setError(DbErrorGeneral, QStringLiteral("the rows cannot be written back to one table"));
        return false;
    }
    QVariantList params;
    const QString sql = updateStatement(&params);
    // On failure the pending values stay, and the store keeps what was read.
    if (!m_connection->execute(sql, params))
        return false;
    // The store changes only after the server accepted the UPDATE, so the cached row matches the
    // database.
    for (const auto &pending : std::as_const(m_pending))
        m_store.set(position(pending.first), pending.second);
    m_pending.clear();
    return true;
}

void RecordSet::close()
{
    // Cells and edits are cleared, while field names and the connection are kept.
    m_store.clear();
    m_pending.clear();
    m_current = 0;
}
