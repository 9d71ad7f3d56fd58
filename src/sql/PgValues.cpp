/*
 * Converts between QVariants and libpq's text format. Params turns each value into the text the
 * server parses and keeps those buffers beside the pointer array libpq reads, with a null pointer
 * for SQL NULL. readRows reads each column's type OID once. It then parses every non-null cell
 * into the matching CellStore append, and types it does not list stay text.
 */
#include "PgValues.h"

#include "sql/DbValue.h"
#include "sql/RecordSet.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace PgValues {

namespace {

// Type OIDs of the server's built-in types (pg_type.dat).
enum : Oid {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    DateOid = 1082,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    NumericOid = 1700,
};

QByteArray paramText(const QVariant &value)
{
    // Bytes become \x followed by hex digits, so {0x01, 0xFF} is sent as \x01ff and binary data
    // survives as a text parameter.
    if (value.typeId() == QMetaType::QByteArray) // bytea in hex input form
        return QByteArrayLiteral("\\x") + value.toByteArray().toHex();
    return DbValue::toText(value).toUtf8();
}

void appendNumeric(CellStore &store, const char *text, int length)
{
    const QByteArray number = QByteArray::fromRawData(text, length);
    // Integers stay exact when they fit in 64 bits: "42" becomes an integer. Text with a point, an
    // e, or an N (as in NaN) becomes a double. An integer too large for qint64 fails toLongLong
    // and also falls through to a double.
    if (!number.contains('.') && !number.contains('e') && !number.contains('N')) {
        bool ok = false;
        const qint64 n = number.toLongLong(&ok);
        if (ok) {
            store.appendInteger(n, true);
            return;
        }
    }
    store.appendDouble(number.toDouble());
}

void appendCell(CellStore &store, const pg_result *result, int row, int column, Oid type)
{
    const char *text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (type) {
    case BoolOid:
        // The server's text form of a boolean is 't' or 'f'.
        store.appendBool(text[0] == 't');
        break;
    case Int2Oid:
    case Int4Oid:
        store.appendInteger(std::strtol(text, nullptr, 10), false);
        break;
    case Int8Oid:
        store.appendInteger(std::strtoll(text, nullptr, 10), true);
        break;
    case OidOid: // unsigned: numbers above 2^31 stay positive
        store.appendInteger(qint64(std::strtoull(text, nullptr, 10)), true);
        break;
    case Float4Oid:
    case Float8Oid:
        store.appendDouble(QByteArray::fromRawData(text, length).toDouble());
        break;
    case NumericOid:
        appendNumeric(store, text, length);
        break;
    case DateOid:
    case TimestampOid:
    case TimestampTzOid:
        store.appendDateText(text, length);
        break;
    case ByteaOid: {
        size_t size = 0;
        // bytea comes back escaped. PQunescapeBytea decodes it into a libpq buffer, which is
        // copied into the store and then returned through PQfreemem.
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        store.appendBytes(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        break;
    }
    default:
        store.appendText(text, length);
        break;
    }
}

} // namespace

Params::Params(const QVariantList &values)
{
    m_texts.reserve(size_t(values.size()));
    m_pointers.reserve(size_t(values.size()));
    for (const QVariant &value : values) {
        // A null QString or QByteArray still goes through paramText as a value. Only other null
        // variants become SQL NULL, and their empty entry keeps m_texts and m_pointers
        // index-aligned.
        if (value.isNull() && value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray) {
            m_texts.emplace_back();
            m_pointers.push_back(nullptr);
            continue;
        }
        m_texts.push_back(paramText(value));
        // The pointer names a buffer owned by m_texts, so it is valid only while this Params
        // lives.
        m_pointers.push_back(m_texts.back().constData());
    }
}

void readRows(const pg_result *result, RecordSet &rows)
{
    const int count = PQntuples(result);
    const int columns = PQnfields(result);
    std::vector<Oid> types;
    for (int c = 0; c < columns; ++c)
        types.push_back(PQftype(result, c));
    CellStore &store = rows.store();
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < columns; ++c) {
            // libpq reports a null cell as empty text, which would otherwise read as 0, false or
            // an empty string, so nullness is checked first.
            if (PQgetisnull(result, r, c))
                store.appendNull();
            else
                appendCell(store, result, r, c, types[size_t(c)]);
        }
    }
}

} // namespace PgValues
