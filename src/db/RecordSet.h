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

#include <vector>

class Connection;

class RecordSet
{
public:
    RecordSet(Connection *connection, QString table, QStringList fieldNames);

    // Filled by the connection that ran the select.
    void appendRow(QVariantList values);

    bool eof() const { return m_current >= m_rows.size(); }
    void moveNext() { if (m_current < m_rows.size()) ++m_current; }
    void moveFirst() { m_current = 0; }
    int recordCount() const { return int(m_rows.size()); }
    int fieldCount() const { return int(m_fieldNames.size()); }
    QString fieldName(int index) const { return m_fieldNames.value(index); }
    // Index of a field by name, ignoring case; -1 when the select has none.
    int fieldIndex(const QString &name) const;

    // Values of the current row; a missing field or the end of the set gives
    // the null value.
    QVariant value(int index) const;
    QVariant value(const QString &name) const;
    bool isNull(const QString &name) const { return value(name).isNull(); }
    QString text(const QString &name) const;
    int integer(const QString &name) const;
    qint64 int64(const QString &name) const;
    double dbl(const QString &name) const;
    bool boolean(const QString &name) const;
    QDateTime date(const QString &name) const; // null QDateTime for NULL
    QByteArray blob(const QString &name) const;

    void edit();
    void setField(const QString &name, const QVariant &value);
    bool update(); // error flag of the connection tells why it failed
    void close();

private:
    Connection *m_connection;
    QString m_table;
    QStringList m_fieldNames;
    QHash<QString, int> m_index; // lower-case name -> column
    std::vector<QVariantList> m_rows;
    qsizetype m_current = 0;
    QHash<int, QVariant> m_pending; // columns set since edit()
    bool m_editing = false;
};
