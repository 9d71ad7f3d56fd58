// The rows of a select, read whole. Fields are found by name ignoring case.
// edit(), setField() and update() write the current row back to its table
// (the single table named after FROM), found by its ID column where the
// select has one, else by all the values it was read with.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "sql/CellStore.h"

#include <memory>
#include <vector>

class Connection;

class RecordSet
{
public:
    RecordSet(Connection *connection, QString table, QStringList fieldNames);

    // Filled by the connection that ran the select: a whole row, or the
    // values one by one in field order straight into the store (rows are
    // cut every fieldCount() values).
    void appendRow(const QVariantList &values);
    CellStore &store() { return m_store; }

    bool eof() const { return m_current >= recordCount(); }
    void moveNext() { if (m_current < recordCount()) ++m_current; }
    void moveFirst() { m_current = 0; }
    // Row `row` (from 0) becomes the current one; a row past the last is the end.
    void moveTo(int row) { m_current = row < 0 ? 0 : qMin(qsizetype(row), qsizetype(recordCount())); }
    int recordCount() const;
    int fieldCount() const { return int(m_fieldNames.size()); }
    QString fieldName(int index) const { return m_fieldNames.value(index); }
    // Index of a field by name, ignoring case; -1 when the select has none.
    int fieldIndex(const QString &name) const;

    // Values of the current row; a missing field or the end of the set gives
    // the null value.
    QVariant value(int index) const;
    QVariant value(const QString &name) const;
    bool isNull(const QString &name) const;
    // Typed reads; NULL gives the empty text, 0, false, a null QDateTime or
    // empty bytes. A server's OID column holds numbers above 2^31: read it
    // with int64().
    QString text(const QString &name) const;
    QString text(int index) const;
    int integer(const QString &name) const;
    qint64 int64(const QString &name) const;
    double dbl(const QString &name) const;
    bool boolean(const QString &name) const;
    QDateTime date(const QString &name) const;
    QByteArray blob(const QString &name) const;

    void edit();
    void setField(const QString &name, const QVariant &value);
    bool update(); // error flag of the connection tells why it failed
    void close();

private:
    // Position of a field of the current row in the store; -1 when none.
    qsizetype position(int index) const;
    QVariant cell(int index) const { return value(index); }
    QString updateStatement(QVariantList *params) const;

    Connection *m_connection;
    std::weak_ptr<void> m_connectionAlive;
    QString m_table;
    QStringList m_fieldNames;
    std::vector<size_t> m_nameHashes; // case-folded hash of each field name
    // Field indexes of names in static text (literals, the usual way to name
    // a field), found by the text's address without comparing it again.
    struct LiteralHit {
        const QChar *text = nullptr;
        qsizetype size = 0;
        int index = -1;
    };
    mutable LiteralHit m_literalHits[16];
    CellStore m_store;                // row after row, fieldCount() values each
    qsizetype m_current = 0;
    QList<QPair<int, QVariant>> m_pending; // columns set since edit()
    bool m_editing = false;
};
