// The item store: creating, duplicating, changing and deleting items.
#include "unit/items/items_fixture.hpp"

#include "storage/data_folder.hpp"
#include "support/log.hpp"

#include <fstream>

namespace corvanta::items_service {
namespace {

namespace fs = std::filesystem;

// The tests act through the store and then read the tables directly, because most rules show up in
// columns and placement rows rather than in the returned value.
class ItemStore : public testing::ItemsDatabase {
protected:
    // Without a tab or the menu flag the item gets no placement, so tests that need one add it
    // themselves.
    CreateItem args(const std::string& name)
    {
        CreateItem item;
        item.name = name;
        item.collection_id = "col";
        return item;
    }

    // Rows of all collections are counted, so an item placed in two collections gives 2. Both
    // arguments go into the SQL as they are and must be plain names.
    std::int64_t placements(const std::string& table, const std::string& id)
    {
        return count("SELECT COUNT(*) FROM " + table + " WHERE item_id = '" + id + "'");
    }

    fs::path write_file(const std::string& name, const std::string& content)
    {
        auto path = storage::get_data_dir() / name;
        // Binary mode keeps the bytes as given on every platform, and the temporary stream is
        // closed before the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
};

TEST_F(ItemStore, CreatedItemsTakeTheirValueAndPlacementByTheRules)
{
    auto history = entry("h1");
    history.value = "from history";
    insert(history);
    struct Case {
        std::string name;
        std::optional<std::string> history_id;
        std::optional<bool> masked, menu;
        std::optional<std::string> tab;
        std::string value;
        int menu_rows, clip_rows;
    };
    // A history id overrides the typed value even when it is unknown, which leaves the value
    // empty. The mask tags are added only when masking is on. A placement goes to the menu or to
    // the tab, and the menu flag wins when both are given; with neither there is no row at all.
    const Case cases[] = {
        { "plain", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "typed", 0, 0 },
        { "unknown history", "nope", std::nullopt, std::nullopt, "t1", "", 0, 1 },
        { "masked history", "h1", true, std::nullopt, "t1", "[mask]from history[/mask]", 0, 1 },
        { "unmasked history", "h1", false, true, "t1", "from history", 1, 0 },
    };
    for (const auto& test : cases) {
        auto item = args(test.name);
        item.value = "typed";
        item.history_id = test.history_id;
        item.is_masked = test.masked;
        item.is_menu = test.menu;
        item.tab_id = test.tab;
        auto id = items.create_item(item);
        // The id is dereferenced below, so the test has to stop here if creation failed.
        ASSERT_TRUE(id) << id.error().message;
        EXPECT_EQ(id->size(), 21u);
        auto row = item_row(*id).value();
        EXPECT_EQ(row.value, test.value) << test.name;
        EXPECT_EQ(placements("collection_menu", *id), test.menu_rows) << test.name;
        EXPECT_EQ(placements("collection_clips", *id), test.clip_rows) << test.name;
        // The form sets none of these columns, so the values are the store's own defaults.
        EXPECT_EQ(row.pinned_order_number, 0);
        EXPECT_EQ(row.layout_split, 1);
        EXPECT_EQ(row.show_description, true);
        EXPECT_EQ(row.image_scale, 1);
        EXPECT_TRUE(row.is_active);
        EXPECT_FALSE(row.image_path_full_res || row.image_type || row.image_hash);
    }
}

// A kill between the statements of a command leaves all of it or nothing:
// no item that no collection shows, no menu entry of a clip not marked so.
TEST_F(ItemStore, AKillBetweenTheStatementsLeavesAllOrNothing)
{
    // This is the only item that may exist after each case, and it serves as the source for
    // duplicating and linking.
    insert_item(item("src1"));
    auto on_tab = args("on tab");
    on_tab.tab_id = "t1";
    auto in_menu = args("in menu");
    in_menu.is_menu = true;
    struct Case {
        const char* name;
        const char* point;
        std::function<void()> run;
    };
    // Each case names the point to stop at and the command to run. The results are dropped because
    // only what is left in the database counts. The cases share one database, so each also relies
    // on the one before leaving nothing behind.
    const Case cases[] = {
        { "create on a tab", "items.inserted", [&] { (void)items.create_item(on_tab); } },
        { "create in the menu", "items.inserted", [&] { (void)items.create_item(in_menu); } },
        { "duplicate", "items.inserted", [this] { (void)items.duplicate_item("src1", "col", "t1", "board"); } },
        { "duplicate in the menu", "items.inserted", [this] { (void)items.duplicate_menu_item("src1", std::nullopt, 0, "col"); } },
        { "link to the menu", "items.linked", [&] { (void)items.link_clip_to_menu_item(in_menu, "src1"); } },
    };
    for (const auto& test : cases) {
        kill_at(test.point, test.run);
        // A count of 2 would mean a new item survived without its placement. The next two checks
        // cover the reverse: a placement, or a menu mark on src1, without the rest of its command.
        EXPECT_EQ(count("SELECT COUNT(*) FROM items"), 1) << test.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM collection_clips") + count("SELECT COUNT(*) FROM collection_menu"), 0) << test.name;
        EXPECT_FALSE(item_row("src1")->is_menu) << test.name;
    }
}

TEST_F(ItemStore, CreatedImagesAreCopiedAndAFailedCopyIsReportedOnStandardOutput)
{
    auto item = args("image");
    item.is_image = true;
    item.image_path_full_res = write_file("source.png", "png bytes").string();
    auto id = items.create_item(item).value();
    auto row = item_row(id).value();
    EXPECT_EQ(row.image_type, "png");
    // The hash is the time of the test clock, which doesn't advance between creating the item and
    // this check.
    EXPECT_EQ(row.image_hash, std::to_string(now_ms()));
    ASSERT_TRUE(row.image_path_full_res);
    // The stored path starts with a placeholder instead of the real data folder, and the subfolder
    // is the first three characters of the id: an id starting "abc" is stored under
    // clip-images/abc/.
    EXPECT_EQ(*row.image_path_full_res, "{{base_folder}}/clip-images/" + id.substr(0, 3) + "/" + id + ".png");

    log::Capture capture;
    // The source doesn't exist, so the copy fails but the item is still created. It gets no path,
    // while the type still comes from the file extension.
    item.image_path_full_res = (storage::get_data_dir() / "missing.png").string();
    auto second = items.create_item(item).value();
    EXPECT_TRUE(capture.contains("Error saving image: "));
    auto broken = item_row(second).value();
    EXPECT_FALSE(broken.image_path_full_res);
    EXPECT_EQ(broken.image_type, "png");
}

TEST_F(ItemStore, DuplicatesShareTheImageAndKeepItWhileEitherRowNamesIt)
{
    auto source = item("source1", "Pinned");
    source.is_pinned = true;
    source.pinned_order_number = 4;
    // The stream below doesn't create folders, so the one named after the first three characters
    // of "source1" must exist first.
    fs::create_directories(storage::get_clip_images_dir() / "sou");
    auto image = storage::get_clip_images_dir() / "sou" / "source1.png";
    std::ofstream(image) << "x";
    source.image_path_full_res = "{{base_folder}}/clip-images/sou/source1.png";
    insert_item(source);

    // The copy takes over the pin number 4 and the image path, so two rows now name one file.
    auto copy_id = items.duplicate_item("source1", "col", "tab", "board").value();
    auto copy = item_row(copy_id).value();
    EXPECT_EQ(copy.name, "Copy of Pinned");
    EXPECT_EQ(copy.pinned_order_number, 4);
    EXPECT_EQ(copy.image_path_full_res, source.image_path_full_res);
    EXPECT_EQ(count("SELECT COUNT(*) FROM collection_clips WHERE item_id = '" + copy_id + "' AND parent_id = 'board' AND order_number = 0"), 1);

    // The file has to survive the first delete because the copy still names it. It goes with the
    // last row that does.
    EXPECT_EQ(testing::status_text(items.delete_item_by_id("source1", "col")), "ok");
    EXPECT_TRUE(fs::exists(image));
    EXPECT_EQ(testing::status_text(items.delete_item_by_id(copy_id, "col")), "ok");
    EXPECT_FALSE(fs::exists(image));

    auto missing = items.duplicate_item("nope", "col", "tab", "board");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Item not found: Item not found: Record not found");
}

TEST_F(ItemStore, SingleUpdatesStampOnlyWhatTheirFormSays)
{
    auto row = item("it1");
    row.command_request_output = "old";
    row.command_request_last_run_at = 5;
    insert_item(row);
    // The time is taken before the clock advances, so an untouched stamp equals `before` and a
    // fresh one equals now_ms(), 1000 ms later.
    auto before = now_ms();
    advance_ms(1000);

    EXPECT_EQ(testing::status_text(items.update_item_by_id("it1", { .item_id = "it1", .is_pinned = true })), "ok");
    EXPECT_EQ(item_row("it1")->updated_at, before);
    // Storing a command's output counts as a run: the last-run time moves from 5 to now, while
    // updated_at stays.
    EXPECT_EQ(testing::status_text(items.update_item_by_id("it1", { .item_id = "it1", .command_request_output = "ran" })), "ok");
    EXPECT_EQ(item_row("it1")->command_request_last_run_at, now_ms());
    EXPECT_EQ(item_row("it1")->updated_at, before);
    // A form that turns the command off also empties the stored output, and even the new name
    // doesn't move updated_at.
    EXPECT_EQ(testing::status_text(items.update_item_by_id("it1", { .item_id = "it1", .name = "renamed", .is_command = false })), "ok");
    EXPECT_EQ(item_row("it1")->command_request_output, std::nullopt);
    EXPECT_EQ(item_row("it1")->updated_at, before);
    // Of the forms tried here, this is the one that moves updated_at.
    EXPECT_EQ(testing::status_text(items.update_item_by_id("it1", { .item_id = "it1", .is_image = true })), "ok");
    EXPECT_EQ(item_row("it1")->updated_at, now_ms());
    // An update that matches no row is still reported as ok.
    EXPECT_EQ(testing::status_text(items.update_item_by_id("missing", { .item_id = "missing", .name = "x" })), "ok");
}

TEST_F(ItemStore, ListUpdatesNeverRenameRows)
{
    insert_item(item("a1"));
    insert_item(item("b1"));
    std::vector<std::string> ids { "a1", "b1" };
    // The form carries the id of a1 but applies to both rows. If that id were written, b1 could no
    // longer be read back under its own.
    EXPECT_EQ(testing::status_text(items.update_items_by_ids(ids, { .item_id = "a1", .name = "same" })), "ok");
    EXPECT_EQ(item_row("a1")->name, "same");
    EXPECT_EQ(item_row("b1")->name, "same");
    EXPECT_EQ(testing::status_text(items.update_items_by_ids({}, { .name = "none" })), "ok");
}

TEST_F(ItemStore, DatabaseErrorsAreReportedInsteadOfOk)
{
    insert_item(item("a1"));
    // Single and list updates use different prefixes, and the single one is logged as well as
    // returned.
    fail_on("UPDATE", "items");
    log::Capture capture;
    EXPECT_EQ(testing::status_text(items.update_item_by_id("a1", { .item_id = "a1", .name = "x" })), "Failed to update item: injected");
    std::vector<std::string> ids { "a1" };
    EXPECT_EQ(testing::status_text(items.update_items_by_ids(ids, { .name = "x" })), "Failed to update items: injected");
    EXPECT_TRUE(capture.contains("Failed to update item: injected"));
}

TEST_F(ItemStore, DeletesLookAtOneCollectionAndFailAsAWhole)
{
    insert_item(item("a1"));
    insert_item(item("b1"));
    // a1 is on tabs of two collections and in the menu of one, so the counts below show which
    // placements a delete touches.
    place_clip("col", "a1", "tab", std::nullopt, 0);
    place_clip("other", "a1", "tab", std::nullopt, 0);
    place_menu("col", "a1", std::nullopt, 0);
    place_menu("col", "b1", std::nullopt, 1);

    EXPECT_EQ(testing::status_text(items.delete_item_by_id("nope", "col")), "Error loading item: Record not found");
    // The menu row is only one of the things a delete removes. Its failure must bring back the
    // item and leave both tab placements.
    fail_on("DELETE", "collection_menu");
    EXPECT_EQ(testing::status_text(items.delete_item_by_id("a1", "col")), "Failed to delete item: injected");
    EXPECT_TRUE(item_row("a1"));
    EXPECT_EQ(placements("collection_clips", "a1"), 2);
    exec("DROP TRIGGER injected_failure");

    EXPECT_EQ(testing::status_text(items.delete_item_by_id("a1", "col")), "ok");
    EXPECT_FALSE(item_row("a1"));
    // The remaining row belongs to "other": the item itself is gone, but a delete clears
    // placements only in the collection it was given.
    EXPECT_EQ(placements("collection_clips", "a1"), 1);
    EXPECT_EQ(placements("collection_menu", "a1"), 0);

    // An id without a row doesn't fail the list call, unlike the single delete of "nope" above.
    std::vector<std::string> ids { "b1", "ghost" };
    EXPECT_EQ(testing::status_text(items.delete_items_by_ids(ids, "col")), "ok");
    EXPECT_FALSE(item_row("b1"));
    EXPECT_EQ(placements("collection_menu", "b1"), 0);
}

}
}
