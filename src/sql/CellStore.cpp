#include "CellStore.h"

#include "sql/DbValue.h"

#include <cstring>
#include <mutex>
#include <new>

#include <sys/mman.h>

namespace {

// Date fields packed into one number: y, m, d, h, min, s.
qint64 packDate(const DbValue::DateParts &p)
{
    return ((((qint64(p.year) * 16 + p.month) * 32 + p.day) * 32 + p.hour) * 64 + p.minute) * 64 + p.second;
}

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
    return QString::fromUtf16(text, 19);
}

// Conversions of a value of any type, for the getters.
QString variantText(const QVariant &v)
{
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

bool variantBool(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return v.toBool();
    const QString s = v.toString().trimmed();
    return s.compare(u"true", Qt::CaseInsensitive) == 0 || s.compare(u"t", Qt::CaseInsensitive) == 0
           || s.toLongLong() != 0;
}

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

// Blocks of BlockSize bytes kept for the next record set. Fresh memory costs
// a page fault per 4 KB on first touch, which made the first select of a
// process (the model list at start-up) twice as slow as the later ones; so
// blocks are cut from 2 MB slabs that the kernel backs with huge pages, one
// fault per slab. Blocks are never unmapped: up to MaxWarm of them (more than
// the model list of 100,000 models with every column takes) stay ready, the
// memory of the others goes back to the system until they are used again.
class BlockPool
{
public:
    static BlockPool &instance()
    {
        static BlockPool pool;
        return pool;
    }
    char *take(size_t size)
    {
        Q_ASSERT(size == size_t(BlockBytes));
        std::lock_guard lock(m_mutex);
        if (m_warm.empty() && m_cold.empty())
            addSlab();
        std::vector<char *> &from = m_warm.empty() ? m_cold : m_warm;
        char *block = from.back();
        from.pop_back();
        return block;
    }
    void giveBack(std::vector<char *> &blocks)
    {
        std::lock_guard lock(m_mutex);
        for (char *block : blocks) {
            if (m_warm.size() < MaxWarm) {
                m_warm.push_back(block);
            } else {
                madvise(block, BlockBytes, MADV_DONTNEED);
                m_cold.push_back(block);
            }
        }
        blocks.clear();
    }

private:
    static constexpr size_t BlockBytes = 64 * 1024;
    static constexpr size_t SlabBytes = 2 * 1024 * 1024;
    static constexpr size_t MaxWarm = 8192; // 512 MB

    // Room for every block it keeps warm from the start: growing the list
    // while a large record set goes back would allocate in the middle of a
    // burst of frees, where the allocator tidies all the small ones just freed.
    BlockPool() { m_warm.reserve(MaxWarm); }

    void addSlab()
    {
        // Twice the size, so that a slab-aligned part can be kept.
        void *mapped = mmap(nullptr, 2 * SlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        char *start = static_cast<char *>(mapped);
        char *slab = reinterpret_cast<char *>((quintptr(start) + SlabBytes - 1) & ~quintptr(SlabBytes - 1));
        if (slab > start)
            munmap(start, size_t(slab - start));
        if (char *end = start + 2 * SlabBytes; slab + SlabBytes < end)
            munmap(slab + SlabBytes, size_t(end - (slab + SlabBytes)));
        madvise(slab, SlabBytes, MADV_HUGEPAGE); // a hint: without huge pages it works as before
        // Taken from the back: the slab is used from its start.
        for (size_t offset = SlabBytes; offset > 0; offset -= BlockBytes)
            m_cold.push_back(slab + offset - BlockBytes);
    }

    std::mutex m_mutex;
    std::vector<char *> m_warm; // used before, ready at once
    std::vector<char *> m_cold; // not touched yet, or given back to the system
};

} // namespace

CellStore::~CellStore()
{
    clear();
}

void CellStore::addBlock()
{
    m_blocks.push_back(BlockPool::instance().take(size_t(BlockSize)));
}

void CellStore::appendInteger(qint64 value, bool wide)
{
    const bool fits = !wide && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    push({fits ? Kind::Int : Kind::Int64, 0, {value}});
}

void CellStore::appendDouble(double value)
{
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
    if (size > ArenaBlock / 4) {
        m_large.push_back(std::make_unique_for_overwrite<char[]>(size_t(size)));
        std::memcpy(m_large.back().get(), data, size_t(size));
        cell.place = LargeFlag | quint64(m_large.size() - 1);
        push(cell);
        return;
    }
    if (m_arenaUsed + size > ArenaBlock) {
        m_arena.push_back(BlockPool::instance().take(size_t(ArenaBlock)));
        m_arenaUsed = 0;
    }
    std::memcpy(m_arena.back() + m_arenaUsed, data, size_t(size));
    cell.place = (quint64(m_arena.size() - 1) << 32) | quint64(m_arenaUsed);
    m_arenaUsed += size;
    push(cell);
}

void CellStore::appendDateText(const char *text, qsizetype size)
{
    DbValue::DateParts parts;
    if (DbValue::parseDateParts(text, size, &parts))
        push({Kind::Date, 0, {packDate(parts)}});
    else
        appendText(text, size);
}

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

bool CellStore::utf8(qsizetype index, QByteArrayView &bytes) const
{
    const Cell &cell = at(index);
    if (cell.kind != Kind::Text)
        return false;
    bytes = QByteArrayView(stored(cell), qsizetype(cell.size));
    return true;
}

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

QByteArray CellStore::blob(qsizetype index) const
{
    const Cell &cell = at(index);
    if (cell.kind == Kind::Bytes || cell.kind == Kind::Text)
        return QByteArray(stored(cell), cell.size);
    return variantBlob(value(index));
}
