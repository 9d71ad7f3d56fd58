/*
 * Holds the whole result of a select as one flat list of cells, fieldCount per row in row order,
 * with m_current as the current row. The connection fills it through appendRow; each getter finds
 * its column through fieldIndex and reads the current row through cell, converting per type.
 * Writing back takes edit, then setField per column, then update, which runs one parameterised
 * UPDATE and copies the values into the cells only after it succeeded.
 */
#include "RecordSet.h"

#include "db/Connection.h"
#include "db/DbValue.h"
#include "db/SqlText.h"

namespace {

// Hash of a name that ignores case, so a lookup needs no lower-case copy.
size_t foldedHash(QStringView name)
{
    // Each UTF-16 unit, folded to lower case, is mixed in by an xor and a multiply, both wrapping
    // in size_t; ASCII letters are folded by hand, other units by Unicode case folding.
    size_t h = 1469598103934665603ull;
    for (QChar c : name) {
        char16_t u = c.unicode();
        if (u < 128) {
            if (u >= 'A' && u <= 'Z')
                u += 'a' - 'A';
        } else {
            u = c.toCaseFolded().unicode();
        }
        h = (h ^ u) * 1099511628211ull;
    }
    return h;
}

// An empty QVariant gives 0, doubles are rounded, and strings are trimmed and parsed.
qint64 toInt64(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::Double:
        return qRound64(v.toDouble());
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        bool ok = false;
        const qint64 n = s.toLongLong(&ok);
        return ok ? n : qRound64(s.toDouble());
    }
    default:
        return v.toLongLong();
    }
}

} // namespace

RecordSet::RecordSet(Connection *connection, QString table, QStringList fieldNames)
    : m_connection(connection)
    , m_table(std::move(table))
    , m_fieldNames(std::move(fieldNames))
{
    if (m_connection)
        m_connectionAlive = m_connection->lifeToken();
    m_nameHashes.reserve(m_fieldNames.size());
    for (const QString &name : std::as_const(m_fieldNames))
        m_nameHashes.push_back(foldedHash(name));
}

void RecordSet::appendRow(QVariantList values)
{
    // Pads a short row with nulls and cuts a long one, so each row adds exactly fieldCount cells:
    // with three fields, a row of two values gets a null third cell.
    values.resize(m_fieldNames.size());
    for (QVariant &v : values)
        m_cells.push_back(std::move(v));
}

int RecordSet::recordCount() const
{
    // 12 cells in 3 fields give 4 records; no fields gives 0 rather than a division by zero.
    return m_fieldNames.isEmpty() ? 0 : int(m_cells.size() / size_t(m_fieldNames.size()));
}

int RecordSet::fieldIndex(const QString &name) const
{
    const size_t h = foldedHash(name);
    for (size_t i = 0; i < m_nameHashes.size(); ++i) {
        // The hash only skips unequal names quickly; the case-insensitive compare decides, so a
        // collision cannot pick the wrong column. With duplicate names the first one wins.
        if (m_nameHashes[i] == h && m_fieldNames[qsizetype(i)].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

const QVariant &RecordSet::cell(int index) const
{
    static const QVariant null;
    if (index < 0 || index >= fieldCount() || eof())
        return null;
    // With 3 fields, field 1 of row 2 is cell 2*3+1 = 7.
    return m_cells[size_t(m_current) * size_t(m_fieldNames.size()) + size_t(index)];
}

QVariant RecordSet::value(int index) const
{
    return cell(index);
}

QVariant RecordSet::value(const QString &name) const
{
    return cell(fieldIndex(name));
}

QString RecordSet::text(const QString &name) const
{
    const QVariant &v = cell(fieldIndex(name));
    // Null gives an empty string, dates go through DbValue::toText, byte arrays are decoded as
    // UTF-8.
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::UnknownType:
        return {};
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return DbValue::toText(v);
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

int RecordSet::integer(const QString &name) const
{
    return int(toInt64(cell(fieldIndex(name))));
}

qint64 RecordSet::int64(const QString &name) const
{
    return toInt64(cell(fieldIndex(name)));
}

double RecordSet::dbl(const QString &name) const
{
    const QVariant &v = cell(fieldIndex(name));
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toDouble();
    return v.toDouble();
}

bool RecordSet::boolean(const QString &name) const
{
    const QVariant &v = cell(fieldIndex(name));
    if (v.typeId() != QMetaType::QString)
        return v.toBool();
    const QString s = v.toString().trimmed();
    // "T" and " 2 " read as true, "yes" and "0" as false.
    return s.compare(u"true", Qt::CaseInsensitive) == 0 || s.compare(u"t", Qt::CaseInsensitive) == 0
           || s.toLongLong() != 0;
}

QDateTime RecordSet::date(const QString &name) const
{
    const QVariant &v = cell(fieldIndex(name));
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::QString:
        return DbValue::parseDate(v.toString());
    default:
        return {};
    }
}

QByteArray RecordSet::blob(const QString &name) const
{
    const QVariant &v = cell(fieldIndex(name));
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

void RecordSet::edit()
{
    m_editing = true;
    m_pending.clear();
}

void RecordSet::setField(const QString &name, const QVariant &value)
{
    const int index = fieldIndex(name);
    // Unknown names and a set without a current row are ignored silently; setting a column a
    // second time replaces its value and keeps its first place in the SET list.
    if (index < 0 || eof())
        return;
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
    // params receives the values in placeholder order: the SET values first, then the WHERE
    // values.
    QString sql = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ");
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        sql += (i ? QStringLiteral(", ") : QString()) + m_fieldNames[m_pending[i].first] + QStringLiteral(" = ?");
        params->append(m_pending[i].second);
    }
    const int id = fieldIndex(QStringLiteral("ID"));
    if (id >= 0 && !cell(id).isNull()) {
        params->append(cell(id));
        return sql + QStringLiteral(" WHERE ") + m_fieldNames[id] + QStringLiteral(" = ?");
    }
    QStringList conditions;
    for (int i = 0; i < fieldCount(); ++i) {
        // A null cell is matched with IS NULL and adds no parameter, as = NULL never matches in
        // SQL.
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
    if (m_connectionAlive.expired() || !m_connection)
        return false;
    if (!m_connection->beginOperation())
        return false;
    // Editing ends even if the update fails below; with nothing pending no statement runs and the
    // call succeeds.
    m_editing = false;
    if (m_pending.isEmpty())
        return true;
    if (eof()) {
        m_connection->setError(DbErrorGeneral, QStringLiteral("no current row to update"));
        return false;
    }
    // The names are pasted into the SQL text, so the table and every field must be plain
    // identifiers; one expression among the fields stops the write.
    bool plain = SqlText::isPlainIdentifier(m_table);
    for (const QString &name : std::as_const(m_fieldNames))
        plain = plain && SqlText::isPlainIdentifier(name);
    if (!plain) {
        m_connection->setError(DbErrorGeneral, QStringLiteral("the rows cannot be written back to one table"));
        return false;
    }
    QVariantList params;
    const QString sql = updateStatement(&params);
    // On failure the pending values and the cells stay as they were.
    if (!m_connection->execute(sql, params))
        return false;
    const size_t row = size_t(m_current) * size_t(m_fieldNames.size());
    for (const auto &pending : std::as_const(m_pending))
        m_cells[row + size_t(pending.first)] = pending.second;
    m_pending.clear();
    return true;
}

void RecordSet::close()
{
    m_cells.clear();
    // Frees the memory too; the field names stay.
    m_cells.shrink_to_fit();
    m_pending.clear();
    m_current = 0;
}
