// Reading columns by position: the accepted stored time-stamp forms, the
// conversions of each kind and the decoding failures.
#include <gtest/gtest.h>

#include "database_fixture.hpp"
#include "schema/history_statements.hpp"

namespace corvanta::db {
namespace {

using models::DateTime;

TEST(StoredTimestamp, AcceptsEveryForm)
{
    // The three results the text forms lead to. A form without seconds or fraction fills the
    // missing parts with 0.
    const DateTime minute{2023, 6, 1, 7, 8, 0, 0};
    const DateTime second{2023, 6, 1, 7, 8, 9, 0};
    const DateTime fraction{2023, 6, 1, 7, 8, 9, 208'581'000};
    struct Case {
        std::string text;
        DateTime expected;
    };
    // A zone suffix is accepted but not applied: the same clock time with +02:00, -05:30 or Z
    // gives the same result. Fractions are scaled to nanoseconds, so .5 becomes 500'000'000. A
    // bare number is a Julian day, which begins at noon: a fraction of .5 is therefore midnight
    // and .75 is 06:00, and 2440587.5 is the start of 1970.
    std::vector<Case> cases = {
        {"2023-06-01 07:08:09.208581", fraction}, {"2023-06-01 07:08:09.208581+02:00", fraction},
        {"2023-06-01 07:08:09", second}, {"2023-06-01 07:08:09-05:30", second}, {"2023-06-01 07:08", minute},
        {"2023-06-01 07:08Z", minute}, {"2023-06-01 07:08+01:00", minute}, {"2023-06-01 07:08:09Z", second},
        {"2023-06-01 07:08:09.208581Z", fraction}, {"2023-06-01T07:08", minute}, {"2023-06-01T07:08Z", minute},
        {"2023-06-01T07:08-01:00", minute}, {"2023-06-01T07:08:09", second}, {"2023-06-01T07:08:09Z", second},
        {"2023-06-01T07:08:09+00:00", second}, {"2023-06-01T07:08:09.208581", fraction},
        {"2023-06-01T07:08:09.208581Z", fraction}, {"2023-06-01T07:08:09.208581+09:00", fraction},
        {"2023-06-01 07:08:09.5", {2023, 6, 1, 7, 8, 9, 500'000'000}},
        {"2023-06-01 07:08:09.123456789", {2023, 6, 1, 7, 8, 9, 123'456'789}},
        {"2460000.5", {2023, 2, 25, 0, 0, 0, 0}}, {"2460000.75", {2023, 2, 25, 6, 0, 0, 0}},
        {"2440587.5", {1970, 1, 1, 0, 0, 0, 0}},
    };
    for (const auto& [text, expected] : cases) {
        auto parsed = parse_stored_timestamp(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, expected) << text;
    }
    // Refused are a date without a time, a month or day that does not exist, hour 24, a fraction
    // without seconds and a leading space. "nan" matters because number parsers commonly accept
    // it, and it must not pass for a Julian day.
    for (std::string bad : {"yesterday", "2023-06-01", "2023-13-01 00:00:00", "2023-02-30 00:00", "2023-06-01 24:00",
             "2023-06-01 07:08.5", " 2023-06-01 07:08", "nan", ""}) {
        auto parsed = parse_stored_timestamp(bad);
        ASSERT_FALSE(parsed) << bad;
        // The message repeats the rejected text unchanged, so the stored value can be found from
        // it.
        EXPECT_EQ(parsed.error(), "Invalid datetime " + bad);
    }
}

class RowMapping : public testing::MigratedDatabase {
protected:
    // Runs literal SQL without bound values and hands its first row to the given builder. A test
    // can thus shape the columns freely, without a table that would have to permit them.
    template<typename Builder>
    auto first(std::string sql, Builder build) { return load_first(connection(), schema::Statement{std::move(sql), {}, false}, build); }
};

TEST_F(RowMapping, ColumnsConvertThroughSqlite)
{
    // A number in a text column reads as its text; flags and 32-bit numbers keep the low 32 bits.
    auto setting = first("SELECT 'n', 42, 4294967296, 4294967297", build_setting_row);
    ASSERT_TRUE(setting) << setting.error().message;
    EXPECT_EQ(setting->value_text, "42");
    // 4294967296 is 2 to the power of 32, so its low 32 bits are all zero and the flag reads false
    // although the number is not 0. One more leaves just the lowest bit, hence 1.
    EXPECT_EQ(setting->value_bool, false);
    EXPECT_EQ(setting->value_int, 1);
    // A flag is true for 2 as well, not just for 1, and the nullable columns around it may be
    // null.
    EXPECT_EQ(first("SELECT 'n', NULL, 2, NULL", build_setting_row)->value_bool, true);
    // Extra columns after the record's last are ignored.
    EXPECT_EQ(first("SELECT 'n', NULL, NULL, 7, 'extra'", build_setting_row)->value_int, 7);
}

TEST_F(RowMapping, DecodingFailuresHaveTheirTexts)
{
    // The name in the first column may not be null. The second case has one column too few and is
    // told apart from a null by its own text.
    EXPECT_EQ(first("SELECT NULL, 'x', 1, 2", build_setting_row).error().message, "Unexpected null for non-null column");
    EXPECT_EQ(first("SELECT 'n', NULL, 1", build_setting_row).error().message, "Unexpected end of row");

    ASSERT_TRUE(db::execute(connection(), schema::insert_clipboard_history_stmt(testing::history_entry("h", 1))));
    // SQLite accepts the text without checking it as a date, so the bad value surfaces on reading,
    // not here.
    ASSERT_TRUE(connection().exec_batch("UPDATE clipboard_history SET created_date = 'yesterday'"));
    auto failed = db::load_first(connection(), schema::select_clipboard_history_by_id_stmt("h"));
    ASSERT_FALSE(failed);
    // The reader puts the column name in front of the message from the time-stamp parser.
    EXPECT_EQ(failed.error().message, "Error deserializing field 'created_date': Invalid datetime yesterday");
    // The cached statement is usable again once the row is readable.
    ASSERT_TRUE(connection().exec_batch("UPDATE clipboard_history SET created_date = '2023-06-01T00:00'"));
    // This runs the same query that has just failed halfway through a row, so the failed read must
    // have left its statement ready to run again.
    EXPECT_EQ(db::load_first(connection(), schema::select_clipboard_history_by_id_stmt("h"))->created_date, (DateTime{2023, 6, 1, 0, 0, 0, 0}));
}

TEST_F(RowMapping, JoinedRowsWithoutALinkRowStopBeforeTheMissingColumns)
{
    // One stored entry is needed so that the queries below return a row at all; its content does
    // not matter.
    ASSERT_TRUE(db::execute(connection(), schema::insert_clipboard_history_stmt(testing::history_entry("h", 1))));
    // 34 history columns and only 6 of the 14 link columns.
    std::string columns = schema::history_columns() + ", NULL, 'x', 'y', 'z', 'u', 'v'";
    // A null metadata id means there is no link row, and the builder stops there. The 8 columns
    // missing at the end are never read and cause no error.
    auto absent = first("SELECT " + columns + " FROM clipboard_history", build_history_with_link_metadata_row);
    ASSERT_TRUE(absent) << absent.error().message;
    EXPECT_FALSE(absent->link_metadata);
    // With an id present the builder goes on through the link columns and runs out after the
    // sixth, which is then a failure.
    std::string present = schema::history_columns() + ", 'm', 'x', 'y', 'z', 'u', 'v'";
    EXPECT_EQ(first("SELECT " + present + " FROM clipboard_history", build_history_with_link_metadata_row).error().message,
        "Unexpected end of row");
    EXPECT_EQ(first("SELECT 'a', NULL", build_history_row).error().message, "Unexpected end of row");
}

}
}
