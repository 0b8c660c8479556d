/*
 * Calls the history commands by name with JSON arguments and checks the reply's ok flag and exact
 * JSON text, so argument checks and output format are tested together with real database work.
 * SetUp fills m_table with commands bound to fake services that share the fixture's database and
 * its current History. Tests go through call, or through call_in when they need a table built on
 * other services. Each test starts from the same 120 entries.
 */
#include "unit/history/history_fixture.hpp"

#include "commands/dispatcher.hpp"
#include "unit/commands/command_table.hpp"
#include "services/history/save_to_file.hpp"
#include "support/fake_services.hpp"

#include <nlohmann/json.hpp>

namespace corvanta::commands {
namespace {

using nlohmann::json;

class HistoryCommands : public testing::HistoryDatabase {
protected:
    void SetUp() override
    {
        HistoryDatabase::SetUp();
        m_fakes.services.settings.set(std::make_shared<settings::AppSettings>(database(), settings::SettingsMap {}));
        // The base SetUp has to run first: it empties the tables and creates the History handed
        // over here.
        m_fakes.services.history = shared_history();
        add_history_commands(m_table, m_fakes.services);
        // Gives h0 to h119, one millisecond apart, so h119 is the newest and heads the lists.
        insert_entries("h", 120, 1'700'000'000'000);
    }

    Reply call(std::string_view name, json args) { return call_in(m_table, name, std::move(args)); }

    static Reply call_in(const std::vector<CommandEntry>& table, std::string_view name, json args)
    {
        return call_in_table(table, name, std::move(args));
    }

    std::vector<CommandEntry> m_table;
    corvanta::testing::FakeServices m_fakes { shared_database() };
};

TEST_F(HistoryCommands, ListsReadOptionalArgumentsStrictly)
{
    auto listed = call("get_clipboard_history", json::object());
    ASSERT_TRUE(listed.ok) << listed.value;
    auto rows = json::parse(listed.value);
    // With no limit given, 100 of the 120 entries come back. The next check pins the order of the
    // keys and that empty fields are written as null, not left out.
    EXPECT_EQ(rows.size(), 100u);
    EXPECT_TRUE(listed.value.starts_with("[{\"historyId\":\"h119\",\"historyOptions\":null,\"copiedFromApp\":null,"));
    // A null counts as an argument not given, but a number sent as a string is refused, not
    // converted.
    EXPECT_TRUE(call("get_clipboard_history", json { { "limit", nullptr }, { "offset", nullptr } }).ok);
    EXPECT_FALSE(call("get_clipboard_history", json { { "limit", "5" } }).ok);
    corvanta::testing::FakeServices bare; // no settings store loaded
    std::vector<CommandEntry> bare_table;
    add_history_commands(bare_table, bare.services);
    auto missing = call_in(bare_table, "get_clipboard_history", json::object());
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.value.find("appSettings"), std::string::npos);
}

TEST_F(HistoryCommands, ArgumentKindsAreChecked)
{
    // 2147483648 is one more than a signed 32-bit integer can hold. This command refuses it, while
    // the next two accept it.
    EXPECT_FALSE(call("set_history_limit", json { { "limit", 2147483648LL } }).ok);
    EXPECT_TRUE(call("get_recent_clipboard_histories", json { { "limit", 2147483648LL } }).ok);
    EXPECT_TRUE(call("count_history_items_over_limit", json { { "limit", 2147483648LL } }).ok);
    // The duration has to be a string: the number 2 fails and "2" passes.
    EXPECT_FALSE(call("clear_recent_clipboard_history", json { { "durationType", "hour" }, { "duration", 2 } }).ok);
    EXPECT_EQ(call("clear_recent_clipboard_history", json { { "durationType", "hour" }, { "duration", "2" } }).value, "\"ok\"");
    // A date without a time is refused; a fraction of a second, as in the next call, is accepted.
    EXPECT_FALSE(call("get_clipboard_histories_within_date_range", json { { "startDate", "2024-01-01" }, { "endDate", "2024-01-02T00:00:00" } }).ok);
    EXPECT_EQ(call("get_clipboard_histories_within_date_range", json { { "startDate", "2023-01-01T00:00:00.5" }, { "endDate", "2030-01-02T00:00:00" } })
                  .value.substr(0, 2), "[{");
    // An empty id list is valid, but leaving out isPinned is an error.
    EXPECT_TRUE(call("update_pinned_clipboard_history_by_ids", json { { "historyIds", json::array() }, { "isPinned", true } }).ok);
    EXPECT_FALSE(call("update_pinned_clipboard_history_by_ids", json { { "historyIds", json::array() } }).ok);
    EXPECT_EQ(call("move_pinned_item_up_down", json { { "historyId", "h1" } }).value, "\"ok\"");
}

TEST_F(HistoryCommands, LookupsCountsAndInserts)
{
    EXPECT_EQ(call("get_clipboard_history_by_id", json { { "historyId", "nope" } }).value, "null");
    // The service reports an unknown id as an error; the command turns that into a JSON null.
    EXPECT_EQ(call("find_clipboard_history_by_id", json { { "historyId", "nope" } }).value, "null");
    EXPECT_EQ(call("count_clipboard_histories", json::object()).value, "120");
    auto history = json::parse(call("find_clipboard_history_by_id", json { { "historyId", "h5" } }).value);
    history["historyId"] = "fresh";
    EXPECT_EQ(call("insert_clipboard_history", json { { "newHistory", history } }).value, "\"ok\"");
    // createdAt is required, and the refused insert must leave no row behind, which row checks in
    // the database itself.
    history.erase("createdAt");
    history["historyId"] = "broken";
    EXPECT_FALSE(call("insert_clipboard_history", json { { "newHistory", history } }).ok);
    EXPECT_FALSE(row("broken"));
    // Sends h5 back unchanged, so its id is already taken and the insert fails.
    auto again = call("insert_clipboard_history", json { { "newHistory", json::parse(call("find_clipboard_history_by_id", json { { "historyId", "h5" } }).value) } });
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.value.starts_with("Error inserting clipboard history: ")) << again.value;
}

TEST_F(HistoryCommands, SetLimitAnnouncesAndSourceAppsList)
{
    EXPECT_EQ(call("set_history_limit", json { { "limit", 100 } }).value, "null");
    EXPECT_EQ(m_fakes.events.events(), std::vector<std::string> { "clipboard://clipboard-monitor/update \"clipboard update\"" });
    // No entry has a source app, and that shared absence is listed once as null, so the list is
    // not empty.
    EXPECT_EQ(call("get_history_items_source_apps", json::object()).value, "[null]");
    // Nothing here narrows the search, codeFilters included, so the default limit cuts 120 matches
    // to 100.
    EXPECT_EQ(json::parse(call("search_clipboard_histories_by_value_or_filters",
                  json { { "query", "" }, { "filters", json::array() }, { "codeFilters", json::array({ "x" }) } }).value).size(), 100u);
    EXPECT_EQ(call("save_to_file_history_item", json { { "historyId", "h119" } }).value, "\"cancel\"");
}

}
}
