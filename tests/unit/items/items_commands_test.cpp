// The item commands: which calls rebuild the tray menu, and the replies of
// the argument checks and resolved failure texts.
#include "unit/items/items_fixture.hpp"

#include "commands/dispatcher.hpp"
#include "db/pool.hpp"
#include "unit/commands/command_table.hpp"
#include "support/fake_services.hpp"

#include <nlohmann/json.hpp>

namespace corvanta::commands {
namespace {

using nlohmann::json;

// Runs commands by name through a table registered on fake services, with a real items service on
// the test database. The counting tray menu records the rebuilds that the commands ask for.
class ItemCommands : public testing::ItemsDatabase {
protected:
    void SetUp() override
    {
        ItemsDatabase::SetUp();
        // The counting tray and the items service are put in place before add_item_commands
        // registers the commands with these services.
        m_fakes.services.tray_menu.set(m_tray);
        m_fakes.services.items = std::make_shared<items_service::Items>(database(), test_clock());
        add_item_commands(m_table, m_fakes.services);
        for (const auto* id : { "clip1", "menu1", "menu2" })
            insert_item(item(id));
        place_menu("col", "menu1", std::nullopt, 0);
        place_menu("col", "menu2", std::nullopt, 1);
    }

    Reply call(std::string_view name, json args) { return call_in_table(m_table, name, std::move(args)); }

