/*
 * Declares the database calls behind collections and what hangs from them: writes give back a row
 * count, while reads give one record, a list, or rows handed to a callback. The functions share no
 * state beyond the Connection passed in, so work that spans several calls needs a transaction
 * opened by the caller if it must succeed or fail as a whole. Menu order is kept by combining
 * calls that read or set one entry's place with calls that shift its neighbours. Ids arrive as
 * borrowed views, so their strings must stay alive for the length of the call.
 */
#pragma once
// The operations on collections, tabs, clip placements and menu entries: one
// statement each, in autocommit on the caller's connection.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/row_records.hpp"
#include "db/statement.hpp"
#include "models/move_records.hpp"

namespace corvanta::db {

using EntryIds = std::span<const std::string>;
using OptionalParent = std::optional<std::string_view>;

Result<std::uint64_t> exec_insert_collection(Connection& connection, const models::Collection& collection);
Result<std::uint64_t> exec_insert_tab(Connection& connection, const models::Tab& tab);
Result<std::uint64_t> exec_insert_collection_clip(Connection& connection, const models::CollectionClip& clip);
Result<std::uint64_t> exec_insert_collection_menu(Connection& connection, const models::CollectionMenu& entry);
Result<std::uint64_t> exec_update_collection(Connection& connection, std::string_view collection_id, const models::UpdatedCollectionData& data);
Result<std::uint64_t> exec_update_tab(Connection& connection, std::string_view tab_id, const models::UpdatedTabData& data);
// Selects the collection and deselects every other one, in one statement.
Result<std::uint64_t> exec_select_collection_raw(Connection& connection, std::string_view collection_id);
Result<std::uint64_t> exec_move_collection_clip(Connection& connection, const models::UpdatedOnMoveClipData& move);
// The collection row, its tabs, its clip placements and its menu entries each have their own
// delete call. Run outside a transaction, each one commits by itself, so a failure between them
// leaves the earlier deletes in place.
Result<std::uint64_t> exec_delete_collection_by_id(Connection& connection, std::string_view collection_id);
Result<std::uint64_t> exec_delete_tab_by_id(Connection& connection, std::string_view tab_id);
Result<std::uint64_t> exec_delete_tabs_by_collection_id(Connection& connection, std::string_view collection_id);
Result<std::uint64_t> exec_delete_collection_clips_by_collection_id(Connection& connection, std::string_view collection_id);
Result<std::uint64_t> exec_delete_collection_clip(Connection& connection, std::string_view collection_id, std::string_view item_id);
Result<std::uint64_t> exec_delete_collection_clips_by_item_ids(Connection& connection, std::string_view collection_id, EntryIds item_ids);

// An empty parent_id means the entry has no parent. The call takes one entry's new place; the
// neighbours are renumbered through the shift calls below.
Result<std::uint64_t> exec_move_menu_entry(Connection& connection, OptionalParent parent_id, std::int32_t order_number,
    std::string_view collection_id, std::string_view item_id);
// Picks the entry by item id alone, with no collection id to narrow the match as
// exec_move_menu_entry has.
Result<std::uint64_t> exec_move_menu_item(Connection& connection, OptionalParent parent_id, std::int32_t order_number, std::string_view item_id);
Result<std::uint64_t> exec_shift_menu_order_at_root(Connection& connection, std::int32_t amount, std::string_view collection_id, std::int32_t position);
// The collection comes before the parent here, but exec_shift_menu_order_from_position takes the
// parent first. All of these ids convert from the same string types, so check the order when
// switching between the two.
Result<std::uint64_t> exec_shift_menu_order_in_parent(Connection& connection, std::int32_t amount, std::string_view collection_id,
    std::string_view parent_id, std::int32_t position);
// The exclusion list lets a caller place a group of entries and then shift the rest without moving
// that group a second time.
Result<std::uint64_t> exec_shift_menu_order_at_root_except(Connection& connection, std::int32_t amount, std::string_view collection_id,
    std::int32_t position, EntryIds excluded_item_ids);
Result<std::uint64_t> exec_shift_menu_order_in_parent_except(Connection& connection, std::int32_t amount, std::string_view collection_id,
    std::string_view parent_id, std::int32_t position, EntryIds excluded_item_ids);
Result<std::uint64_t> exec_shift_menu_order_from_position(Connection& connection, std::int32_t amount, OptionalParent parent_id,
    std::int32_t position, std::string_view collection_id, std::string_view item_id);
Result<std::uint64_t> exec_delete_collection_menu_entry(Connection& connection, std::string_view collection_id, std::string_view item_id);
Result<std::uint64_t> exec_delete_collection_menu_by_item_ids(Connection& connection, std::string_view collection_id, EntryIds item_ids);
Result<std::uint64_t> exec_delete_collection_menu_by_collection_id(Connection& connection, std::string_view collection_id);

// First rows: a missing row is the NotFound failure "Record not found".
Result<models::Collection> load_collection_row(Connection& connection, std::string_view collection_id);
// When no collection is selected the answer is the NotFound failure, so callers need to handle
// that case apart from a real read error.
Result<models::Collection> load_selected_collection(Connection& connection);
Result<MenuEntryPosition> load_menu_entry_position(Connection& connection, std::string_view collection_id, std::string_view item_id);

// For this and the other list reads, no match is an empty vector and not NotFound.
Result<std::vector<models::Collection>> load_all_collections(Connection& connection);
Result<std::vector<models::Tab>> load_tabs_by_collection_id(Connection& connection, std::string_view collection_id);
// Collects the full list before returning, so a failure part-way gives the caller no rows.
// visit_collection_clips may already have handed some rows over when it fails.
Result<std::vector<models::CollectionClipItem>> load_collection_clips(Connection& connection, std::string_view collection_id);
// The same rows one at a time, for answers written while they are read.
Status visit_collection_clips(Connection& connection, std::string_view collection_id,
    const std::function<void(models::CollectionClipItem&)>& visit);
Result<std::vector<models::CollectionMenuItem>> load_collection_menu_items(Connection& connection, std::string_view collection_id);
Result<std::vector<models::CollectionMenu>> load_menu_children(Connection& connection, std::string_view collection_id, std::string_view parent_id);
Result<std::vector<std::string>> load_collection_menu_item_ids(Connection& connection, std::string_view collection_id);

}
