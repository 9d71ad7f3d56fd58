/*
 * Moves values between Qt and SQLite statements in both directions. bind checks the placeholder
 * count, adds up the bytes each short text and date needs, and sizes the caller's buffer once. It
 * then binds the values in order, writing those texts into the buffer for SQLite to read in place.
 * readRows maps each result column's declared type to a kind once per statement, then steps
 * through the rows and appends every cell to the record set's store, where the kind decides how an
 * integer or text value is kept.
 */
#include "SqliteValues.h"

#include "sql/DbValue.h"
#include "sql/RecordSet.h"

#include <QStringEncoder>

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace SqliteValues {

namespace {

// What a column holds, by its declared type word.
enum class Declared { Other, Text, Integer, Int64, Double, Date, Boolean, Blob };

// Classifies a declared type by substring tests in a fixed order, and the first match wins.
// "DATETIME" lowers to "datetime" and is Date through "time" before any other test. "BIGINT" is
// Int64 before the plain "int" test, and "VARCHAR(40)" is Text through "char". A null type, as for
// an expression column, is Other.
Declared declared(const char *type)
{
    if (!type)
        return Declared::Other;
    // Asked for every column of every select, also of the many one-row
    // lookups: plain searches in a lower-case copy, no Qt text objects.
    std::string word(type);
    for (char &c : word)
        c = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
    const auto has = [&word](std::string_view part) { return word.find(part) != std::string::npos; };
    if (has("date") || has("time"))
        return Declared::Date;
    if (has("bool"))
        return Declared::Boolean;
    if (has("int64") || has("bigint"))
        return Declared::Int64;
    if (has("int"))
        return Declared::Integer;
    if (has("doub") || has("real") || has("floa"))
        return Declared::Double;
    if (has("blob"))
        return Declared::Blob;
    if (has("char") || has("text") || has("clob"))
        return Declared::Text;
    return Declared::Other;
}

// Boolean gives true for any non-zero value and Double widens the value. Integer passes false as
// the second argument. Every other kind, Int64 and Date among them, takes the default branch with
// true.
void appendInteger(CellStore &store, sqlite3_int64 v, Declared kind)
{
    switch (kind) {
    case Declared::Boolean:
        store.appendBool(v != 0);
        break;
    case Declared::Integer:
        store.appendInteger(v, false);
        break;
    case Declared::Double:
        store.appendDouble(double(v));
        break;
    default:
        store.appendInteger(v, true);
        break;
    }
}

void appendCell(CellStore &store, sqlite3_stmt *statement, int column, Declared kind)
{
    if (kind == Declared::Text) {
        // The usual case with one call less: a text column holds text (NULL
        // gives no pointer; bytes kept in one stay whole, read by blob()).
        if (const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column))) {
            store.appendText(text, sqlite3_column_bytes(statement, column));
            return;
        }
    }
    // Reached for every kind but Text, and for a NULL in a Text column. SQLITE_NULL falls to the
    // default branch, so a NULL is stored as null whatever the column was declared as.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        appendInteger(store, sqlite3_column_int64(statement, column), kind);
        break;
    case SQLITE_FLOAT:
        store.appendDouble(sqlite3_column_double(statement, column));
        break;
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const int length = sqlite3_column_bytes(statement, column);
        if (kind == Declared::Date)
            store.appendDateText(text, length);
        else
            store.appendText(text, length);
        break;
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
        store.appendBytes(data, sqlite3_column_bytes(statement, column));
        break;
    }
    default:
        store.appendNull();
        break;
    }
}

// Texts up to this length are written into the run's buffer; a longer one
// (a note, rarely) is copied by SQLite instead of being held twice.
constexpr qsizetype InPlaceLimit = 64 * 1024;

