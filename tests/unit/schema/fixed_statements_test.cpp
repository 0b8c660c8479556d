// Exact text and bound values of the fixed statements of every table.
#include <gtest/gtest.h>

#include "schema/collection_statements.hpp"
#include "schema/history_statements.hpp"
#include "schema/item_statements.hpp"
#include "schema/link_metadata_statements.hpp"
#include "schema/menu_statements.hpp"
#include "statement_expectations.hpp"

namespace corvanta::schema {
namespace {

// One row of a table: the statement built, its expected text with markers, and its bound values as
// describe_all prints them, with strings in quotes and numbers bare. In these tables cacheable is
// false for each UPDATE and for each SELECT or DELETE with a list of ids, whose text changes with
// the length of the list.
struct Expected {
    Statement statement;
    std::string sql;
    std::string binds;
    bool cacheable = true;
};

// "<H>" and friends stand for the shared column lists, checked on their own below.
std::string expand(std::string text)
{
    // The closing bracket is part of the marker, so "<H>" cannot match inside "<HL>" and the order
    // of the pairs does not matter.
    const std::pair<std::string, std::string> lists[] = {{"<HL>", history_with_link_metadata_columns()},
        {"<H>", history_columns()}, {"<L>", link_metadata_columns()}, {"<T>", history_trim_columns()},
        {"<J>", history_link_metadata_join()}, {"<I>", item_columns()}, {"<C>", collection_columns()},
        {"<TAB>", tab_columns()}, {"<K>", collection_clip_item_columns()}, {"<M>", collection_menu_item_columns()}};
    for (const auto& [marker, list] : lists) {
        // The search restarts at the beginning after each replacement, so a list must not contain
        // its own marker or the loop would never end.
        for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker))
            text.replace(at, marker.size(), list);
    }
    return text;
}

// Uses EXPECT throughout, so one wrong row does not hide the rows after it. The unexpanded text
// serves as the label because it stays short enough to find in the table.
void expect_all(const std::vector<Expected>& cases)
{
    for (const auto& test : cases) {
        EXPECT_EQ(test.statement.sql, expand(test.sql));
        EXPECT_EQ(testing::describe_all(test.statement.binds), test.binds) << test.sql;
        EXPECT_EQ(test.statement.cacheable, test.cacheable) << test.sql;
    }
}

// Counts commas, so "a, b, c" gives 3. It holds for plain column lists; an empty list would give
// 1, and an expression with a comma inside would be counted twice.
std::size_t count_columns(const std::string& list) { return std::count(list.begin(), list.end(), ',') + 1; }

// The statement tests expand their markers with the same functions that build the statements, so a
// changed column list would pass there unnoticed. The counts and ends checked here are what
// catches a column added, dropped or moved to an end.
TEST(ColumnLists, HaveTheirCountsAndEnds)
{
    EXPECT_EQ(count_columns(history_columns()), 34u);
    EXPECT_TRUE(history_columns().starts_with("`clipboard_history`.`history_id`, `clipboard_history`.`title`"));
    EXPECT_TRUE(history_columns().ends_with("`clipboard_history`.`history_options`, `clipboard_history`.`copied_from_app`"));
    // Fourteen more than the 34 of history_columns(), with the link_metadata columns at the end.
    EXPECT_EQ(count_columns(history_with_link_metadata_columns()), 48u);
    EXPECT_TRUE(history_with_link_metadata_columns().ends_with("`link_metadata`.`link_is_track`"));
    EXPECT_EQ(count_columns(item_columns()), 61u);
    EXPECT_TRUE(item_columns().ends_with("`items`.`updated_date`, `items`.`item_options`"));
    // Not simply item_columns() with additions: item_options comes second here but last there, and
    // the list ends with three columns from other tables. Code that reads columns by position
    // cannot swap one list for the other.
    EXPECT_EQ(count_columns(collection_clip_item_columns()), 62u);
    EXPECT_TRUE(collection_clip_item_columns().starts_with("`items`.`item_id`, `items`.`item_options`, `items`.`name`"));
    EXPECT_TRUE(collection_clip_item_columns().ends_with(
        "`items`.`updated_date`, `collection_clips`.`order_number`, `collection_clips`.`parent_id`, `tabs`.`tab_id`"));
    EXPECT_EQ(count_columns(collection_menu_item_columns()), 52u);
    EXPECT_TRUE(collection_menu_item_columns().ends_with("`collection_menu`.`order_number`, `collection_menu`.`parent_id`"));
    // A LEFT OUTER JOIN keeps history entries without link metadata; their link_metadata columns
    // come back as NULL.
    EXPECT_EQ(history_link_metadata_join(),
        "(`clipboard_history` LEFT OUTER JOIN `link_metadata` ON (`link_metadata`.`history_id` = `clipboard_history`.`history_id`))");
    // Both joins are INNER, so a clip shows up only if its item and its tab both exist.
    EXPECT_EQ(collection_clips_join(),
        "((`collection_clips` INNER JOIN `items` ON (`items`.`item_id` = `collection_clips`.`item_id`)) "
        "INNER JOIN `tabs` ON (`tabs`.`tab_id` = `collection_clips`.`tab_id`))");
}

