// Reading SQL text: placeholders, first keyword, the table of a select.
#include "sql/SqlText.h"

#include <gtest/gtest.h>

// Each ? outside quoted strings, quoted identifiers and both comment styles becomes $n, numbered
// from 1, and the count is written through the pointer. Quote rules traced: '' stays inside the
// literal, E'\'' escapes the quote with a backslash, and in the last case '\' is an ordinary
// literal that closes at its second quote.
TEST(ConnectionSqlText, NumbersPlaceholdersOutsideLiteralsAndComments)
{
    struct Case {
        const char16_t *sql;
        const char16_t *expected;
        int count;
    };
    const Case cases[] = {
        {u"SELECT * FROM Modelle WHERE ID = ? AND Wert = ?", u"SELECT * FROM Modelle WHERE ID = $1 AND Wert = $2", 2},
        {u"SELECT '?', \"a?b\" FROM t WHERE x = ?", u"SELECT '?', \"a?b\" FROM t WHERE x = $1", 1},
        {u"SELECT 'it''s ?' WHERE a = ? -- what?\nAND b = ?", u"SELECT 'it''s ?' WHERE a = $1 -- what?\nAND b = $2", 2},
        {u"SELECT /* ? */ ? ", u"SELECT /* ? */ $1 ", 1},
        {u"SELECT E'\\'?' , ?", u"SELECT E'\\'?' , $1", 1},
        {u"lower(x) LIKE lower(?) ESCAPE '\\'", u"lower(x) LIKE lower($1) ESCAPE '\\'", 1},
    };
    for (const Case &c : cases) {
        // Starts at -1 so that a call which never writes the count fails the check.
        int count = -1;
        EXPECT_EQ(SqlText::numberPlaceholders(QString::fromUtf16(c.sql), &count), QString::fromUtf16(c.expected));
        EXPECT_EQ(count, c.count) << QString::fromUtf16(c.sql).toStdString();
    }
}

TEST(ConnectionSqlText, FirstKeywordAndSingleTable)
{
    // Leading whitespace and both comment styles are skipped, and the keyword comes back
    // upper-cased.
    EXPECT_EQ(SqlText::firstKeyword(u"  -- note\n select 1"), QStringLiteral("SELECT"));
    EXPECT_EQ(SqlText::firstKeyword(u"/* x */Vacuum"), QStringLiteral("VACUUM"));

    // A name is returned only when the top-level FROM reads exactly one table. A comma list, a
    // JOIN or a UNION gives an empty string, as does a select without FROM. A subquery in the
    // column list does not count.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"SELECT * FROM Modelle WHERE ID = ?", u"Modelle"},
        {u"select ID, Wert from Vorgabewerte order by Wert, ID", u"Vorgabewerte"},
        {u"SELECT * FROM Modelle m, Historie h WHERE m.ID = h.ModellID", u""},
        {u"SELECT * FROM Modelle JOIN Historie ON 1 = 1", u""},
        {u"SELECT (SELECT max(ID) FROM Historie) FROM Modelle", u"Modelle"},
        {u"SELECT ID FROM a UNION SELECT ID FROM b", u""},
        {u"SELECT 1", u""},
    };
    for (const auto &[sql, table] : cases)
        EXPECT_EQ(SqlText::singleTable(QString::fromUtf16(sql)), QString::fromUtf16(table));
}
