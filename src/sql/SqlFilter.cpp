/*
 * Appends each parenthesized condition together with its value, so the values stay in the order of
 * the ? placeholders in conditions().
 */
#include "SqlFilter.h"

using namespace Qt::Literals::StringLiterals;

void SqlFilter::addEquals(QLatin1StringView column, const QVariant &value)
{
    m_conditions.append(u'(' + column + " = ?)"_L1);
    m_values.append(value);
}

void SqlFilter::addContains(QLatin1StringView column, const QString &text)
{
    m_conditions.append("(lower("_L1 + column + ") like lower(?) escape '\\')"_L1);
    // E.g. the text 50%_off is bound as %50\%\_off%, its wildcards matched literally.
    m_values.append(QString(u'%' + escapeLike(text) + u'%'));
}

QString SqlFilter::whereClause() const
{
    if (isEmpty())
        return {};
    return " Where "_L1 + conditions();
}

QString SqlFilter::escapeLike(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped.append(u'\\');
        escaped.append(c);
    }
    return escaped;
}