    std::vector<CommandEntry> m_table;
    corvanta::testing::FakeServices m_fakes { shared_database() };
    std::shared_ptr<corvanta::testing::CountingTrayMenu> m_tray = std::make_shared<corvanta::testing::CountingTrayMenu>();
    // Refers to the counter inside m_tray, so it must stay declared after it: members are
    // initialised in the order they are declared.
    std::atomic<int>& m_rebuilds = m_tray->m_rebuilds;
};

// The cases share one database and run in order. menu2 is moved before it is deleted, and menu1
// has to survive them for the duplicate and the failing delete further down.
TEST_F(ItemCommands, MenuChangesRebuildTheTrayWhenTheyTook)
{
    const json item = { { "name", "n" }, { "orderNumber", 0 }, { "collectionId", "col" } };
    const json move = { { "itemId", "menu2" }, { "orderNumber", 0 }, { "collectionId", "col" } };
    struct Case {
        std::string command;
        json args;
        std::string reply;
        int rebuilds;
    };
    // The rebuild hangs on the command and its success, not on the row: update_item_by_id renames
    // a menu entry without one, while an empty id list still causes one. Linking the same clip
    // twice succeeds and rebuilds both times. An empty reply means the text is not compared.
    const Case cases[] = {
        { "update_items_by_ids", { { "itemIds", { "clip1" } }, { "updatedData", { { "name", "x" } } } }, "\"ok\"", 1 },
        { "update_menu_items_by_ids", { { "itemIds", json::array() }, { "updatedData", json::object() } }, "\"ok\"", 1 },
        { "link_clip_to_menu_item", { { "item", item }, { "clipId", "clip1" } }, "\"clip1\"", 1 },
        { "link_clip_to_menu_item", { { "item", item }, { "clipId", "clip1" } }, "\"clip1\"", 1 },
        { "duplicate_menu_item", { { "itemId", "ghost" }, { "orderNumber", 2 }, { "collectionId", "col" } }, "", 0 },
        { "update_menu_item_by_id", { { "updatedItem", { { "name", "x" } } } }, "\"Item ID is required for menu item update\"", 0 },
        { "update_menu_item_by_id", { { "updatedItem", { { "itemId", "menu1" }, { "name", "x" } } } }, "\"ok\"", 1 },
        { "update_moved_menu_items_in_collection", { { "updatedMoveMenuItems", { move } } }, "\"ok\"", 1 },
        { "delete_menu_items_by_ids", { { "itemIds", json::array() }, { "collectionId", "col" } }, "\"ok\"", 1 },
        { "delete_menu_item_by_id", { { "itemId", "menu2" }, { "collectionId", "col" } }, "\"ok\"", 1 },
        { "create_item", { { "item", { { "name", "m" }, { "orderNumber", 0 }, { "collectionId", "col" }, { "isMenu", true } } } }, "", 0 },
        { "update_item_by_id", { { "updatedItem", { { "itemId", "menu1" }, { "name", "y" } } } }, "\"ok\"", 0 },
        { "select_collection_by_id", { { "selectCollection", { { "collectionId", "col" } } } }, "\"ok\"", 0 },
        { "delete_collection_by_id", { { "deleteCollection", { { "collectionId", "x" }, { "deleteAllItemsInCollection", false } } } }, "\"ok\"", 0 },
    };
    for (const auto& test : cases) {
        // Reset for each case, so the expected number counts that command alone.
        m_rebuilds = 0;
        auto reply = call(test.command, test.args);
        if (!test.reply.empty())
            EXPECT_EQ(reply.value, test.reply) << test.command;
        EXPECT_EQ(m_rebuilds, test.rebuilds) << test.command << " " << reply.value;
    }
    auto copied = call("duplicate_menu_item", { { "itemId", "menu1" }, { "parentId", nullptr }, { "orderNumber", 2 }, { "collectionId", "col" } });
    EXPECT_TRUE(copied.ok);
    // The last case leaves the counter at 0, so this one rebuild belongs to the duplicate.
    EXPECT_EQ(m_rebuilds, 1);

    // The trigger makes the delete from items fail inside the database. The command then answers
    // with the failure text and must leave the tray alone.
    fail_on("DELETE", "items");
    m_rebuilds = 0;
    EXPECT_EQ(call("delete_menu_item_by_id", { { "itemId", "menu1" }, { "collectionId", "col" } }).value,
        "\"Error delete menu items by ids: injected\"");
    EXPECT_EQ(m_rebuilds, 0);
    // No tray menu is set on these services, and a command that would rebuild it still has to
    // answer ok.
    corvanta::testing::FakeServices without_tray { shared_database() };
    std::vector<CommandEntry> bare_table;
    add_item_commands(bare_table, without_tray.services);
    EXPECT_EQ(call_in_table(bare_table, "update_items_by_ids", { { "itemIds", json::array() }, { "updatedData", json::object() } }).value, "\"ok\"");
}

// Reads that answer null and changes that answer their failure text both
// reject while a restore holds the database, and nothing is rebuilt.
TEST_F(ItemCommands, DuringARestoreCallsRejectWithTheConnectionFailure)
{
    const json item = { { "name", "n" }, { "orderNumber", 0 }, { "collectionId", "col" } };
    const std::pair<std::string, json> calls[] = {
        { "get_collections", json::object() },
        { "get_collection", { { "id", "col" } } },
        { "get_active_collection_with_clips", json::object() },
        { "get_active_collection_with_menu_items", json::object() },
        { "create_item", { { "item", item } } },
        { "link_clip_to_menu_item", { { "item", item }, { "clipId", "clip1" } } },
        { "update_item_by_id", { { "updatedItem", { { "itemId", "clip1" }, { "name", "x" } } } } },
        { "delete_menu_item_by_id", { { "itemId", "menu1" }, { "collectionId", "col" } } },
    };
    // The items service works on this same database, so its calls meet the restoring pool as well.
    database().pool()->set_restoring(true);
    for (const auto& [command, args] : calls) {
        auto reply = call(command, args);
        EXPECT_FALSE(reply.ok) << command;
        // The text comes without JSON quotes because the call itself is rejected. Failures that a
        // command resolves with arrive as a quoted JSON string.
        EXPECT_EQ(reply.value, "No connection to the database: the database is being restored") << command;
    }
    // Has to be lifted before the lookup below and the fixture's clean-up, which both need a
    // connection.
    database().pool()->set_restoring(false);
    EXPECT_EQ(m_rebuilds, 0);
    EXPECT_EQ(call("get_collection", { { "id", "ghost" } }).value, "null");
}

TEST_F(ItemCommands, ArgumentsAreReadStrictly)
{
    EXPECT_EQ(call("update_item_by_id", { { "updatedItem", json::object() } }).value, "\"Item ID is required for item update\"");
    // The number 1 does not pass for a boolean, but null is accepted.
    EXPECT_FALSE(call("move_pinned_clip_item_up_down", { { "itemId", "clip1" }, { "moveUp", 1 } }).ok);
    EXPECT_EQ(call("move_pinned_clip_item_up_down", { { "itemId", "clip1" }, { "moveUp", nullptr } }).value, "\"ok\"");
    // A fraction, 2^31 (one more than a 32-bit signed integer holds) and a number sent as text are
    // all refused.
    for (const json& order : { json(3.5), json(2147483648LL), json("1") })
        EXPECT_FALSE(call("duplicate_menu_item", { { "itemId", "menu1" }, { "orderNumber", order }, { "collectionId", "col" } }).ok);
    EXPECT_FALSE(call("create_collection", { { "createCollection", { { "title", "t" }, { "isSelected", true } } } }).ok);
    // The set-up empties the collections table, so there is no active collection. A single missing
    // collection reads as null, the full list as an empty array.
    EXPECT_EQ(call("get_active_collection_with_clips", json::object()).value, "null");
    EXPECT_EQ(call("get_collection", { { "id", "ghost" } }).value, "null");
    EXPECT_EQ(call("get_collections", json::object()).value, "[]");
    auto duplicate = call("duplicate_item", { { "itemId", "ghost" }, { "collectionId", "c" }, { "tabId", "t" }, { "boardId", "b" } });
    EXPECT_FALSE(duplicate.ok);
    // Each layer puts its own words in front, hence the repeated phrase.
    EXPECT_EQ(duplicate.value, "Item not found: Item not found: Record not found");
    // The type is matched case-sensitively and is checked first: two bytes that are no picture
    // still get the answer about the type.
    auto upload = call("upload_image_file_to_item_id", { { "buffer", { 1, 2 } }, { "fileType", "image/PNG" }, { "itemId", "clip1" } });
    EXPECT_EQ(upload.value, "Unsupported file type");
    EXPECT_EQ(call("update_tabs", { { "updatedTabs", { json::object() } } }).value,
        R"("Errors occurred during tab updates: [\"Tab ID is required\"]")");
}

}
}
