/*
 * Offers the item operations as free functions over a caller's connection, with the id lists,
 * strings and records passed as borrowed views or references. Updates come in variants that differ
 * in how much time information they take, and image changes have calls of their own. Removing
 * items that own images usually starts with a read of the image paths, because once the rows are
 * gone the paths can no longer be looked up. Unpinning, swapping and deleting return row counts,
 * so a call that matched nothing still succeeds, with zero.
 */
#pragma once
// The operations on items: one statement each, in autocommit on the caller's
// connection (multi-statement work goes through run_in_transaction).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/row_records.hpp"
#include "db/statement.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"

namespace corvanta::db {

using schema::Item;
using models::UpdatedItemData;
using ItemIds = std::span<const std::string>;

Result<std::uint64_t> exec_insert_item(Connection& connection, const Item& item);
Result<std::uint64_t> exec_update_item_by_id(Connection& connection, std::string_view item_id, const UpdatedItemData& data,
    std::int64_t now_ms, schema::Timestamp now);
// The three variants below the stamped update take the same data but pass less time information,
// or none. Pick by which columns the statement should write, and check its builder before
// switching from one to another.
Result<std::uint64_t> exec_update_item_by_id_plain(Connection& connection, std::string_view item_id, const UpdatedItemData& data);
Result<std::uint64_t> exec_update_item_by_id_flags(Connection& connection, std::string_view item_id, const UpdatedItemData& data);
Result<std::uint64_t> exec_update_item_by_id_run(Connection& connection, std::string_view item_id, const UpdatedItemData& data, std::int64_t now_ms);
// One data record is applied to every id in the list, so values that differ per item need separate
// calls.
Result<std::uint64_t> exec_update_items_by_ids(Connection& connection, ItemIds item_ids, const UpdatedItemData& data,
    std::int64_t now_ms, schema::Timestamp now);
Result<std::uint64_t> exec_update_item_value(Connection& connection, std::string_view item_id, std::optional<std::string_view> value,
    std::int64_t now_ms, schema::Timestamp now);
Result<std::uint64_t> exec_update_item_image(Connection& connection, std::string_view item_id, const schema::ItemImageFromFile& image,
    std::int64_t now_ms, schema::Timestamp now);
Result<std::uint64_t> exec_update_item_uploaded_image(Connection& connection, std::string_view item_id, const schema::ItemImageFromFile& image,
    std::int64_t now_ms, schema::Timestamp now);
Result<std::uint64_t> exec_update_item_image_from_history(Connection& connection, std::string_view item_id,
    const schema::ItemImageFromHistory& image, std::int64_t now_ms, schema::Timestamp now);
Result<std::uint64_t> exec_clear_item_image(Connection& connection, std::string_view item_id);
// The id comes first here, while the swap calls below take the order number first.
Result<std::uint64_t> exec_update_item_pin(Connection& connection, std::string_view item_id, bool is_pinned,
    std::optional<std::int32_t> pinned_order_number);
Result<std::uint64_t> exec_unpin_all_items(Connection& connection);
Result<std::uint64_t> exec_swap_item_pinned_order_first(Connection& connection, std::optional<std::int32_t> pinned_order_number, std::string_view item_id);
Result<std::uint64_t> exec_swap_item_pinned_order_second(Connection& connection, std::optional<std::int32_t> pinned_order_number, std::string_view item_id);
Result<std::uint64_t> exec_update_item_is_menu_on_link(Connection& connection, std::string_view item_id);
Result<std::uint64_t> exec_update_item_is_menu_on_menu_delete(Connection& connection, std::string_view item_id);
Result<std::uint64_t> exec_update_items_is_menu_by_ids(Connection& connection, ItemIds item_ids);
// Read load_item_image_path before this call if the image file must be removed too, as the path
// goes with the row.
Result<std::uint64_t> exec_delete_item_by_id(Connection& connection, std::string_view item_id);
Result<std::uint64_t> exec_delete_items_by_ids(Connection& connection, ItemIds item_ids);
Result<std::uint64_t> exec_delete_menu_items_by_ids(Connection& connection, ItemIds item_ids);
Result<std::uint64_t> exec_delete_collection_items(Connection& connection, ItemIds item_ids);

// First rows: a missing row is the NotFound failure "Record not found".
Result<Item> load_item_by_id(Connection& connection, std::string_view item_id);
// A lighter read than load_item_by_id for pin changes, since it fetches just the pin state.
Result<ItemPinState> load_item_pin_state(Connection& connection, std::string_view item_id);
Result<ItemPinState> load_next_pinned_item(Connection& connection, std::int32_t pinned_order_number);
Result<ItemPinState> load_previous_pinned_item(Connection& connection, std::int32_t pinned_order_number);
Result<std::optional<std::int32_t>> load_max_item_pinned_order(Connection& connection);
Result<ItemImageInfo> load_item_image_path(Connection& connection, std::string_view item_id);
// An unknown item gives a failure, not false, so check the Result before reading the bool inside
// it.
Result<bool> load_item_is_clip(Connection& connection, std::string_view item_id);

Result<std::vector<ItemImageInfo>> load_items_image_paths_by_ids(Connection& connection, ItemIds item_ids);
Result<std::vector<std::string>> load_item_image_paths(Connection& connection);
// Takes a list of item ids and returns ids, not flags. Compare against the input to find those
// that were left out.
Result<std::vector<std::string>> load_clip_item_ids(Connection& connection, ItemIds item_ids);

}
