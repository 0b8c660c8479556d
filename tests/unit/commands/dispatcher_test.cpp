/*
 * Drives the dispatcher over faked services: which commands its table holds, how names are
 * matched, how bad arguments are worded, and what a reply carries. Where a test runs a command by
 * name, one blocking helper turns the reply callback into a return value, so sync and async
 * commands are tested alike. Dispatching tells only whether the name was known; whether the
 * command succeeded is in the reply. The last test goes around the dispatcher and gives a made-up
 * entry straight to the guard that runs commands.
 */
#include "commands/dispatcher.hpp"
#include "services/settings/app_settings.hpp"
#include "support/fake_services.hpp"
#include "support/temp_dir.hpp"

#include <future>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace corvanta;
using namespace corvanta::commands;

namespace {

// `reply` means something only when `dispatched` is true; for a refused name it is left
// default-made.
struct Call {
    bool dispatched;
    Reply reply;
};

// Blocks until the command has replied. The future serves both forms: the callback may run before
// dispatch returns or later on another thread.
Call call(Dispatcher& dispatcher, const std::string& name, std::optional<nlohmann::json> args)
{
    std::promise<Reply> replied;
    // The callback holds the promise by reference, so this frame must stay alive until the reply
    // has come; the wait on the future sees to that. A promise takes one value, so a second reply
    // would throw.
    CommandRequest request { name, std::move(args), "main", [&](Reply reply) { replied.set_value(std::move(reply)); } };
    bool dispatched = dispatcher.dispatch(std::move(request));
    // For a refused name no reply is awaited: if none came, the wait would never end.
    if (!dispatched)
        return { false, {} };
    return { true, replied.get_future().get() };
}

}

TEST(Dispatcher, EveryCommandIsRegisteredOnceWithItsForm)
{
    corvanta::testing::FakeServices fakes;
    Dispatcher dispatcher(fakes.services);
    std::set<std::string_view> names, plugin_names;
    int sync = 0;
    for (const auto& entry : dispatcher.entries()) {
        // The shell plugin calls that need no window run here too, beside the
        // program's own; the window's calls are the shell's family.
        if (entry.name.starts_with("plugin:")) {
            EXPECT_TRUE(plugin_names.insert(entry.name).second) << entry.name;
            // Leaves before the length bounds and the sync count, so the totals below cover the
            // program's own commands only.
            continue;
        }
        // Insert reports false for a name already held, so a command registered twice fails here
        // and is named.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        EXPECT_GE(entry.name.size(), 8u);
        EXPECT_LE(entry.name.size(), 46u);
        sync += entry.form == Form::Sync;
    }
    // Exact totals: adding or removing a command means changing them. With 84 of 136 being sync,
    // 52 take the other path.
    EXPECT_EQ(names.size(), 136u);
    EXPECT_EQ(plugin_names, (std::set<std::string_view> { "plugin:updater|check", "plugin:updater|download_and_install",
                                "plugin:resources|close", "plugin:path|join", "plugin:opener|open_url", "plugin:dialog|message",
                                "plugin:dialog|open", "plugin:clipboard-manager|read_text" }));
    // verify_os_password, the history deletions and the compact clips listing
    // run as background tasks so their waits cannot freeze the windows;
    // everything else keeps its form.
    EXPECT_EQ(sync, 84);
    for (auto name : { "verify_os_password", "delete_clipboard_history_by_ids", "clear_recent_clipboard_history", "clear_clipboard_history_older_than",
                       "get_active_collection_clip_rows" })
        EXPECT_EQ(dispatcher.find(name)->form, Form::Async) << name;
    EXPECT_EQ(dispatcher.find("get_clipboard_history")->form, Form::Async);
    EXPECT_EQ(dispatcher.find("quit_app")->form, Form::Sync);
}

// Each bad name strays from `quit_app` in one way: the case of a letter, a trailing blank, a
// cut-off end, one character too many, or nothing at all. So the lookup may not fold case, trim,
// or match by prefix.
TEST(Dispatcher, NamesMatchExactly)
{
    corvanta::testing::FakeServices fakes;
    Dispatcher dispatcher(fakes.services);
    for (std::string name : { "Quit_app", "quit_app ", "quit", "quit_app1", "" })
        EXPECT_FALSE(call(dispatcher, name, nlohmann::json::object()).dispatched) << name;
    EXPECT_EQ(command_not_found("Quit_app"), "Command Quit_app not found");
}