// Limits are bound rather than written into the text, so a lookup of one row ends with a bound 1.
// The previous pinned entry is the nearest below the given position: for 4, the rows under 4 are
// sorted downwards and the first is taken. Unpinning everything writes 0 as the pinned position,
// while update_history_pin_stmt writes whatever it is given, here NULL.
TEST(HistoryStatements, RenderExactly)
{
    // Two ids give two placeholders. Conditions that follow the list bind after it, as in 'a',
    // 'b', 1 for the image lookup.
    std::vector<std::string> ids = {"a", "b"};
    // An empty list turns into the condition 1=0, which matches no row and binds nothing. Dropping
    // the condition instead would make the DELETE remove every row. As its text is fixed, this
    // form stays cacheable.
    std::vector<std::string> none;
    // The last field is the fraction of a second; at zero it is left out of the bound text.
    Timestamp start{2024, 1, 2, 3, 4, 5, 0};
    // The history page picks its row ids in an inner query before the join, so LIMIT and OFFSET
    // count history entries and not joined rows. The outer query has to repeat the ORDER BY,
    // because membership in an IN list gives no order. The rowid settles ties between equal dates,
    // which keeps pages from overlapping or skipping entries that share one.
    expect_all({
        {select_clipboard_history_by_id_stmt("h1"),
            "SELECT <H> FROM `clipboard_history` WHERE (`clipboard_history`.`history_id` = ?) LIMIT ?", "'h1', 1"},
        {select_previous_pinned_history_stmt(4),
            "SELECT <H> FROM `clipboard_history` WHERE (`clipboard_history`.`pinned_order_number` < ?) "
            "ORDER BY `clipboard_history`.`pinned_order_number` DESC LIMIT ?", "4, 1"},
        {select_history_by_value_hash_stmt("hash", 10),
            "SELECT <H> FROM `clipboard_history` WHERE (`clipboard_history`.`value_hash` = ?) "
            "ORDER BY `clipboard_history`.`updated_date` DESC LIMIT ?", "'hash', 10"},
        {select_history_in_date_range_stmt(start, start),
            "SELECT <H> FROM `clipboard_history` WHERE (`clipboard_history`.`created_date` BETWEEN ? AND ?)",
            "'2024-01-02 03:04:05', '2024-01-02 03:04:05'"},
        {select_history_images_by_ids_stmt(ids),
            "SELECT <H> FROM `clipboard_history` WHERE ((`clipboard_history`.`history_id` IN (?, ?)) "
            "AND (`clipboard_history`.`is_image` = ?))", "'a', 'b', 1", false},
        {select_max_history_pinned_order_stmt(),
            "SELECT max(`clipboard_history`.`pinned_order_number`) FROM `clipboard_history` LIMIT ?", "1"},
        {select_history_source_apps_stmt(), "SELECT DISTINCT `clipboard_history`.`copied_from_app` FROM `clipboard_history`", ""},
        {select_history_count_stmt(), "SELECT COUNT(*) FROM `clipboard_history`", ""},
        {select_history_page_stmt(100, 0), "SELECT <HL> FROM <J> WHERE (`clipboard_history`.`rowid` IN (SELECT `clipboard_history`.`rowid` "
            "FROM `clipboard_history` ORDER BY `clipboard_history`.`updated_date` DESC, `clipboard_history`.`rowid` DESC LIMIT ? OFFSET ?)) "
            "ORDER BY `clipboard_history`.`updated_date` DESC, `clipboard_history`.`rowid` DESC", "100, 0"},
        {select_pinned_history_stmt(20), "SELECT <HL> FROM <J> WHERE (`clipboard_history`.`is_pinned` = ?) LIMIT ?", "1, 20"},
        {reset_history_language_stmt("h1"),
            "UPDATE `clipboard_history` SET `detected_language` = ?, `is_code` = ? WHERE (`clipboard_history`.`history_id` = ?)",
            "NULL, NULL, 'h1'", false},
        {touch_history_entry_stmt(true, 1700000000123, start, "h1"),
            "UPDATE `clipboard_history` SET `is_favorite` = ?, `updated_at` = ?, `updated_date` = ? "
            "WHERE (`clipboard_history`.`history_id` = ?)", "1, 1700000000123, '2024-01-02 03:04:05', 'h1'", false},
        {unpin_all_clipboard_history_stmt(),
            "UPDATE `clipboard_history` SET `is_pinned` = ?, `pinned_order_number` = ? WHERE (`clipboard_history`.`is_pinned` = ?)",
            "0, 0, 1", false},
        {update_history_pin_stmt(false, std::nullopt, "h1"),
            "UPDATE `clipboard_history` SET `is_pinned` = ?, `pinned_order_number` = ? WHERE (`clipboard_history`.`history_id` = ?)",
            "0, NULL, 'h1'", false},
        {delete_clipboard_history_by_ids_stmt(none), "DELETE FROM `clipboard_history` WHERE (1=0)", ""},
        {delete_clipboard_history_by_ids_stmt(ids), "DELETE FROM `clipboard_history` WHERE (`clipboard_history`.`history_id` IN (?, ?))",
            "'a', 'b'", false},
        {delete_all_clipboard_history_stmt(), "DELETE FROM `clipboard_history`", ""},
    });
}

