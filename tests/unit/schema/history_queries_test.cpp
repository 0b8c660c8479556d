// The run-time assembled history queries: which condition each argument adds,
// their order and grouping, and the bound values.
#include <gtest/gtest.h>

#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"
#include "statement_expectations.hpp"

namespace corvanta::schema {
namespace {


// Here rowid is written without backticks, unlike in the fixed page statement. The comparison is
// on exact text, so the two spellings are not interchangeable.
constexpr std::string_view newest_first = " ORDER BY `clipboard_history`.`updated_date` DESC, `clipboard_history`.rowid DESC LIMIT ?";

// Returns the text between the first WHERE and the first ORDER BY, or an empty string without a
// WHERE. The 7 is the length of " WHERE " with its spaces: "... WHERE (a = ?) ORDER BY b" gives
// "(a = ?)". A WHERE in a subquery comes later and stays part of the result.
std::string where_of(const Statement& statement)
{
    auto start = statement.sql.find(" WHERE ");
    auto end = statement.sql.find(" ORDER BY ");
    if (start == std::string::npos)
        return {};
    return statement.sql.substr(start + 7, end == std::string::npos ? std::string::npos : end - start - 7);
}

std::string flag(std::string_view column) { return "(`clipboard_history`.`" + std::string(column) + "` = ?)"; }

// Audio is not a column of its own but a link whose value ends in .mp3, so it takes two binds
// where the other kinds take one.
const std::string audio = "((`clipboard_history`.`is_link` = ?) AND (`clipboard_history`.`value` LIKE ?))";
// The IS NULL branch is needed because comparing NULL with != gives NULL, not true; rows whose
// flag was never set would otherwise be left out.
const std::string keep_pinned = "((`clipboard_history`.`is_pinned` != ?) OR (`clipboard_history`.`is_pinned` IS NULL))";
const std::string keep_starred = "((`clipboard_history`.`is_favorite` != ?) OR (`clipboard_history`.`is_favorite` IS NULL))";

TEST(HistorySearch, FiltersCombineInTheirFixedOrder)
{
    struct Case {
        HistorySearch search;
        std::string where;
        std::string binds;
    };
    // Conditions come out in a fixed order whatever the order of the arguments: "pinned",
    // "starred" gives the favorite flag first. Text and image are alternatives joined by OR, as
    // are audio and code, but text with audio or link narrows the result with AND. An OR group is
    // bracketed before the search text is added, and the unknown name "bogus" adds nothing.
    std::vector<Case> cases = {
        {{"", {}, {}, {}, 100}, "", "100"},
        {{"", {"secret"}, {}, {}, 100}, flag("is_masked"), "1, 100"},
        {{"", {"pinned", "starred"}, {}, {}, 100}, "(" + flag("is_favorite") + " AND " + flag("is_pinned") + ")", "1, 1, 100"},
        {{"abc", {"image", "text"}, {}, {}, 100},
            "((" + flag("is_text") + " OR " + flag("is_image") + ") AND (`clipboard_history`.`value` LIKE ?))",
            "1, 1, '%abc%', 100"},
        {{"", {"text", "audio"}, {}, {}, 300}, "(" + flag("is_text") + " AND " + audio + ")", "1, 1, '%.mp3', 300"},
        {{"", {"audio", "code"}, {}, {}, 100}, "(" + audio + " OR " + flag("is_code") + ")", "1, '%.mp3', 1, 100"},
        {{"", {"text", "link", "starred", "bogus"}, {}, {}, 100},
            "((" + flag("is_favorite") + " AND " + flag("is_text") + ") AND " + flag("is_link") + ")", "1, 1, 1, 100"},
        {{"50%_", {}, {"rust", "css"}, {"Editor"}, 100},
            "(((`clipboard_history`.`value` LIKE ?) AND (`clipboard_history`.`detected_language` IN (?, ?))) "
            "AND (`clipboard_history`.`copied_from_app` IN (?)))",
            "'%50%_%', 'rust', 'css', 'Editor', 100"},
        // Narrowed through the trigram index: the query is one phrase, its quotes doubled.
        {{"say \"hi\"", {}, {}, {}, 100, true},
            "((`clipboard_history`.rowid IN (SELECT rowid FROM clipboard_history_text WHERE clipboard_history_text MATCH ?)) "
            "AND (`clipboard_history`.`value` LIKE ?))",
            "'\"say \"\"hi\"\"\"', '%say \"hi\"%', 100"},
    };
    for (const auto& test : cases) {
        auto statement = select_history_with_link_metadata_boxed_stmt(test.search);
        EXPECT_EQ(where_of(statement), test.where);
        EXPECT_TRUE(statement.sql.ends_with(newest_first)) << statement.sql;
        EXPECT_TRUE(statement.sql.starts_with("SELECT " + history_with_link_metadata_columns() + " FROM " + history_link_metadata_join()));
        EXPECT_EQ(testing::describe_all(statement.binds), test.binds) << test.where;
    }
    // A language list makes the number of placeholders vary, so that statement is not cacheable,
    // while search text and kind filters leave it so.
    EXPECT_FALSE(select_history_with_link_metadata_boxed_stmt({"", {}, {"rust"}, {}, 100}).cacheable);
    EXPECT_TRUE(select_history_with_link_metadata_boxed_stmt({"x", {"text"}, {}, {}, 100}).cacheable);
}

TEST(HistoryLimit, SkipsTheNewestRowsThatAreNotKept)
{
    // SQLite accepts OFFSET only after a LIMIT, and a limit of -1 means no limit. Binding -1, 500
    // therefore skips the 500 newest rows and returns all the older ones.
    const std::string order = " ORDER BY `clipboard_history`.`updated_date` DESC, `clipboard_history`.`updated_at` DESC LIMIT ? OFFSET ?";
    auto none = select_history_over_limit_stmt(500, {});
    EXPECT_EQ(none.sql, "SELECT " + history_trim_columns() + " FROM `clipboard_history`" + order);
    EXPECT_EQ(testing::describe_all(none.binds), "-1, 500");
    // Kept rows are filtered out before the offset applies, so pinned and starred entries do not
    // use up any of the 200 places.
    auto both_kept = select_history_over_limit_stmt(200, {true, true});
    EXPECT_EQ(both_kept.sql,
        "SELECT " + history_trim_columns() + " FROM `clipboard_history` WHERE (" + keep_pinned + " AND " + keep_starred + ")" + order);
    EXPECT_EQ(testing::describe_all(both_kept.binds), "1, 1, -1, 200");
}

TEST(HistoryClear, DateConditionComesFirstThenTheKeepFlags)
{
    // Older and newer both compare strictly, so an entry stamped exactly 1700 matches neither.
    auto older = select_history_by_date_stmt(history_older_than(1700), {true, true});
    EXPECT_EQ(older.sql, "SELECT " + history_trim_columns() + " FROM `clipboard_history` WHERE (((`clipboard_history`.`updated_at` < ?) AND "
            + keep_pinned + ") AND " + keep_starred + ")");
    EXPECT_EQ(testing::describe_all(older.binds), "1700, 1, 1");
    auto recent = select_history_by_date_stmt(history_newer_than(1700), {});
    EXPECT_EQ(where_of(recent), "(`clipboard_history`.`updated_at` > ?)");
    // A single condition gets no outer brackets. This query reads the full history columns, where
    // the trimming queries read the shorter list.
    auto clear = select_history_to_clear_stmt({false, true});
    EXPECT_EQ(clear.sql, "SELECT " + history_columns() + " FROM `clipboard_history` WHERE " + keep_starred);
}

}
}
