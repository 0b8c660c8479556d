/*
 * Tests the functions that clear, limit, list and search the clipboard history from plain request
 * values, down to the rows they leave in a real database. Amounts and units arrive as text:
 * parse_amount and unit_span interpret them, and the tests of the clearing functions use ages on
 * both sides of the resulting cut-off. Each database test inserts entries through the fixture,
 * calls one function and then checks its answer as well as the table, since an error must also
 * leave the rows alone. Limits and searches additionally take a settings store built over the
 * fixture's database and settings map.
 */
#include "unit/history/history_fixture.hpp"

#include "services/history/bodies.hpp"

namespace corvanta::history_bodies {
namespace {

using testing::HistoryDatabase;
using testing::status_text;
using namespace std::chrono_literals;

// Malformed text does not fail but counts as 0, so callers cannot tell it from a real "0". Spaces,
// fractions and doubled signs are all malformed. The largest 64-bit value is still read, and one
// more gives 0 rather than being clamped.
TEST(ParseAmount, ReadsOnlySignedDecimalIntegers)
{
    struct Case { std::string_view text; std::int64_t amount; };
    for (auto [text, amount] : std::initializer_list<Case> {
             { "7", 7 }, { "+7", 7 }, { "-1", -1 }, { "", 0 }, { "+", 0 }, { "-", 0 }, { " 7", 0 }, { "7 ", 0 },
             { "1.5", 0 }, { "x", 0 }, { "+-5", 0 }, { "--5", 0 }, { "9223372036854775807", INT64_MAX },
             { "9223372036854775808", 0 },
         })
        EXPECT_EQ(parse_amount(text), amount) << text;
}

TEST(UnitSpan, NamesAreExactAndAYearIs365Days)
{
    // The accepted names mix singular and plural: "hour" and "year", but "days" and "months". A
    // month is 30 days of 86,400 seconds, which makes 2,592,000. Other spellings and capitals give
    // no span.
    EXPECT_EQ(unit_span("hour"), 3600s);
    EXPECT_EQ(unit_span("months"), 2'592'000s);
    EXPECT_EQ(unit_span("year"), 31'536'000s);
    for (auto name : { "Days", "day", "month", "years", "" })
        EXPECT_FALSE(unit_span(name)) << name;
}

class Bodies : public HistoryDatabase { };

TEST_F(Bodies, ClearRecentRemovesNewerEntries)
{
    // The entries are one and three hours old, so a span of two hours falls between them.
    insert(entry("recent", now_ms() - 3'600'000));
    insert(entry("older", now_ms() - 3 * 3'600'000));
    EXPECT_EQ(status_text(clear_recent_clipboard_history(history(), "hour", "2", false, false)), "ok");
    EXPECT_FALSE(row("recent"));
    EXPECT_TRUE(row("older"));
    // An amount of 0 covers no time at all, so nothing counts as recent and the older entry stays.
    EXPECT_EQ(status_text(clear_recent_clipboard_history(history(), "days", "0", false, false)), "ok");
    EXPECT_TRUE(row("older"));
    // An unknown unit is answered with an error and does not fall back to some default span.
    EXPECT_EQ(status_text(clear_recent_clipboard_history(history(), "Hour", "2", false, false)), "error");
}

TEST_F(Bodies, ClearOlderThanHandlesTypesAmountsAndEverything)
{
    // 400 and 360 days lie on either side of the 365 days that make a year.
    insert(entry("day400", now_ms() - 400LL * 86'400'000));
    insert(entry("day360", now_ms() - 360LL * 86'400'000));
    insert(entry("today", now_ms()));
    // "hour" is a valid unit for clearing recent entries but is refused here.
    EXPECT_EQ(status_text(clear_clipboard_history_older_than(history(), "hour", "1", false, false)), "error");
    // This many years, counted in seconds, would overflow 64 bits. The answer is an error, and the
    // count after it shows that nothing was deleted.
    EXPECT_EQ(status_text(clear_clipboard_history_older_than(history(), "year", "9223372036854775807", false, false)), "error");
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 3);
    EXPECT_EQ(status_text(clear_clipboard_history_older_than(history(), "year", "1", false, false)), "ok");
    EXPECT_FALSE(row("day400"));
    EXPECT_TRUE(row("day360"));
    // Pinned now so that the call with its first flag set has an entry to spare. Amount 0 puts no
    // age limit on the rest, which leaves one of the two rows.
    exec("UPDATE clipboard_history SET is_pinned = 1 WHERE history_id = 'today'");
    EXPECT_EQ(status_text(clear_clipboard_history_older_than(history(), "days", "0", true, false)), "ok");
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 1);
}

