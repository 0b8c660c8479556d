// Tabs and the placement of clips on them.
#include "unit/items/items_fixture.hpp"

namespace corvanta::items_service {
namespace {

using Tabs = testing::ItemsDatabase;

TEST_F(Tabs, CreatedTabsTakeTheDefaults)
{
    // The collection id belongs to no existing collection and the tab is created all the same.
    // Reading by that id then gives exactly this tab.
    auto id = items.create_tab({ "Work", 3, "nowhere", std::nullopt }).value();
    EXPECT_EQ(id.size(), 21u);
    auto connection = database().connection().value();
    auto tabs = db::load_rows(*connection, schema::select_tabs_by_collection_id_stmt("nowhere")).value();
    // The checks below index the first row, so the test stops here unless there is exactly one.
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].tab_order_number, 3);
    EXPECT_EQ(tabs[0].tab_layout_split, 2);
    EXPECT_TRUE(tabs[0].tab_is_active);
    EXPECT_FALSE(tabs[0].tab_is_hidden || tabs[0].tab_is_protected || tabs[0].tab_color || tabs[0].tab_layout);
    fail_on("INSERT", "tabs");
    EXPECT_EQ(items.create_tab({ "Work", 3, "nowhere", std::nullopt }).error().message, "Failed to create tab: injected");
}

TEST_F(Tabs, ListUpdatesCollectMissingIds)
{
    auto id = items.create_tab({ "Work", 0, "col", std::nullopt }).value();
    EXPECT_EQ(testing::status_text(items.update_tab({})), "Tab ID is required");
    // An id with nothing to change is a valid request; only a missing id is refused.
    EXPECT_EQ(testing::status_text(items.update_tab({ .tab_id = id })), "ok");
    // The entry without an id fails, but those around it are still applied, and the name set first
    // survives the later colour change. Errors are collected one per failing entry, so two empty
    // entries give the same message twice.
    std::vector<models::UpdatedTabData> tabs { { .tab_id = id, .tab_name = "One" }, {}, { .tab_id = id, .tab_color = "red" } };
    EXPECT_EQ(testing::status_text(items.update_tabs(tabs)), "Errors occurred during tab updates: [\"Tab ID is required\"]");
    tabs = { {}, {} };
    EXPECT_EQ(testing::status_text(items.update_tabs(tabs)), "Errors occurred during tab updates: [\"Tab ID is required\", \"Tab ID is required\"]");
    EXPECT_EQ(testing::status_text(items.update_tabs({})), "ok");
    auto connection = database().connection().value();
    auto row = db::load_rows(*connection, schema::select_tabs_by_collection_id_stmt("col")).value().at(0);
    EXPECT_EQ(row.tab_name, "One");
    EXPECT_EQ(row.tab_color, "red");
    EXPECT_EQ(testing::status_text(items.delete_tab(id)), "ok");
    // Deleting a tab that is already gone answers ok as well.
    EXPECT_EQ(testing::status_text(items.delete_tab(id)), "ok");
}

TEST_F(Tabs, MovesSkipConstraintBreaksAndUndoOnOtherFailures)
{
    for (const auto* id : { "a00", "b00" })
        insert_item(item(id));
    place_clip("col", "a00", "t1", "board", 0);
    place_clip("col", "b00", "t1", std::nullopt, 1);
    place_clip("col", "b00", "t2", std::nullopt, 0);
    // The three moves cover three outcomes: a00 is moved off its board, b00 already has a row on
    // t2 and breaks a constraint, and ghost has no row to move. The last two are skipped, so the
    // answer is ok and b00 keeps its t1 row.
    std::vector<models::UpdatedOnMoveClipData> moves { { "a00", 4, std::nullopt, "t1", "col" }, { "b00", 0, std::nullopt, "t2", "col" },
        { "ghost", 1, std::nullopt, "t1", "col" } };
    EXPECT_EQ(testing::status_text(items.update_moved_clips_in_collection(moves)), "ok");
    EXPECT_EQ(count("SELECT COUNT(*) FROM collection_clips WHERE item_id = 'a00' AND parent_id IS NULL AND order_number = 4"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM collection_clips WHERE item_id = 'b00' AND tab_id = 't1'"), 1);

    // SQLite reports RAISE(ABORT) as a constraint error, which this call skips. Parsing malformed
    // JSON gives an ordinary error instead, and that must stop the whole batch.
    exec("CREATE TRIGGER injected_failure BEFORE UPDATE ON collection_clips WHEN NEW.item_id = 'b00' BEGIN SELECT json('{'); END;");
    moves = { { "a00", 7, std::nullopt, "t1", "col" }, { "b00", 2, std::nullopt, "t1", "col" } };
    auto answer = testing::status_text(items.update_moved_clips_in_collection(moves));
    EXPECT_TRUE(answer.starts_with("Failed to update moved clips: ")) << answer;
    // The move of a00 to 7 came before the failure and was undone, so its order is still the 4
    // from the first batch. The helper simply returns the number the query selects.
    EXPECT_EQ(count("SELECT order_number FROM collection_clips WHERE item_id = 'a00'"), 4);
}

}
}
