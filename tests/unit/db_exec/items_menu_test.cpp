// Item updates and menu renumbering against the seeded demo menu.
#include <gtest/gtest.h>

#include "database_fixture.hpp"
#include "db/row_cursor.hpp"
#include "schema/collection_statements.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"
#include "schema/menu_statements.hpp"

namespace corvanta::db {
namespace {

// These ids name rows that the seeded database already holds. The tests insert no menu entries of
// their own, so each position checked below is the seeded number plus the shifts run before it,
// and the order of those shifts matters.
constexpr std::string_view personal = "Oo30wUZZ0j3n1ILexXOdx";
constexpr std::string_view menu_demo = "e5DWNga23mqAQAGPEZIIY";
constexpr std::string_view separator = "iIjaw3FUqVqlpkXgF3C7U";
constexpr std::string_view folder = "ZSHe3S5w6XAU0OOhHBAsn";
constexpr std::string_view in_folder = "IoB81DoQPlJ2PihCiA38j";

class ItemsAndMenu : public testing::MigratedDatabase {
protected:
    // Looks the entry up within the seeded collection. An id without a menu entry is an error
    // result there, not position 0, so a wrong id cannot pass as a valid number.
    std::int32_t position(std::string_view item_id) { return db::load_first(connection(), schema::select_menu_entry_position_stmt(personal, item_id)).value().order_number; }
};

TEST_F(ItemsAndMenu, PlacingAtTheTopLevelMakesRoomAmongTopLevelEntries)
{
    // Without a parent the shift covers the top level alone: the child in the folder still has 1
    // afterwards. The entry named last also keeps its 1, while the separator and the folder end at
    // 3 and 5.
    ASSERT_TRUE(db::execute(connection(), schema::shift_menu_order_from_position_stmt(1, std::nullopt, 2, personal, menu_demo)));
    EXPECT_EQ(position(menu_demo), 1);
    EXPECT_EQ(position(separator), 3);
    EXPECT_EQ(position(folder), 5);
    EXPECT_EQ(position(in_folder), 1);

    // With the folder as parent the same statement reaches its child, which goes from 1 to 2. The
    // two levels are numbered independently.
    ASSERT_TRUE(db::execute(connection(), schema::shift_menu_order_from_position_stmt(1, folder, 1, personal, "new")));
    EXPECT_EQ(position(in_folder), 2);

    std::vector<std::string> excluded = {std::string(folder)};
    // Moves the separator back from 3 to 2. The folder is in the excluded list and so stays at 5.
    ASSERT_TRUE(db::execute(connection(), schema::shift_menu_order_at_root_except_stmt(-1, personal, 1, excluded)));
    EXPECT_EQ(position(separator), 2);
    EXPECT_EQ(position(folder), 5);
    // The shifts change order numbers but not parents, so the folder must still list exactly its
    // one child.
    auto children = db::load_rows(connection(), schema::select_menu_children_stmt(personal, folder));
    ASSERT_TRUE(children);
    ASSERT_EQ(children->size(), 1u);
    EXPECT_EQ(children->front().item_id, in_folder);
}

TEST_F(ItemsAndMenu, ItemUpdatesNeverRenameAndKindFlagsClearTheCommandOutput)
{
    // A seeded item serves as the template, so the copy inserted under the id "cmd" brings valid
    // values for the columns this test does not care about.
    auto item = db::load_first(connection(), schema::select_item_by_id_stmt(menu_demo)).value();
    item.command_request_output = "old output";
    item.command_request_last_run_at = 5;
    item.item_id = "cmd";
    ASSERT_TRUE(db::execute(connection(), schema::insert_item_stmt(item)));

    // The id inside the data differs from the id passed to the statement. The row is found by the
    // latter, and the former must not be written into it.
    models::UpdatedItemData data{.item_id = "someone-else", .is_command = true, .command_request_output = "new output"};
    // Having a kind flag such as is_command set selects the Flags form, which nulls the output and
    // the last run time. The "new output" given in the same data is therefore dropped as well.
    ASSERT_EQ(schema::item_update_form(data), schema::ItemUpdateForm::Flags);
    ASSERT_EQ(db::execute(connection(), schema::update_item_by_id_flags_stmt(data, "cmd")).value(), 1u);
    auto updated = db::load_first(connection(), schema::select_item_by_id_stmt("cmd")).value();
    EXPECT_EQ(updated.command_request_output, std::nullopt);
    EXPECT_EQ(updated.command_request_last_run_at, std::nullopt);
    EXPECT_EQ(updated.is_command, true);
    EXPECT_EQ(db::load_first(connection(), schema::select_item_by_id_stmt("someone-else")).error().kind, ErrorKind::NotFound);

    // The run time passed as its own argument wins over the one in the data: 99 is stored, not 1.
    ASSERT_TRUE(db::execute(connection(), schema::update_item_by_id_run_stmt({.command_request_output = "ran", .command_request_last_run_at = 1}, 99, "cmd")));
    EXPECT_EQ(db::load_first(connection(), schema::select_item_by_id_stmt("cmd"))->command_request_last_run_at, 99);
}

TEST_F(ItemsAndMenu, PinsAndImages)
{
    ASSERT_TRUE(db::execute(connection(), schema::update_item_pin_stmt(true, 8, menu_demo)));
    ASSERT_TRUE(db::execute(connection(), schema::update_item_pin_stmt(true, 9, folder)));
    EXPECT_EQ(db::load_first(connection(), schema::select_max_item_pinned_order_stmt()).value(), 9);
    // The search goes strictly upwards from the given number, so 8 finds the folder pinned at 9
    // and not the item at 8 itself.
    EXPECT_EQ(db::load_first(connection(), schema::select_next_pinned_item_stmt(8))->item_id, folder);
    ASSERT_TRUE(db::execute(connection(), schema::unpin_all_items_stmt()));
    // Unpinning writes 0 into the order number instead of leaving it null.
    EXPECT_EQ(db::load_first(connection(), schema::select_item_pin_state_stmt(folder))->pinned_order_number, 0);

    ASSERT_TRUE(db::execute(connection(), schema::update_item_uploaded_image_stmt({"{{base_folder}}/i.png", 10, 20, std::nullopt, "h", "png"}, 1, {}, menu_demo)));
    // The base folder placeholder is stored and read back as it is; these statements do not expand
    // it.
    EXPECT_EQ(db::load_first(connection(), schema::select_item_image_path_stmt(menu_demo))->image_path_full_res, "{{base_folder}}/i.png");
    ASSERT_TRUE(db::execute(connection(), schema::clear_item_image_stmt(menu_demo)));
    auto cleared = db::load_first(connection(), schema::select_item_by_id_stmt(menu_demo)).value();
    EXPECT_EQ(cleared.image_path_full_res, std::nullopt);
    // Clearing removes the path but not the item's nature: it is still an image item, with a scale
    // of 1.
    EXPECT_EQ(cleared.image_scale, 1);
    EXPECT_EQ(cleared.is_image, true);
    std::vector<std::string> ids = {std::string(menu_demo), std::string(folder), "none"};
    // Neither existing item is a clip, so the clip filter returns nothing. The image path query
    // goes by id alone and gives two rows, including the item whose image was just cleared; "none"
    // matches no row in either.
    EXPECT_EQ(db::load_rows(connection(), schema::select_clip_item_ids_stmt(ids))->size(), 0u);
    EXPECT_EQ(db::load_rows(connection(), schema::select_items_image_paths_by_ids_stmt(ids))->size(), 2u);
}

}
}