// Metadata rows can belong to a history entry or to an item. Clearing those of the history tests
// for a history_id that is not NULL, so rows that belong to an item alone survive.
TEST(LinkMetadataStatements, RenderExactly)
{
    // As with history, deleting for no ids must match nothing instead of everything.
    std::vector<std::string> none;
    expect_all({
        {select_link_metadata_by_history_id_stmt("h1"),
            "SELECT <L> FROM `link_metadata` WHERE (`link_metadata`.`history_id` = ?) LIMIT ?", "'h1', 1"},
        {delete_link_metadata_by_item_id_stmt("i1"), "DELETE FROM `link_metadata` WHERE (`link_metadata`.`item_id` = ?)", "'i1'"},
        {delete_link_metadata_by_history_ids_stmt(none), "DELETE FROM `link_metadata` WHERE (1=0)", ""},
        {delete_history_link_metadata_stmt(), "DELETE FROM `link_metadata` WHERE (`link_metadata`.`history_id` IS NOT NULL)", ""},
    });
}

// Covers lookups, pin order and image changes on items. The next pinned item mirrors the previous
// pinned history entry: greater than the given position, sorted upwards, first row only.
TEST(ItemStatements, RenderExactly)
{
    // Three ids where the history test uses two, which shows that the placeholders follow the
    // length of the list.
    std::vector<std::string> ids = {"a", "b", "c"};
    // With no ids the DELETE is cacheable, but the UPDATE is not, and the UPDATE still binds its
    // new value, 0, ahead of the condition that matches nothing.
    std::vector<std::string> none;
    // The fraction is in nanoseconds: 250'000'000 is a quarter of a second and is bound as ".250".
    Timestamp now{2024, 5, 6, 7, 8, 9, 250'000'000};
    // Clearing an image sets its columns to NULL except image_scale, which goes back to 1. Copying
    // an image from history binds height 10 before width 20 and takes the type 'png' from the
    // statement, not from an argument. The folder placeholder in the path is bound as it stands,
    // without being resolved.
    expect_all({
        {select_item_by_id_stmt("i1"), "SELECT <I> FROM `items` WHERE (`items`.`item_id` = ?) LIMIT ?", "'i1', 1"},
        {select_next_pinned_item_stmt(0),
            "SELECT `items`.`item_id`, `items`.`is_pinned`, `items`.`pinned_order_number` FROM `items` "
            "WHERE (`items`.`pinned_order_number` > ?) ORDER BY `items`.`pinned_order_number` ASC LIMIT ?", "0, 1"},
        {select_clip_item_ids_stmt(ids),
            "SELECT `items`.`item_id` FROM `items` WHERE ((`items`.`item_id` IN (?, ?, ?)) AND (`items`.`is_clip` = ?))",
            "'a', 'b', 'c', 1", false},
        {select_item_image_paths_stmt(),
            "SELECT `items`.`image_path_full_res` FROM `items` WHERE (`items`.`image_path_full_res` IS NOT NULL)", ""},
        {clear_item_image_stmt("i1"),
            "UPDATE `items` SET `image_path_full_res` = ?, `image_data_url` = ?, `image_height` = ?, `image_width` = ?, "
            "`image_hash` = ?, `image_type` = ?, `image_scale` = ?, `image_preview_height` = ? WHERE (`items`.`item_id` = ?)",
            "NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL, 'i1'", false},
        {update_item_image_from_history_stmt({"{{base_folder}}/a.png", std::nullopt, 10, 20, 5, "h"}, 7, now, "i1"),
            "UPDATE `items` SET `image_path_full_res` = ?, `image_data_url` = ?, `image_height` = ?, `image_width` = ?, "
            "`image_preview_height` = ?, `image_hash` = ?, `image_type` = ?, `updated_at` = ?, `updated_date` = ? "
            "WHERE (`items`.`item_id` = ?)",
            "'{{base_folder}}/a.png', NULL, 10, 20, 5, 'h', 'png', 7, '2024-05-06 07:08:09.250', 'i1'", false},
        {update_items_is_menu_by_ids_stmt(false, none), "UPDATE `items` SET `is_menu` = ? WHERE (1=0)", "0", false},
        {delete_items_by_ids_stmt(none), "DELETE FROM `items` WHERE (1=0)", ""},
        {delete_items_by_ids_stmt(ids), "DELETE FROM `items` WHERE (`items`.`item_id` IN (?, ?, ?))", "'a', 'b', 'c'", false},
    });
}

