/*
 * Exercises the checks between a web view and the native commands: which addresses may be opened,
 * which bridge messages are admitted, and how messages are read and replies written. Admission
 * takes a permission table, a sender and a message, and gives a status whose error text is
 * compared word for word. Parsing is tested apart from admission, so the admission cases build
 * their messages directly instead of from JSON.
 */
#include "context/bridge_rules.hpp"
#include "context/permissions.hpp"

#include <gtest/gtest.h>

namespace corvanta::context {
namespace {

// The grants themselves come with the command rows (tested with them).
TEST(Permissions, OpenerScope)
{
    const CommandPermissionTable table = scoped_permission_table();
    for (const char* url : {"mailto:a@b.c", "tel:123", "http://x.org", "https://x.org/a?b"})
        EXPECT_TRUE(check_open_url(table, url)) << url;
    Status refused = check_open_url(table, "file:///etc/passwd");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "Not allowed to open url file:///etc/passwd");
}

TEST(BridgeRules, RefusesUntrustedMessages)
{
    CommandPermissionTable table = scoped_permission_table();
    // Two grants for one command: the first covers the labels history and main, the second
    // quickpaste. The sender main passes by the first, while drop-path matches neither.
    table.allowed["plugin:event|listen"] = {CommandGrant{{"history", "main"}, {}}, CommandGrant{{"quickpaste"}, {}}};
    const BridgeSender main{"main", "token-1", true};
    struct Case { std::string name; BridgeSender sender; BridgeMessage message; bool admitted; };
    // In the case of the view without token both tokens are empty and so equal, yet the message is
    // refused: equality alone must not admit.
    const Case cases[] = {
        {"own command from the top frame", main, {"token-1", true, "echo"}, true},
        {"subframe", main, {"token-1", false, "echo"}, false},
        {"no token", main, {"", true, "echo"}, false},
        {"stale token", main, {"token-0", true, "echo"}, false},
        {"foreign scheme", {"main", "token-1", false}, {"token-1", true, "echo"}, false},
        {"view without token", {"main", "", true}, {"", true, "echo"}, false},
        {"plugin granted", main, {"token-1", true, "plugin:event|listen"}, true},
        {"plugin not granted to label", {"drop-path", "t", true}, {"t", true, "plugin:event|listen"}, false},
    };
    for (const auto& c : cases) {
        Status status = admit_bridge_message(table, c.sender, c.message);
        EXPECT_EQ(status.has_value(), c.admitted) << c.name;
        if (!status) {
            // Every refusal carries the same text, which names the command but not the check that
            // failed.
            EXPECT_EQ(status.error().message, not_allowed_text(c.message.command)) << c.name;
        }
    }
}

TEST(BridgeRules, ParsesMessagesAndBuildsEnvelopes)
{
    auto message = parse_bridge_message(R"({"token":"t","top":true,"cmd":"echo","args":{"b":1}})");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->command, "echo");
    EXPECT_EQ(message->args.dump(), R"({"b":1})");
    EXPECT_TRUE(message->top_frame);
    EXPECT_FALSE(parse_bridge_message("[1]"));
    EXPECT_FALSE(parse_bridge_message(R"({"top":true})"));
    EXPECT_FALSE(parse_bridge_message("not json"));
    const std::string small = R"({"top":true,"cmd":"echo","args":"0123456789"})";
    // The length limit is inclusive: a message of exactly that size is read, and one byte more is
    // refused.
    EXPECT_TRUE(parse_bridge_message(small, small.size()));
    auto long_one = parse_bridge_message(small, small.size() - 1);
    ASSERT_FALSE(long_one);
    EXPECT_EQ(long_one.error().message, "the message is too long");

    EXPECT_EQ(reply_envelope(true, R"({"a":1})"), R"({"ok":true,"value":{"a":1}})");
    EXPECT_EQ(reply_envelope(false, "Item not found"), R"({"error":"Item not found","ok":false})");
    // The byte 0xff cannot occur in UTF-8, so the reply carries U+FFFD (ef bf bd) in its place.
    EXPECT_EQ(reply_envelope(false, "bad \xff"), "{\"error\":\"bad \xef\xbf\xbd\",\"ok\":false}");
    EXPECT_NE(new_load_token(), new_load_token());
}

}
}