// Lets SQLite copy the UTF-8 bytes (SQLITE_TRANSIENT) because they live in a local array. An empty
// string, whose array may be null, is bound as "" so it stays empty text and does not become SQL
// NULL.
int bindCopy(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return sqlite3_bind_text64(statement, index, bytes.isNull() ? "" : bytes.constData(),
                               sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Where a run writes its texts: SQLite reads them in place (SQLITE_STATIC),
// so no value is copied once more and allocated on its own.
struct TextBuffer {
    QStringEncoder utf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    char *cursor = nullptr;

    // Bytes to reserve for one value: an upper bound for a string's UTF-8 form, a fixed size for a
    // date, and 0 for everything bound by value or copied. A string over InPlaceLimit also
    // reserves 0, and bindText copies it by the same comparison.
    qsizetype space(const QVariant &value) const
    {
        switch (value.typeId()) {
        case QMetaType::QString: {
            const qsizetype n = static_cast<const QString *>(value.constData())->size();
            return n <= InPlaceLimit ? utf8.requiredSpace(n) : 0;
        }
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            return DbValue::DateTextSize;
        default:
            return 0;
        }
    }
    int bindText(sqlite3_stmt *statement, int index, const QString &value)
    {
        if (value.size() > InPlaceLimit)
            return bindCopy(statement, index, value);
        // Encodes at the cursor and moves the cursor past the written bytes, so each text keeps
        // its own slice of the buffer.
        char *start = cursor;
        cursor = utf8.appendToBuffer(cursor, value);
        return sqlite3_bind_text64(statement, index, start, sqlite3_uint64(cursor - start), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
    // DbValue::dateText has already written length bytes at the cursor; this moves past them and
    // binds them. A zero length binds "" so the value is empty text.
    int bindDate(sqlite3_stmt *statement, int index, int length)
    {
        const char *start = cursor;
        cursor += length;
        return sqlite3_bind_text(statement, index, length ? start : "", length, SQLITE_STATIC);
    }
};

int bindOne(sqlite3_stmt *statement, int index, const QVariant &value, TextBuffer &buffer)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return sqlite3_bind_null(statement, index);
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    // A value above the qint64 maximum, 9223372036854775808 and up, cannot go into an int64, so it
    // is bound as its decimal text.
    case QMetaType::ULongLong:
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return bindCopy(statement, index, value.toString());
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    // An empty array binds "" so the blob has zero length and is not NULL. SQLite copies the bytes
    // because the local array dies on return.
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.isEmpty() ? "" : bytes.constData(),
                                   sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QString:
        return buffer.bindText(statement, index, *static_cast<const QString *>(value.constData()));
    case QMetaType::QDateTime:
        return buffer.bindDate(statement, index, DbValue::dateText(value.toDateTime(), buffer.cursor));
    case QMetaType::QDate:
        return buffer.bindDate(statement, index, DbValue::dateText(value.toDate(), buffer.cursor));
    default:
        return bindCopy(statement, index, DbValue::toText(value));
    }
}

} // namespace

bool bind(sqlite3_stmt *statement, const QVariantList &params, QByteArray *texts, QString *error)
{
    const int expected = sqlite3_bind_parameter_count(statement);
    // Example: a statement with 3 placeholders given 2 values fails here with "the statement takes
    // 3 values, 2 given", before anything is bound.
    if (expected != params.size()) {
        *error = QStringLiteral("the statement takes %1 values, %2 given").arg(expected).arg(params.size());
        return false;
    }
    // The buffer is sized once: the pointers SQLite keeps must not move.
    TextBuffer buffer;
    qsizetype space = 0;
    for (const QVariant &value : params)
        space += buffer.space(value);
    texts->resize(space);
    buffer.cursor = texts->data();
    // Placeholders are numbered from 1. On a failure, the values bound so far stay bound and the
    // rest are not bound.
    for (int i = 0; i < expected; ++i) {
        const int rc = bindOne(statement, i + 1, params[i], buffer);
        if (rc != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errstr(rc));
            return false;
        }
    }
    return true;
}

int readRows(sqlite3_stmt *statement, int first, RecordSet &rows)
{
    const int columns = sqlite3_column_count(statement);
    std::vector<Declared> kinds;
    kinds.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c)
        kinds.push_back(declared(sqlite3_column_decltype(statement, c)));
    CellStore &store = rows.store();
    int rc = first;
    // Declared types are read once, above. The loop starts with the caller's first step, so a
    // first result of SQLITE_DONE appends no row. The code that ends the loop, SQLITE_DONE or an
    // error, is returned.
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement)) {
        for (int c = 0; c < columns; ++c)
            appendCell(store, statement, c, kinds[size_t(c)]);
    }
    return rc;
}

} // namespace SqliteValues
