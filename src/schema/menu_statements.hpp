#pragma once
// Statements on collection_menu: the menu tree of a collection with its items,
// an entry's children and position, moves, the renumbering of siblings around
// a position, and the deletes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "models/collection_records.hpp"
#include "models/listed_items.hpp"
#include "schema/partial_rows.hpp"
#include "schema/select.hpp"

namespace corvanta::schema {

// The 50 item columns of a menu entry, then its order and parent (52).
const std::string& collection_menu_item_columns();
const std::string& collection_menu_items_join();

Statement insert_collection_menu_stmt(const models::CollectionMenu& entry);

Query<models::CollectionMenuItem> select_collection_menu_items_stmt(std::string_view collection_id);
Query<models::CollectionMenu> select_menu_children_stmt(std::string_view collection_id, std::string_view parent_id);
Query<MenuEntryPosition> select_menu_entry_position_stmt(std::string_view collection_id, std::string_view item_id);
Query<std::string> select_collection_menu_item_ids_stmt(std::string_view collection_id);

Statement move_menu_entry_stmt(std::optional<std::string_view> parent_id, std::int32_t order_number,
    std::string_view collection_id, std::string_view item_id);
Statement move_menu_item_stmt(std::optional<std::string_view> parent_id, std::int32_t order_number, std::string_view item_id);

// Add `amount` to the positions after `position` among the entries with the
// given parent (absent: the top level), optionally leaving out some items.
Statement shift_menu_order_at_root_stmt(std::int32_t amount, std::string_view collection_id, std::int32_t position);
Statement shift_menu_order_at_root_except_stmt(std::int32_t amount, std::string_view collection_id, std::int32_t position,
    std::span<const std::string> excluded_item_ids);
Statement shift_menu_order_in_parent_except_stmt(std::int32_t amount, std::string_view collection_id, std::string_view parent_id,
    std::int32_t position, std::span<const std::string> excluded_item_ids);
// Makes room at `position` and after it for the placed entry; a top-level
// placement compares parent_id IS NULL, since a bound NULL never matches.
Statement shift_menu_order_from_position_stmt(std::int32_t amount, std::optional<std::string_view> parent_id,
    std::int32_t position, std::string_view collection_id, std::string_view item_id);

Statement delete_collection_menu_by_collection_id_stmt(std::string_view collection_id);
Statement delete_collection_menu_entry_stmt(std::string_view collection_id, std::string_view item_id);
Statement delete_collection_menu_by_item_ids_stmt(std::string_view collection_id, std::span<const std::string> item_ids);

}
