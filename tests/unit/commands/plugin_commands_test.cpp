/*
 * Checks the plugin calls that the dispatcher answers itself: message and open dialogs, clipboard
 * text, path joining and the opening of addresses. Tests tell a fake what to answer, send JSON
 * arguments through the dispatcher, then compare the reply and, for dialogs and the opener, what
 * the fake was asked to do. The fixture flattens a reply into one string, so outcome and value are
 * compared together.
 */
#include "clipboard/clipboard_service.hpp"
#include "commands/dispatcher.hpp"
#include "platform/fake/fake_clipboard.hpp"
#include "support/fake_services.hpp"

#include <future>
#include <gtest/gtest.h>

using namespace corvanta;
using namespace corvanta::commands;
using Json = nlohmann::json;

namespace {

// The test library makes a new fixture for each test, so prepared answers and recorded requests do
// not carry over from one test to the next.
class PluginCommands : public ::testing::Test {
protected:
    // Returns only after the reply, so the fakes can be looked at straight away. The name must be
    // a registered one, as nothing but a reply ends the wait.
    Reply call(const std::string& name, Json args)
    {
        std::promise<Reply> replied;
        CommandRequest request { name, std::move(args), "main", [&](Reply reply) { replied.set_value(std::move(reply)); } };
        EXPECT_TRUE(dispatcher.dispatch(std::move(request))) << name;
        return replied.get_future().get();
    }

    // Puts the outcome before the value: a successful bool gives `ok true`, a failure gives `error
    // ` and its plain message.
    std::string answer(const std::string& name, Json args)
    {
        auto reply = call(name, std::move(args));
        return (reply.ok ? "ok " : "error ") + reply.value;
    }

