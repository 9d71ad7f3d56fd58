/*
 * Holds the cells of a record set compactly. Each cell records a kind, a size and a 64-bit
 * payload, and cells sit in blocks taken from BlockPool. Texts and byte strings are copied into
 * shared arena blocks, or into their own array when large. Dates are packed into one integer, and
 * values of other types live in m_variants, referenced by their index. The getters convert a cell
 * of any kind to the type asked for, and clear hands every block back to the pool.
 */
#include "CellStore.h"

#include "sql/BlockPool.h"
#include "sql/DbValue.h"

#include <cstring>
#include <new>

namespace {

// Date fields packed into one number: y, m, d, h, min, s.
qint64 packDate(const DbValue::DateParts &p)
{
    // The field widths are 6 bits each for second and minute, 5 each for hour and day, 4 for
    // month, and the rest for year. For 2024-03-15 10:20:30 this gives
    // ((((2024·16+3)·32+15)·32+10)·64+20)·64+30 = 135842931998.
    return ((((qint64(p.year) * 16 + p.month) * 32 + p.day) * 32 + p.hour) * 64 + p.minute) * 64 + p.second;
}

// Takes the fields off in reverse order of packing: 135842931998 % 64 = 30 seconds, then 20
// minutes, 10 hours, 15 days, month 3 and year 2024.
DbValue::DateParts unpackDate(qint64 packed)
{
    DbValue::DateParts p;
    p.second = int(packed % 64);
    packed /= 64;
    p.minute = int(packed % 64);
    packed /= 64;
    p.hour = int(packed % 32);
    packed /= 32;
    p.day = int(packed % 32);
    packed /= 32;
    p.month = int(packed % 16);
    p.year = int(packed / 16);
    return p;
}

// "YYYY-MM-DD hh:mm:ss", written digit by digit: record sets hand out many
// dates as text, and formatting through QString::arg costs several copies each.
QString dateText(const DbValue::DateParts &p)
{
    // Four fixed year digits cannot hold a year outside 0 to 9999, so such years go through the
    // slower formatting.
    if (p.year < 0 || p.year > 9999)
        return QStringLiteral("%1-%2-%3 %4:%5:%6")
            .arg(p.year, 4, 10, QLatin1Char('0'))
            .arg(p.month, 2, 10, QLatin1Char('0'))
            .arg(p.day, 2, 10, QLatin1Char('0'))
            .arg(p.hour, 2, 10, QLatin1Char('0'))
            .arg(p.minute, 2, 10, QLatin1Char('0'))
            .arg(p.second, 2, 10, QLatin1Char('0'));
    // The other parts are unpacked from at most six bits: two digits each.
    char16_t text[] = u"0000-00-00 00:00:00";
    // Writes the digits right to left so that the last one lands at ende. Year 2024 with ende 3
    // fills text[3]='4', [2]='2', [1]='0' and [0]='2'.
    const auto ziffern = [&text](int wert, int ende, int stellen) {
        for (int i = 0; i < stellen; ++i, wert /= 10)
            text[ende - i] = char16_t(u'0' + wert % 10);
    };
    ziffern(p.year, 3, 4);
    ziffern(p.month, 6, 2);
    ziffern(p.day, 9, 2);
    ziffern(p.hour, 12, 2);
    ziffern(p.minute, 15, 2);
    ziffern(p.second, 18, 2);
    // The length of 19 leaves out the terminating zero of the literal.
    return QString::fromUtf16(text, 19);
}

// Conversions of a value of any type, for the getters.
QString variantText(const QVariant &v)
{
    // Dates go through DbValue::toText so that they read the same as dates from other sources;
    // byte arrays are decoded as UTF-8.
    switch (v.typeId()) {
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

// A string is first read as an integer and otherwise rounded as a double: " 2.6 " gives 3, and
// text that is not a number gives 0.
qint64 variantInt64(const QVariant &v)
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

double variantDouble(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toDouble();
    return v.toDouble();
}

// Only "true" or "t" in any case, or a nonzero integer, counts as true: "yes" is false, and so is
// "2.0", since toLongLong fails on it and returns 0.
bool variantBool(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return v.toBool();
    const QString s = v.toString().trimmed();
    return s.compare(u"true", Qt::CaseInsensitive) == 0 || s.compare(u"t", Qt::CaseInsensitive) == 0
           || s.toLongLong() != 0;
}

// Types other than a date or a string give a null QDateTime.
QDateTime variantDate(const QVariant &v)
{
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

QByteArray variantBlob(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

} // namespace

CellStore::~CellStore()
{
    clear();
}

void CellStore::addBlock()
{
    // Ties the sizes together so that a pool block holds exactly one block of cells or one arena
    // block.
    static_assert(BlockSize == qsizetype(BlockPool::BlockBytes) && ArenaBlock == BlockSize);
    m_blocks.push_back(BlockPool::instance().take());
}

void CellStore::appendInteger(qint64 value, bool wide)
{
    // wide forces Int64 even for small values; otherwise the range decides, so 3000000000 is
    // stored as Int64 and 7 as Int.
    const bool fits = !wide && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    push({fits ? Kind::Int : Kind::Int64, 0, {value}});
}

void CellStore::appendDouble(double value)
{
    // The payload is zeroed as an integer first and then set through real.
    Cell cell{Kind::Double, 0, {0}};
    cell.real = value;
    push(cell);
}

void CellStore::appendStoredSlow(Kind kind, const char *data, qsizetype size)
{
    Cell cell{kind, quint32(size), {0}};
    if (size == 0) { // an empty text needs no room
        push(cell);
        return;
    }
    // Anything over a quarter of an arena block gets an array of its own, so the space left unused
    // at the end of an arena block stays below a quarter. The place holds LargeFlag together with
    // the index in m_large.
    if (size > ArenaBlock / 4) {
        m_large.push_back(std::make_unique_for_overwrite<char[]>(size_t(size)));
        std::memcpy(m_large.back().get(), data, size_t(size));
        cell.place = LargeFlag | quint64(m_large.size() - 1);
        push(cell);
        return;
    }
    // A text never spans two blocks: if it does not fit, the rest of the current block stays
    // unused and a new block is taken.
    if (m_arenaUsed + size > ArenaBlock) {
        m_arena.push_back(BlockPool::instance().take());
        m_arenaUsed = 0;
    }
    std::memcpy(m_arena.back() + m_arenaUsed, data, size_t(size));
    // The arena block index goes in the high 32 bits and the offset inside that block in the low
    // 32.
    cell.place = (quint64(m_arena.size() - 1) << 32) | quint64(m_arenaUsed);
    m_arenaUsed += size;
    push(cell);
}

// Text that parses as a date is packed; anything else is kept as plain text.
void CellStore::appendDateText(const char *text, qsizetype size)
{
    DbValue::DateParts parts;
    if (DbValue::parseDateParts(text, size, &parts))
        push({Kind::Date, 0, {packDate(parts)}});
    else
        appendText(text, size);
}

// A null QVariant becomes a Null cell, so the getters treat it like any other null.
void CellStore::appendVariant(const QVariant &value)
{
    if (value.typeId() == QMetaType::UnknownType) {
        appendNull();
        return;
    }
    m_variants.push_back(value);
    push({Kind::Variant, 0, {qint64(m_variants.size() - 1)}});
}

void CellStore::set(qsizetype index, const QVariant &value)
{
    // Overwrites an existing cell in place; the index must lie below the number of cells appended.
    Cell &cell = reinterpret_cast<Cell *>(m_blocks[size_t(index / CellsPerBlock)])[index % CellsPerBlock];
    if (value.typeId() == QMetaType::UnknownType) {
        cell = {Kind::Null, 0, {0}};
        return;
    }
    m_variants.push_back(value);
    cell = {Kind::Variant, 0, {qint64(m_variants.size() - 1)}};
}

void CellStore::clear()
{
    BlockPool::instance().giveBack(m_blocks);
    BlockPool::instance().giveBack(m_arena);
    m_large.clear();
    m_variants.clear();
    m_count = 0;
    // Marking the arena as full makes the next stored text take a fresh block, so m_arena.back()
    // is never read while m_arena is empty.
    m_arenaUsed = ArenaBlock;
}

QVariant CellStore::value(qsizetype index) const
{
    const Cell &cell = at(index);
    switch (cell.kind) {
    case Kind::Null:
        return {};
    case Kind::Bool:
        return QVariant(cell.integer != 0);
    case Kind::Int:
        return QVariant(int(cell.integer));
    case Kind::Int64:
        return QVariant(cell.integer);
    case Kind::Double:
        return QVariant(cell.real);
    case Kind::Date:
        return QVariant(unpackDate(cell.integer).toDateTime());
    case Kind::Text:
        return QVariant(QString::fromUtf8(stored(cell), cell.size));
    case Kind::Bytes:
        return QVariant(QByteArray(stored(cell), cell.size));
    case Kind::Variant:
        return m_variants[size_t(cell.integer)];
    }
    return {};
}

// Text and Bytes are both decoded as UTF-8, and dates are formatted by dateText. Other kinds go
// through a QVariant.
QString CellStore::otherText(const Cell &cell, qsizetype index) const
{
    switch (cell.kind) {
    case Kind::Text:
    case Kind::Bytes:
        return QString::fromUtf8(stored(cell), cell.size);
    case Kind::Date:
        return dateText(unpackDate(cell.integer));
    default:
        return variantText(value(index));
    }
}

// A date has no integer value and gives 0. Text goes through variantInt64, so "42" gives 42.
qint64 CellStore::int64(qsizetype index) const
{
    const Cell &cell = at(index);
    switch (cell.kind) {
    case Kind::Bool:
    case Kind::Int:
    case Kind::Int64:
        return cell.integer;
    case Kind::Double:
        return qRound64(cell.real);
    case Kind::Date:
        return 0;
    default:
        return variantInt64(value(index));
    }
}

double CellStore::dbl(qsizetype index) const
{
    const Cell &cell = at(index);
    switch (cell.kind) {
    case Kind::Double:
        return cell.real;
    case Kind::Bool:
    case Kind::Int:
    case Kind::Int64:
        return double(cell.integer);
    case Kind::Date:
        return 0;
    default:
        return variantDouble(value(index));
    }
}

bool CellStore::boolean(qsizetype index) const
{
    const Cell &cell = at(index);
    switch (cell.kind) {
    case Kind::Bool:
    case Kind::Int:
    case Kind::Int64:
        return cell.integer != 0;
    case Kind::Double:
        return cell.real != 0;
    case Kind::Date:
        return false;
    default:
        return variantBool(value(index));
    }
}

// Only Text cells give a view. It points into the arena or the large array, so it stays valid only
// until clear.
bool CellStore::utf8(qsizetype index, QByteArrayView &bytes) const
{
    const Cell &cell = at(index);
    if (cell.kind != Kind::Text)
        return false;
    bytes = QByteArrayView(stored(cell), qsizetype(cell.size));
    return true;
}

// A packed date is turned into a QDate without building a QDateTime first; a Null cell gives an
// invalid QDate.
QDate CellStore::calendarDate(qsizetype index) const
{
    const Cell &cell = at(index);
    if (cell.kind == Kind::Date) {
        const DbValue::DateParts p = unpackDate(cell.integer);
        return QDate(p.year, p.month, p.day);
    }
    return cell.kind == Kind::Null ? QDate() : date(index).date();
}

QDateTime CellStore::date(qsizetype index) const
{
    const Cell &cell = at(index);
    if (cell.kind == Kind::Date)
        return unpackDate(cell.integer).toDateTime();
    return variantDate(value(index));
}

// A Text cell yields its raw UTF-8 bytes, with no decoding.
QByteArray CellStore::blob(qsizetype index) const
{
    const Cell &cell = at(index);
    if (cell.kind == Kind::Bytes || cell.kind == Kind::Text)
        return QByteArray(stored(cell), cell.size);
    return variantBlob(value(index));
}