TEST_F(Bodies, ClearAnswersDatabaseFailures)
{
    insert(entry("old", now_ms() - 100LL * 86'400'000));
    // The trigger aborts each delete, which produces a genuine database failure while the rest of
    // the table keeps working.
    exec("CREATE TRIGGER refuse_delete BEFORE DELETE ON clipboard_history BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    auto answer = status_text(clear_clipboard_history_older_than(history(), "days", "1", false, false));
    // Dropped before the checks, so the trigger is gone whatever they find.
    exec("DROP TRIGGER refuse_delete;");
    EXPECT_TRUE(answer.starts_with("Error clearing old clipboard history: ")) << answer;
    EXPECT_TRUE(row("old"));
}

TEST_F(Bodies, SetHistoryLimitWritesSettingsAndAnnouncesRemovals)
{
    insert_entries("h", 120, 1'700'000'000'000);
    settings::AppSettings store(database(), settings_map());
    std::vector<std::string> events;
    auto emit = [&](const std::string& event, const std::string& payload) { events.push_back(event + " " + payload); };
    // 500 is above the 120 stored entries: the settings are written, but nothing is removed and so
    // nothing is announced.
    ASSERT_TRUE(set_history_limit(history(), store, 500, emit));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(settings_map().at("historyLimit").value_int, 500);
    EXPECT_EQ(settings_map().at("isHistoryLimitEnabled").value_bool, true);
    ASSERT_TRUE(set_history_limit(history(), store, 100, emit));
    // Lowering the limit to 100 removes 20 entries but sends a single event. The payload is a JSON
    // string, hence the quotes inside it.
    EXPECT_EQ(events, std::vector<std::string> { "clipboard://clipboard-monitor/update \"clipboard update\"" });
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 100);
}

TEST_F(Bodies, ListsAndCountsGoThroughTheStore)
{
    insert_entries("h", 120, 1'700'000'000'000);
    settings::AppSettings store(database(), settings_map());
    // Without a limit or offset the list stops at 100 of the 120 entries.
    EXPECT_EQ(get_clipboard_history(history(), store, std::nullopt, std::nullopt).size(), 100u);
    EXPECT_EQ(count_history_items_over_limit(history(), 100, store).value(), 20);
    // Searching returns all 120 matches, whereas finding without further arguments returns one
    // page of 100.
    EXPECT_EQ(search_clipboard_histories_by_value_or_filters(database(), "value", {}, store)->size(), 120u);
    EXPECT_EQ(find_clipboard_histories_by_value_or_filters(database(), "value", {}, {}, {}, store)->size(), 100u);
    EXPECT_EQ(get_history_items_source_apps(database())->size(), 1u);
}

}
}

namespace corvanta::history_bodies {
namespace {

// The search text is capped by characters, not bytes; a longer one is
// refused with a text the page can show, before the database is asked.
TEST_F(Bodies, SearchTextsLongerThanTheLimitAreRefused)
{
    insert_entries("h", 3, 1'700'000'000'000);
    settings::AppSettings store(database(), settings_map());
    const std::string accented = "\xC3\xA9"; // two bytes, one character
    struct Case {
        std::string query;
        bool taken;
    };
    std::string at_limit;
    // Builds a text of exactly the permitted number of characters but twice as many bytes. A cap
    // that counted bytes would refuse it.
    for (std::size_t index = 0; index < max_search_query_characters; ++index)
        at_limit += accented;
    const Case cases[] = {
        { at_limit, true },
        { at_limit + "x", false },
        { std::string(max_search_query_characters, 'v'), true },
        { std::string(20'000'000, 'v'), false },
    };
    for (const auto& test : cases) {
        // Both functions take the same texts, so the cap must hold on both paths.
        auto found = find_clipboard_histories_by_value_or_filters(database(), test.query, {}, {}, {}, store);
        auto searched = search_clipboard_histories_by_value_or_filters(database(), test.query, {}, store);
        // Failures print the size in bytes, not the text, which can be 20 million characters long.
        EXPECT_EQ(found.has_value(), test.taken) << test.query.size();
        EXPECT_EQ(searched.has_value(), test.taken) << test.query.size();
        if (!test.taken) {
            EXPECT_EQ(found.error().message, search_query_too_long_message);
        }
    }
}

}
}