// Binds follow the placeholders from left to right, so in the move the new parent, tab and
// position come before the collection and item that select the row.
TEST(CollectionStatements, RenderExactly)
{
    // The collection condition and its bind remain when the list is empty; the added 1=0 is what
    // keeps the other clips of that collection from being deleted.
    std::vector<std::string> none;
    // The two 1s of the first row are different things: the is_selected flag and the row limit. In
    // the move, a missing parent is written as NULL, which puts the clip at the top level.
    expect_all({
        {select_selected_collection_stmt(), "SELECT <C> FROM `collections` WHERE (`collections`.`is_selected` = ?) LIMIT ?", "1, 1"},
        {select_all_collections_stmt(), "SELECT <C> FROM `collections` ORDER BY `collections`.`created_date` DESC", ""},
        {select_tabs_by_collection_id_stmt("c1"), "SELECT <TAB> FROM `tabs` WHERE (`tabs`.`collection_id` = ?)", "'c1'"},
        {select_collection_clips_stmt("c1"),
            "SELECT <K> FROM ((`collection_clips` INNER JOIN `items` ON (`items`.`item_id` = `collection_clips`.`item_id`)) "
            "INNER JOIN `tabs` ON (`tabs`.`tab_id` = `collection_clips`.`tab_id`)) WHERE (`collection_clips`.`collection_id` = ?)",
            "'c1'"},
        {move_collection_clip_stmt(std::nullopt, "t1", 3, "c1", "i1"),
            "UPDATE `collection_clips` SET `parent_id` = ?, `tab_id` = ?, `order_number` = ? "
            "WHERE ((`collection_clips`.`collection_id` = ?) AND (`collection_clips`.`item_id` = ?))",
            "NULL, 't1', 3, 'c1', 'i1'", false},
        {delete_collection_clips_by_item_ids_stmt("c1", none),
            "DELETE FROM `collection_clips` WHERE ((`collection_clips`.`collection_id` = ?) AND (1=0))", "'c1'"},
    });
    // This text is a constant and not a built Statement, so its length is checked in place of its
    // wording; an edit that changes the length needs a new number here.
    EXPECT_EQ(mark_selected_collection_sql.size(), 114u);
}

