// The menu tree: removals that lift children, linked clips, moves that stay
// in their collection, and all-or-nothing failures.
#include "unit/items/items_fixture.hpp"

namespace corvanta::items_service {
namespace {

// Each test starts from the same five-entry tree in collection "col" and compares it before and
// after as one string of parents and orders. Only x00 is a clip, so removing it keeps its item
// row, while F00's row goes with its entry.
class Menu : public testing::ItemsDatabase {
protected:
    // Top level A (0), F (1), B (2); F holds x (0) and y (1); x is a clip.
    void SetUp() override
    {
        // The base set-up empties the item tables, so it has to run before the rows are inserted.
        ItemsDatabase::SetUp();
        for (const auto* id : { "A00", "F00", "B00", "y00" })
            insert_item(item(id));
        auto clip = item("x00");
        clip.is_clip = clip.is_menu = true;
        insert_item(clip);
        place_menu("col", "A00", std::nullopt, 0);
        place_menu("col", "F00", std::nullopt, 1);
        place_menu("col", "B00", std::nullopt, 2);
        place_menu("col", "x00", "F00", 0);
        place_menu("col", "y00", "F00", 1);
    }

    // Entries come out in the order of `ids`, each closed by "; " even at the end, so expected
    // strings must end that way too. An id without an entry shows as "none", which lets one
    // comparison cover removals as well.
    std::string places(std::initializer_list<const char*> ids)
    {
        std::string text;
        for (const auto* id : ids)
            text += std::string(id) + "=" + menu_place("col", id) + "; ";
        return text;
    }
};

TEST_F(Menu, RemovingAFolderPutsItsChildrenInItsPlace)
{
    // F00 sat at 1 with two children, so they land on 2 and 3 at the top level and B00 moves by
    // two, from 2 to 4.
    EXPECT_EQ(testing::status_text(items.delete_menu_item_by_id("F00", "col")), "ok");
    EXPECT_EQ(places({ "A00", "x00", "y00", "B00", "F00" }), "A00=- 0; x00=- 2; y00=- 3; B00=- 4; F00=none; ");
    EXPECT_FALSE(item_row("F00"));

    // x00 is a clip, so only its menu entry goes and its row stays with is_menu cleared. Having no
    // children it shifts nobody: y00 and B00 keep 3 and 4, and the gap at 2 stays.
    EXPECT_EQ(testing::status_text(items.delete_menu_item_by_id("x00", "col")), "ok");
    EXPECT_EQ(item_row("x00")->is_menu, false);
    EXPECT_EQ(places({ "A00", "y00", "B00" }), "A00=- 0; y00=- 3; B00=- 4; ");
}

TEST_F(Menu, RemovingSeveralKeepsListedChildrenUntilTheirTurn)
{
    // z00 hangs two levels down, below x00 and F00, which both go in one call. It ends at 2, the
    // place x00 takes when F00 alone is removed.
    insert_item(item("z00"));
    place_menu("col", "z00", "x00", 0);
    std::vector<std::string> ids { "x00", "F00" };
    EXPECT_EQ(testing::status_text(items.delete_menu_items_by_ids(ids, "col")), "ok");
    EXPECT_EQ(places({ "A00", "z00", "y00", "B00", "x00", "F00" }), "A00=- 0; z00=- 2; y00=- 3; B00=- 4; x00=none; F00=none; ");
    EXPECT_EQ(item_row("x00")->is_menu, false);
    EXPECT_FALSE(item_row("F00"));

    // Ancestors listed first still leave no entry under a removed parent.
    insert_item(item("G00"));
    insert_item(item("H00"));
    insert_item(item("k00"));
    place_menu("col", "G00", std::nullopt, 9);
    place_menu("col", "H00", "G00", 0);
    place_menu("col", "k00", "H00", 0);
    // Here the parent precedes its child in the list, the reverse of the call above. k00 still
    // rises past both and lands right after G00's old order, 9 + 1 = 10.
    std::vector<std::string> nested { "G00", "H00" };
    EXPECT_EQ(testing::status_text(items.delete_menu_items_by_ids(nested, "col")), "ok");
    EXPECT_EQ(menu_place("col", "k00"), "- 10");
    EXPECT_EQ(testing::status_text(items.delete_menu_items_by_ids({}, "col")), "ok");
}

TEST_F(Menu, AFailedRemovalLeavesTheTreeAsItWas)
{
    // Deleting the item row is only one part of a removal. When it fails, the lifted children and
    // the shifted B00 must be back in place too, for the single call and the list call alike.
    fail_on("DELETE", "items");
    EXPECT_EQ(testing::status_text(items.delete_menu_item_by_id("F00", "col")), "Error delete menu items by ids: injected");
    std::vector<std::string> ids { "F00" };
    EXPECT_EQ(testing::status_text(items.delete_menu_items_by_ids(ids, "col")), "Error delete menu items by ids: injected");
    EXPECT_EQ(places({ "A00", "F00", "B00", "x00", "y00" }), "A00=- 0; F00=- 1; B00=- 2; x00=F00 0; y00=F00 1; ");
    EXPECT_TRUE(item_row("F00"));
    // The trigger would abort the plain DELETE below as well, so it has to go first.
    exec("DROP TRIGGER injected_failure");
    // This leaves a menu entry whose item row is gone. The removal then fails on the missing row
    // and must leave the entry at 2.
    exec("DELETE FROM items WHERE item_id = 'B00'");
    EXPECT_EQ(testing::status_text(items.delete_menu_item_by_id("B00", "col")), "Error delete menu items by ids: Record not found");
    EXPECT_EQ(menu_place("col", "B00"), "- 2");
}

TEST_F(Menu, MovesStayInTheirCollectionAndFailAsAWhole)
{
    // The same item also sits in a second collection, so a move that matched on the item id alone
    // would change this entry too.
    place_menu("other", "A00", std::nullopt, 5);
    // Moving A00 to order 0 under F00 pushes the children already there up by one, x00 from 0 to 1
    // and y00 from 1 to 2.
    std::vector<models::UpdatedOnMoveMenuData> moves { { "A00", 0, "F00", "col" } };
    EXPECT_EQ(testing::status_text(items.update_moved_menu_items_in_collection(moves)), "ok");
    EXPECT_EQ(places({ "A00", "x00", "y00" }), "A00=F00 0; x00=F00 1; y00=F00 2; ");
    EXPECT_EQ(menu_place("other", "A00"), "- 5");

    // Only writes to y00 fail, so the move of B00 listed before it can succeed first. B00 still at
    // 2 and F00 still at 1 show that it was undone with the rest.
    fail_on("UPDATE", "collection_menu", "NEW.item_id = 'y00'");
    moves = { { "B00", 0, std::nullopt, "col" }, { "y00", 9, std::nullopt, "col" } };
    EXPECT_EQ(testing::status_text(items.update_moved_menu_items_in_collection(moves)), "Failed to update moved menu items");
    EXPECT_EQ(places({ "B00", "F00" }), "B00=- 2; F00=- 1; ");
}

TEST_F(Menu, LinkingAndDuplicatingPlaceEntries)
{
    auto clip = item("c00");
    clip.is_clip = true;
    insert_item(clip);
    CreateItem link;
    link.name = "ignored";
    link.collection_id = "col";
    link.parent_id = "F00";
    link.order_number = 7;
    EXPECT_EQ(items.link_clip_to_menu_item(link, "c00"), "c00");
    // Linking the same clip again is no error: it answers the same id, and the entry reads F00 7
    // afterwards.
    EXPECT_EQ(items.link_clip_to_menu_item(link, "c00"), "c00");
    EXPECT_EQ(item_row("c00")->is_menu, true);
    EXPECT_EQ(menu_place("col", "c00"), "F00 7");

    // A duplicate takes the order it is given without making room: F00 stays at 1, so both
    // top-level entries now share that number.
    auto copy = items.duplicate_menu_item("y00", std::nullopt, 1, "col").value();
    EXPECT_EQ(item_row(copy)->name, "Copy of item y00");
    EXPECT_EQ(menu_place("col", copy), "- 1");
    EXPECT_EQ(menu_place("col", "F00"), "- 1");
    EXPECT_TRUE(items.duplicate_menu_item("ghost", std::nullopt, 1, "col").error().message.starts_with("Item not found: "));
}

}
}
