// The values of a record set, kept compact: 16 bytes a cell, texts and bytes
// as they came from the database in a shared arena, turned into Qt values
// only when read. So reading a large select costs little more than stepping
// through it: no allocation per cell, and no more memory touched than needed.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstring>
#include <memory>
#include <vector>

class CellStore
{
public:
    CellStore() = default;
    ~CellStore();
    CellStore(const CellStore &) = delete;
    CellStore &operator=(const CellStore &) = delete;

    void appendNull() { push({Kind::Null, 0, {0}}); }
    void appendBool(bool value) { push({Kind::Bool, 0, {value ? 1 : 0}}); }
    // An int value (QMetaType::Int) when it fits and `wide` is false, else qint64.
    void appendInteger(qint64 value, bool wide);
    void appendDouble(double value);
    void appendText(const char *utf8, qsizetype size) { appendStored(Kind::Text, utf8, size); }
    void appendBytes(const char *data, qsizetype size) { appendStored(Kind::Bytes, data, size); }
    // A date text ("YYYY-MM-DD hh:mm:ss" and shorter forms); kept as text when it is none.
    void appendDateText(const char *text, qsizetype size);
    void appendVariant(const QVariant &value);

    qsizetype size() const { return m_count; }
    void set(qsizetype index, const QVariant &value);
    void clear();

    bool isNull(qsizetype index) const { return at(index).kind == Kind::Null; }
    QVariant value(qsizetype index) const;
    QString text(qsizetype index) const
    {
        const Cell &cell = at(index);
        if (cell.kind == Kind::Text)
            return QString::fromUtf8(stored(cell), cell.size);
        return otherText(cell, index);
    }
    qint64 int64(qsizetype index) const;
    double dbl(qsizetype index) const;
    bool boolean(qsizetype index) const;
    QDateTime date(qsizetype index) const;
    QByteArray blob(qsizetype index) const;
    // The stored UTF-8 bytes of a text cell, without a copy; false for a
    // cell of another kind. Valid while the store lives.
    bool utf8(qsizetype index, QByteArrayView &bytes) const;
    // The calendar date of a date cell, without a time zone lookup; invalid
    // for NULL.
    QDate calendarDate(qsizetype index) const;

private:
    enum class Kind : quint8 { Null, Bool, Int, Int64, Double, Date, Text, Bytes, Variant };
    struct Cell {
        Kind kind;
        quint32 size; // of a text or bytes in the arena
        union {
            qint64 integer; // Bool, Int, Int64, Date (packed), Variant (index)
            double real;
            quint64 place; // Text, Bytes: arena block << 32 | offset
        };
    };
    // Cells and arena live in blocks of one size that go back to a shared
    // pool when the record set is closed: touching fresh memory costs more
    // than reading the rows, so the next select reuses what the last one had.
    static constexpr qsizetype BlockSize = 64 * 1024;
    static constexpr qsizetype CellsPerBlock = BlockSize / 16; // a power of two: cheap to index
    static constexpr qsizetype ArenaBlock = BlockSize;
    static constexpr quint64 LargeFlag = quint64(1) << 63; // place of a value with an allocation of its own

    void push(const Cell &cell)
    {
        const qsizetype slot = m_count % CellsPerBlock;
        if (slot == 0)
            addBlock();
        reinterpret_cast<Cell *>(m_blocks.back())[slot] = cell;
        ++m_count;
    }
    void addBlock();
    void appendStored(Kind kind, const char *data, qsizetype size)
    {
        if (size == 0 || size > ArenaBlock / 4 || m_arenaUsed + size > ArenaBlock) {
            appendStoredSlow(kind, data, size);
            return;
        }
        std::memcpy(m_arena.back() + m_arenaUsed, data, size_t(size));
        Cell cell{kind, quint32(size), {0}};
        cell.place = (quint64(m_arena.size() - 1) << 32) | quint64(m_arenaUsed);
        m_arenaUsed += size;
        push(cell);
    }
    void appendStoredSlow(Kind kind, const char *data, qsizetype size);
    const Cell &at(qsizetype index) const
    {
        return reinterpret_cast<const Cell *>(m_blocks[size_t(index / CellsPerBlock)])[index % CellsPerBlock];
    }
    static_assert(sizeof(Cell) == 16 && std::is_trivially_copyable_v<Cell>);
    const char *stored(const Cell &cell) const
    {
        if (cell.size == 0)
            return "";
        if (cell.place & LargeFlag)
            return m_large[size_t(cell.place & ~LargeFlag)].get();
        return m_arena[size_t(cell.place >> 32)] + (cell.place & 0xffffffffu);
    }
    QString otherText(const Cell &cell, qsizetype index) const;
    static QVariant toVariant(const Cell &cell, const char *data, const std::vector<QVariant> &variants);

    std::vector<char *> m_blocks; // from the pool
    qsizetype m_count = 0;
    std::vector<char *> m_arena; // from the pool
    std::vector<std::unique_ptr<char[]>> m_large;
    qsizetype m_arenaUsed = ArenaBlock; // of the last arena block; full at start
    std::vector<QVariant> m_variants;   // values of other types, and values set by update()
};
