// The common text form: quoting, conditions and their parentheses, IN lists,
// limits, and the stored time-stamp text.
#include <gtest/gtest.h>

#include "schema/select.hpp"
#include "statement_expectations.hpp"

namespace corvanta::schema {
namespace {

Column col(std::string_view name) { return {"t", name}; }

TEST(Render, QuotesIdentifiersDoublingBackticks)
{
    EXPECT_EQ(quote_identifier("name"), "`name`");
    EXPECT_EQ(quote_identifier("we`ird"), "`we``ird`");
    EXPECT_EQ(qualified({"settings", "name"}), "`settings`.`name`");
}

TEST(Render, ConditionsCarryTheirOwnParentheses)
{
    std::vector<std::string> three = {"a", "b", "c"};
    std::vector<std::string> none;
    struct Case {
        Condition condition;
        std::string sql;
        std::string binds;
        bool cacheable;
    };
    // A filled IN list has one placeholder per value, so its text changes with the length, and
    // these are the cases marked not cacheable. An empty list turns into a constant without binds:
    // (1=0) matches no row and (1=1) matches every row.
    std::vector<Case> cases = {
        {equals(col("x"), value_of(true)), "(`t`.`x` = ?)", "1", true},
        {compare(col("x"), "LIKE", value_of("%a%")), "(`t`.`x` LIKE ?)", "'%a%'", true},
        {is_null(col("x")), "(`t`.`x` IS NULL)", "", true},
        {between(col("x"), value_of("a"), value_of("b")), "(`t`.`x` BETWEEN ? AND ?)", "'a', 'b'", true},
        {in_list(col("x"), three), "(`t`.`x` IN (?, ?, ?))", "'a', 'b', 'c'", false},
        {in_list(col("x"), none), "(1=0)", "", true},
        {not_in_list(col("x"), none), "(1=1)", "", true},
        {not_in_list(col("x"), three), "(`t`.`x` NOT IN (?, ?, ?))", "'a', 'b', 'c'", false},
        {both(equals(col("a"), value_of(std::int32_t{1})), equals(col("b"), value_of(std::int32_t{2}))),
            "((`t`.`a` = ?) AND (`t`.`b` = ?))", "1, 2", true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.condition.sql, test.sql);
        EXPECT_EQ(testing::describe_all(test.condition.binds), test.binds) << test.sql;
        EXPECT_EQ(test.condition.cacheable, test.cacheable) << test.sql;
    }
}

TEST(Render, PredicateGroupsEverythingBeforeEachNewCondition)
{
    Predicate predicate;
    EXPECT_TRUE(predicate.empty());
    // The first condition is stored without a connective, so add_or on an empty predicate yields
    // just that condition.
    predicate.add_or(equals(col("x"), value_of(std::int64_t{1})));
    EXPECT_EQ(predicate.condition()->sql, "(`t`.`x` = ?)");
    predicate.add_and(equals(col("y"), value_of(std::int64_t{2})));
    predicate.add_or(equals(col("z"), value_of(std::int64_t{3})));
    // Grouping follows the order of the calls: x, then AND y, then OR z gives ((x AND y) OR z),
    // with the binds 1, 2, 3 in the same order.
    EXPECT_EQ(predicate.condition()->sql, "(((`t`.`x` = ?) AND (`t`.`y` = ?)) OR (`t`.`z` = ?))");
    EXPECT_EQ(testing::describe_all(predicate.condition()->binds), "1, 2, 3");
}

TEST(Render, LimitAndOffsetAreAlwaysBound)
{
    Select select;
    select.columns = "COUNT(*)";
    select.source = "`t`";
    // SQLite has no OFFSET without LIMIT, so an offset alone is sent with a limit of -1, which
    // means no limit.
    select.offset = 500;
    auto statement = render_select(select);
    EXPECT_EQ(statement.sql, "SELECT COUNT(*) FROM `t` LIMIT ? OFFSET ?");
    EXPECT_EQ(testing::describe_all(statement.binds), "-1, 500");
    // A limit on its own adds no OFFSET clause.
    select.offset.reset();
    select.limit = 7;
    EXPECT_EQ(render_select(select).sql, "SELECT COUNT(*) FROM `t` LIMIT ?");
}

TEST(Render, InsertListsOnlyPresentColumnsAndUpdateRefusesAnEmptySetList)
{
    // An explicit null is a present value: c keeps its column and a placeholder bound to NULL.
    auto insert = render_insert("REPLACE", "t", {{"a", value_of("x")}, {"c", null_value()}});
    EXPECT_EQ(insert.sql, "REPLACE INTO `t` (`a`, `c`) VALUES (?, ?)");
    EXPECT_EQ(render_insert("INSERT", "t", {}).sql, "INSERT INTO `t` DEFAULT VALUES");

    // An UPDATE with nothing after SET is not valid SQL, so the empty list comes back as an error.
    auto refused = render_update("t", {}, equals(col("id"), value_of("1")));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "There are no changes to save. This query cannot be built");
    auto update = render_update("t", {{"a", value_of(std::int32_t{3})}}, equals(col("id"), value_of("1")));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->sql, "UPDATE `t` SET `a` = ? WHERE (`t`.`id` = ?)");
    EXPECT_FALSE(update->cacheable);
}

TEST(Render, TimestampTextUsesTheFewestExactFractionDigits)
{
    struct Case {
        std::uint32_t nanosecond;
        std::string text;
    };
    // Fractions grow in groups of three digits and stop at the first group that loses nothing:
    // 120'000'000 gives .120 and not .12, 120'001'000 needs six digits, and 123'456'789 needs
    // nine. Zero leaves out the point as well.
    for (const auto& [nanosecond, text] : std::vector<Case>{{0, "2023-06-01 00:00:00"},
             {120'000'000, "2023-06-01 00:00:00.120"},
             {120'001'000, "2023-06-01 00:00:00.120001"},
             {208'581'000, "2023-06-01 00:00:00.208581"},
             {1'000, "2023-06-01 00:00:00.000001"},
             {123'456'789, "2023-06-01 00:00:00.123456789"}}) {
        Timestamp when{2023, 6, 1, 0, 0, 0, nanosecond};
        EXPECT_EQ(format_timestamp(when), text);
    }
}

}
}