// Most of these cases make room in the menu order. The root level needs statements of its own
// because its entries have a NULL parent, and in SQL "= NULL" is never true, so the condition has
// to be IS NULL.
TEST(MenuStatements, RenderExactly)
{
    // Items to leave in place; they are bound last, after the collection and the position.
    std::vector<std::string> ids = {"x", "y"};
    // An empty list means opposite things here. For the shift it excludes nobody and becomes 1=1,
    // so all matching entries move; for the delete it selects nobody and becomes 1=0.
    std::vector<std::string> none;
    // The shifts that take a collection and a position use a strict comparison: with position 5
    // and step 2, entry 5 stays and entry 6 moves to 8. The from_position form includes its
    // position, so with position 2 and step 1 entry 2 moves to 3, while the named item itself is
    // left out. Without a parent that form binds four values instead of five, since IS NULL takes
    // none.
    expect_all({
        {select_collection_menu_items_stmt("c1"),
            "SELECT <M> FROM (`collection_menu` INNER JOIN `items` ON (`items`.`item_id` = `collection_menu`.`item_id`)) "
            "WHERE (`collection_menu`.`collection_id` = ?)", "'c1'"},
        {select_menu_children_stmt("c1", "p1"),
            "SELECT `collection_menu`.`collection_id`, `collection_menu`.`item_id`, `collection_menu`.`parent_id`, "
            "`collection_menu`.`order_number` FROM `collection_menu` WHERE ((`collection_menu`.`collection_id` = ?) "
            "AND (`collection_menu`.`parent_id` = ?)) ORDER BY `collection_menu`.`order_number` ASC", "'c1', 'p1'"},
        {select_menu_entry_position_stmt("c1", "i1"),
            "SELECT `collection_menu`.`parent_id`, `collection_menu`.`order_number` FROM `collection_menu` "
            "WHERE ((`collection_menu`.`collection_id` = ?) AND (`collection_menu`.`item_id` = ?)) LIMIT ?", "'c1', 'i1', 1"},
        {move_menu_item_stmt(std::nullopt, 2, "i1"),
            "UPDATE `collection_menu` SET `parent_id` = ?, `order_number` = ? WHERE (`collection_menu`.`item_id` = ?)",
            "NULL, 2, 'i1'", false},
        {shift_menu_order_at_root_stmt(2, "c1", 5),
            "UPDATE `collection_menu` SET `order_number` = (`collection_menu`.`order_number` + ?) WHERE "
            "(((`collection_menu`.`collection_id` = ?) AND (`collection_menu`.`parent_id` IS NULL)) "
            "AND (`collection_menu`.`order_number` > ?))", "2, 'c1', 5", false},
        {shift_menu_order_in_parent_except_stmt(1, "c1", "p1", 3, none),
            "UPDATE `collection_menu` SET `order_number` = (`collection_menu`.`order_number` + ?) WHERE "
            "((((`collection_menu`.`collection_id` = ?) AND (`collection_menu`.`parent_id` = ?)) "
            "AND (`collection_menu`.`order_number` > ?)) AND (1=1))", "1, 'c1', 'p1', 3", false},
        {shift_menu_order_at_root_except_stmt(1, "c1", 3, ids),
            "UPDATE `collection_menu` SET `order_number` = (`collection_menu`.`order_number` + ?) WHERE "
            "((((`collection_menu`.`collection_id` = ?) AND (`collection_menu`.`parent_id` IS NULL)) "
            "AND (`collection_menu`.`order_number` > ?)) AND (`collection_menu`.`item_id` NOT IN (?, ?)))",
            "1, 'c1', 3, 'x', 'y'", false},
        {shift_menu_order_from_position_stmt(1, "p1", 2, "c1", "i1"),
            "UPDATE `collection_menu` SET `order_number` = (`collection_menu`.`order_number` + ?) WHERE "
            "((((`collection_menu`.`parent_id` = ?) AND (`collection_menu`.`order_number` >= ?)) "
            "AND (`collection_menu`.`collection_id` = ?)) AND (`collection_menu`.`item_id` != ?))", "1, 'p1', 2, 'c1', 'i1'", false},
        {shift_menu_order_from_position_stmt(1, std::nullopt, 2, "c1", "i1"),
            "UPDATE `collection_menu` SET `order_number` = (`collection_menu`.`order_number` + ?) WHERE "
            "((((`collection_menu`.`parent_id` IS NULL) AND (`collection_menu`.`order_number` >= ?)) "
            "AND (`collection_menu`.`collection_id` = ?)) AND (`collection_menu`.`item_id` != ?))", "1, 2, 'c1', 'i1'", false},
        {delete_collection_menu_by_item_ids_stmt("c1", none),
            "DELETE FROM `collection_menu` WHERE ((`collection_menu`.`collection_id` = ?) AND (1=0))", "'c1'"},
    });
}

}
}