    corvanta::testing::FakeServices fakes;
    // Must stay below `fakes`: members are made in order and destroyed in reverse, so the services
    // exist before the dispatcher and outlast it.
    Dispatcher dispatcher { fakes.services };
};

TEST_F(PluginCommands, MessagesAnswerWhetherOkWasChosen)
{
    using Kind = platform::MessageKind;
    struct Case {
        Json args;
        bool user_ok;
        std::string reply;
        Kind kind;
        std::optional<std::string> ok_label, cancel_label;
    };
    // `OkCancelCustom` carries its own labels, so the second row shows Yes and No without any
    // label keys, while plain `OkCancel` gives OK and Cancel. A missing `kind` counts as info.
    const Case cases[] = {
        // The question of the front end: both label keys and the custom pair.
        { { { "message", "Delete it?" }, { "title", "Delete Tab" }, { "kind", "warning" }, { "okButtonLabel", "Delete Tab" },
              { "cancelButtonLabel", "Cancel" }, { "buttons", { { "OkCancelCustom", { "Delete Tab", "Cancel" } } } } },
            true, "ok true", Kind::Warning, "Delete Tab", "Cancel" },
        { { { "message", "Delete it?" }, { "buttons", { { "OkCancelCustom", { "Yes", "No" } } } } }, false, "ok false", Kind::Info, "Yes", "No" },
        { { { "message", "Sure?" }, { "buttons", "OkCancel" } }, true, "ok true", Kind::Info, "OK", "Cancel" },
        // A plain message has one button.
        { { { "message", "All done!" }, { "title", "Success" }, { "kind", "error" } }, true, "ok true", Kind::Error, std::nullopt, std::nullopt },
    };
    for (const auto& c : cases) {
        fakes.dialogs->answer_messages(c.user_ok);
        EXPECT_EQ(answer("plugin:dialog|message", c.args), c.reply) << c.args;
        // The fake gathers requests over the whole loop, so the last one belongs to this round.
        const auto shown = fakes.dialogs->message_requests().back();
        EXPECT_EQ(shown.message, c.args["message"]);
        // A call without a title must reach the dialog with an empty one.
        EXPECT_EQ(shown.title, c.args.value("title", ""));
        EXPECT_EQ(shown.kind, c.kind) << c.args;
        EXPECT_EQ(shown.ok_label, c.ok_label) << c.args;
        EXPECT_EQ(shown.cancel_label, c.cancel_label) << c.args;
    }
}

// The shape of the reply depends on the options and the choice: one path as a JSON string, a list
// when `multiple` is set, and null when the dialog gives back no path.
TEST_F(PluginCommands, OpenDialogsAnswerNullOnePathOrAList)
{
    fakes.dialogs->answer_open_with({ "/home/user/Data" });
    EXPECT_EQ(answer("plugin:dialog|open", { { "options", { { "directory", true }, { "title", "Select Data Folder" } } } }),
        R"(ok "/home/user/Data")");
    auto shown = fakes.dialogs->open_requests().back();
    EXPECT_TRUE(shown.directory);
    EXPECT_FALSE(shown.multiple);
    EXPECT_EQ(shown.title, "Select Data Folder");

    fakes.dialogs->answer_open_with({ "/a/one.zip", "/a/two.zip" });
    // The JSON library reads braces as an object when every item is a pair led by a string, and as
    // an array otherwise. The extra pair of braces around the filter therefore makes a list of one
    // object.
    EXPECT_EQ(answer("plugin:dialog|open", { { "options", { { "multiple", true }, { "defaultPath", "/a" },
        { "filters", { { { "name", "Backup Files" }, { "extensions", { "zip" } } } } } } } }),
        R"(ok ["/a/one.zip","/a/two.zip"])");
    // Has to be fetched again: `shown` is a copy of the earlier request and does not follow the
    // fake.
    shown = fakes.dialogs->open_requests().back();
    EXPECT_FALSE(shown.directory);
    EXPECT_EQ(shown.default_path, std::filesystem::path("/a"));
    ASSERT_EQ(shown.filters.size(), 1u);
    EXPECT_EQ(shown.filters[0].name, "Backup Files");
    EXPECT_EQ(shown.filters[0].extensions, std::vector<std::string> { "zip" });

    fakes.dialogs->answer_open_with({});
    EXPECT_EQ(answer("plugin:dialog|open", Json::object()), "ok null");
}

TEST_F(PluginCommands, BadDialogArgumentsAreRefusedBeforeAnyDialog)
{
    // Refusals name the command by the part after the bar, `message`, not by its full plugin name.
    const std::pair<Json, std::string> cases[] = {
        { { { "title", "x" } }, "invalid args `message` for command `message`: command message missing required key message" },
        { { { "message", "x" }, { "kind", "loud" } },
            "invalid args `kind` for command `message`: unknown variant `loud`, expected one of `info`, `warning`, `error`" },
    };
    for (const auto& [args, rejection] : cases)
        EXPECT_EQ(answer("plugin:dialog|message", args), "error " + rejection);
    // Each row breaks one rule, from the outside in: the options as a whole, a bool, a text, the
    // filter list, a filter without `extensions`, and a number among them. All are reported under
    // the key `options`; the cause alone tells which part is wrong.
    const std::pair<Json, std::string> open_cases[] = {
        { 5, "the options are not an object" },
        { { { "directory", "yes" } }, "`directory` is not true or false" },
        { { { "title", 3 } }, "`title` is not a text" },
        { { { "filters", "zip" } }, "`filters` is not a list" },
        { { { "filters", { { { "name", "Zip" } } } } }, "a filter needs a `name` and a list of `extensions`" },
        { { { "filters", { { { "name", "Zip" }, { "extensions", { 1 } } } } } }, "an extension is not a text" },
    };
    for (const auto& [options, cause] : open_cases)
        EXPECT_EQ(answer("plugin:dialog|open", { { "options", options } }), "error invalid args `options` for command `open`: " + cause);
    // Must stand before the calls below, whose arguments are good: up to here no refused call may
    // have reached a dialog.
    EXPECT_TRUE(fakes.dialogs->message_requests().empty());
    EXPECT_TRUE(fakes.dialogs->open_requests().empty());

    // From here the dialogs themselves fail, and their text comes through without the `invalid
    // args` frame.
    fakes.dialogs->fail_with("the main loop has ended");
    EXPECT_EQ(answer("plugin:dialog|message", { { "message", "x" } }), "error the main loop has ended");
    EXPECT_EQ(answer("plugin:dialog|open", Json::object()), "error the main loop has ended");
}

// The dispatcher is built before the clipboard service is set, yet the second call must find it.
// So the service has to be looked up when the command runs, not when the dispatcher is made.
TEST_F(PluginCommands, ReadTextAnswersTheClipboardsTextOrWhyNot)
{
    EXPECT_EQ(answer("plugin:clipboard-manager|read_text", Json::object()), "error No clipboard is available");
    auto clipboard = std::make_unique<platform::FakeClipboard>();
    // Taken before the move, since the service owns the fake afterwards; the pointer is good only
    // while that service lives.
    auto* fake = clipboard.get();
    fakes.services.clipboard.set(std::make_shared<clipboard::ClipboardService>(std::move(clipboard)));
    fake->copy({ .text = "line one\n\"two\"" });
    EXPECT_EQ(answer("plugin:clipboard-manager|read_text", Json::object()), R"(ok "line one\n\"two\"")");
    // With a picture and no text on the clipboard the reply is an error, not an empty text.
    fake->copy({ .png = platform::Bytes { 1, 2 } });
    auto reply = call("plugin:clipboard-manager|read_text", Json::object());
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(reply.value.starts_with("OSError(1)")) << reply.value;
}

TEST_F(PluginCommands, PathsJoinAndOnlyAllowedAddressesOpen)
{
    EXPECT_EQ(answer("plugin:path|join", { { "paths", { "/home/user", "corvanta-data" } } }), R"(ok "/home/user/corvanta-data")");
    // A bare text is refused rather than taken as a list of one.
    EXPECT_TRUE(answer("plugin:path|join", { { "paths", "/home" } }).starts_with("error invalid args `paths` for command `join`: "));
    EXPECT_EQ(answer("plugin:opener|open_url", { { "url", "https://example.org/a" } }), "ok null");
    EXPECT_EQ(answer("plugin:opener|open_url", { { "url", "file:///etc/passwd" } }), "error Not allowed to open url file:///etc/passwd");
    // The refused `file:` address must not have reached the opener, so the record holds the first
    // address alone.
    EXPECT_EQ(fakes.opener->m_opened_uris, std::vector<std::string> { "https://example.org/a" });
}

}
