/*
 * Scans SQL text character by character; skipQuoted steps over string literals, quoted identifiers
 * and comments, an unclosed one running to the end of the text. forEachWord builds on it, passing
 * each run of identifier characters and each comma, with its parenthesis depth, to a callback that
 * can stop the scan; firstKeyword and singleTable are such callbacks. numberPlaceholders calls
 * skipQuoted directly and copies the skipped spans unchanged.
 */
#include "SqlText.h"

namespace SqlText {

namespace {

bool isIdentChar(QChar c)
{
    // The dot and dollar count as word characters, so a qualified name such as s.t comes out as
    // one word.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.';
}

// Index just past the literal, quoted identifier or comment that starts at
// i, or i when none starts there.
qsizetype skipQuoted(QStringView sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    // The E prefix counts only when it stands alone: in the'x' the e follows h, an identifier
    // character, so no backslash escapes apply.
    if (c == u'\'' || c == u'"') {
        // E'...' strings take backslash escapes.
        const bool backslash = c == u'\'' && i > 0 && (sql[i - 1] == u'E' || sql[i - 1] == u'e')
                               && (i == 1 || !isIdentChar(sql[i - 2]));
        qsizetype j = i + 1;
        while (j < n) {
            if (backslash && sql[j] == u'\\') {
                j += 2;
                continue;
            }
            if (sql[j] == c) {
                if (j + 1 < n && sql[j + 1] == c) { // doubled quote inside
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
        // A line comment ends just past its newline, or at the end of the text when there is none.
        const qsizetype end = sql.indexOf(u'\n', i);
        return end < 0 ? n : end + 1;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
        const qsizetype end = sql.indexOf(u"*/", i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

// Calls f(word, position) for every bare word of the statement outside
// literals and comments, with the parenthesis depth; stops when f returns false.
template<typename F>
void forEachWord(QStringView sql, F f)
{
    int depth = 0;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const qsizetype skipped = skipQuoted(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (isIdentChar(c)) {
            qsizetype j = i;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            if (!f(sql.mid(i, j - i), j, depth))
                return;
            i = j;
            continue;
        } else if (c == u',') {
            if (!f(QStringView(u","), i + 1, depth))
                return;
        }
        ++i;
    }
}

} // namespace

bool isPlainIdentifier(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    }
    return true;
}

QString numberPlaceholders(const QString &sql, int *count)
{
    QString out;
    out.reserve(sql.size() + 16);
    int number = 0;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const qsizetype skipped = skipQuoted(sql, i);
        if (skipped != i) {
            out += QStringView(sql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        // E.g. a = ? and b = '?' becomes a = $1 and b = '?' with a count of 1.
        if (sql[i] == u'?') {
            out += u'$' + QString::number(++number);
        } else {
            out += sql[i];
        }
        ++i;
    }
    if (count)
        *count = number;
    return out;
}

QString firstKeyword(QStringView sql)
{
    QString word;
    // Returning false stops at the first word, so text holding only a comment gives the empty
    // string.
    forEachWord(sql, [&word](QStringView w, qsizetype, int) {
        word = w.toString().toUpper();
        return false;
    });
    return word;
}

// E.g. SELECT * FROM t ORDER BY a, b gives t, while FROM t, u or FROM t JOIN u gives the empty
// string, as does a select with no top-level FROM.
QString singleTable(const QString &sql)
{
    static const QStringView ends[] = {u"WHERE", u"ORDER", u"GROUP", u"LIMIT", u"HAVING"};
    static const QStringView others[] = {u"UNION", u"EXCEPT", u"INTERSECT", u",", u"JOIN"};
    QString table;
    bool afterFrom = false;
    bool pastTables = false; // commas after WHERE, ORDER BY ... separate no tables
    forEachWord(sql, [&](QStringView w, qsizetype, int depth) {
        if (depth != 0)
            return true;
        if (!afterFrom) {
            afterFrom = w.compare(u"FROM", Qt::CaseInsensitive) == 0;
            return true;
        }
        if (table.isEmpty()) {
            // A comma straight after FROM leaves the table empty and stops the scan.
            table = w == u"," ? QString() : w.toString();
            return !table.isEmpty();
        }
        // Once past WHERE, ORDER, GROUP, LIMIT or HAVING only UNION, EXCEPT and INTERSECT clear
        // the table, so list commas there do not.
        for (qsizetype k = 0; k < (pastTables ? 3 : 5); ++k) {
            if (w.compare(others[k], Qt::CaseInsensitive) == 0) { // rows of more than one table
                table.clear();
                return false;
            }
        }
        for (QStringView end : ends)
            pastTables = pastTables || w.compare(end, Qt::CaseInsensitive) == 0;
        return true;
    });
    return table;
}

} // namespace SqlText