TEST(Dispatcher, ArgumentErrorsNameTheKeyAndCommand)
{
    corvanta::testing::FakeServices bare; // no settings store yet
    Dispatcher bare_dispatcher(bare.services);
    corvanta::testing::FakeServices fakes;
    // Unlike `bare`, this set has a settings store, though built from an empty map, so no row
    // below can be turned away for lack of one.
    fakes.services.settings.set(std::make_shared<settings::AppSettings>(*fakes.database, settings::SettingsMap {}));
    Dispatcher dispatcher(fakes.services);
    struct Case {
        const char* command;
        const char* args; // nullptr: the call carried raw bytes
        const char* rejection;
    };
    // The large numbers lie one past the edge: 2147483648 is the i32 maximum plus 1,
    // 9223372036854775808 the i64 maximum plus 1. An array payload counts as having no keys, while
    // raw bytes get a wording of their own. In the last two rows the arguments are accepted and
    // the command itself fails, so its text comes without the `invalid args` frame.
    const Case cases[] = {
        { "copy_paste", R"({"delay": 1})",
            "invalid args `text` for command `copy_paste`: command copy_paste missing required key text" },
        { "copy_paste", R"({"text": "x", "delay": 2147483648})",
            "invalid args `delay` for command `copy_paste`: invalid value: integer `2147483648`, expected i32" },
        { "get_clipboard_history", R"({"limit": "50"})",
            "invalid args `limit` for command `get_clipboard_history`: invalid type: string \"50\", expected i64" },
        { "get_clipboard_history", R"({"limit": 50.5})",
            "invalid args `limit` for command `get_clipboard_history`: invalid type: floating point `50.5`, expected i64" },
        { "get_recent_clipboard_histories", R"({"limit": 9223372036854775808})",
            "invalid args `limit` for command `get_recent_clipboard_histories`: invalid value: integer `9223372036854775808`, expected i64" },
        { "update_pinned_clipboard_history_by_ids", R"({"historyIds": ["a", 1], "isPinned": true})",
            "invalid args `historyIds` for command `update_pinned_clipboard_history_by_ids`: invalid type: integer `1`, expected a string" },
        { "check_path", R"(["/tmp"])", "invalid args `path` for command `check_path`: command check_path missing required key path" },
        { "check_path", nullptr,
            "invalid args `path` for command `check_path`: command check_path expected a value for key path but the IPC call used a bytes payload" },
        { "check_path", R"({"path": "/definitely/missing"})", "Path does not exist" },
        { "download_and_execute", R"({})", "Updates are not configured in this build" },
    };
    for (const auto& c : cases) {
        std::optional<nlohmann::json> args;
        if (c.args)
            args = nlohmann::json::parse(c.args);
        auto result = call(dispatcher, c.command, args);
        // A known command with bad arguments still counts as dispatched; the refusal arrives as a
        // reply that is not ok.
        ASSERT_TRUE(result.dispatched) << c.command;
        EXPECT_FALSE(result.reply.ok) << c.command;
        EXPECT_EQ(result.reply.value, c.rejection) << c.command << " " << (c.args ? c.args : "bytes");
    }
    // A service loaded during set-up is read in its place in the parameter
    // list: before the arguments here, so a missing store wins over a missing key.
    auto missing = call(bare_dispatcher, "get_bool_setting", nlohmann::json::object());
    EXPECT_EQ(missing.reply.value, "state not managed for field `appSettings` on command `get_bool_setting`: it is not loaded yet");
}

// The value of a successful reply is JSON text: the string `Folder` arrives with its quotes, a
// bool as `true`. A rejection, by contrast, is plain text.
TEST(Dispatcher, ResolvesWithJsonAndIgnoresUnknownKeys)
{
    corvanta::testing::FakeServices fakes;
    Dispatcher dispatcher(fakes.services);
    corvanta::testing::TempDir dir;
    auto result = call(dispatcher, "check_path", nlohmann::json { { "path", dir.path().string() }, { "appHandle", 1 }, { "extra", true } });
    ASSERT_TRUE(result.dispatched);
    EXPECT_TRUE(result.reply.ok);
    EXPECT_EQ(result.reply.value, "\"Folder\"");
    auto osx = call(dispatcher, "check_osx_accessibility_preferences", nlohmann::json::array());
    EXPECT_EQ(osx.reply.value, "true");
}

// An exception must become exactly one rejection that holds its message. The counter is needed
// because a second reply would overwrite `got` unnoticed.
TEST(Dispatcher, AThrowingCommandRejectsAndTheProcessLives)
{
    CommandEntry entry { "throwing_command", Form::Sync, [](const CommandRequest&) -> Reply { throw std::runtime_error("boom"); } };
    Reply got;
    int replies = 0;
    CommandRequest request { "throwing_command", nlohmann::json::object(), "main", [&](Reply reply) { got = reply; ++replies; } };
    run_guarded(entry, request);
    EXPECT_EQ(replies, 1);
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.value, "boom");
}
