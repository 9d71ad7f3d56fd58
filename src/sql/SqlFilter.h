// A WHERE clause built from conditions with bound values: the text holds
// only column names of our own tables and "?" placeholders, the values travel
// beside it.
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QVariant>

class SqlFilter
{
public:
    // (column = ?)
    void addEquals(QLatin1StringView column, const QVariant &value);
    // lower(column) LIKE lower(?) ESCAPE '\': the text matched anywhere,
    // literally (its %, _ and \ escaped) and ignoring case.
    void addContains(QLatin1StringView column, const QString &text);

    bool isEmpty() const { return m_conditions.isEmpty(); }
    // The conditions joined by " and ", without the word WHERE.
    QString conditions() const { return m_conditions.join(QLatin1StringView(" and ")); }
    // " Where " + conditions, or nothing when there are none.
    QString whereClause() const;
    const QVariantList &values() const { return m_values; }

    // The text with the LIKE wildcards and the escape character escaped.
    static QString escapeLike(const QString &text);

private:
    QStringList m_conditions;
    QVariantList m_values;
};
