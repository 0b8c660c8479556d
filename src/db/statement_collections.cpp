/*
 * Pairs the statements for collections, tabs, clips and menu entries with the call that runs them.
 * The exec_ functions return the count that execute or execute_raw reports, while the load_
 * functions read rows through load_first or load_rows with a row builder named at the call.
 * Nothing here begins a transaction, so a caller whose changes must hold together, such as
 * shifting menu orders and then moving an entry, has to provide one around the calls.
 */
#include "db/statement_collections.hpp"

#include "db/row_cursor.hpp"
#include "schema/collection_statements.hpp"
#include "schema/menu_statements.hpp"

namespace corvanta::db {

Result<std::uint64_t> exec_insert_collection(Connection& connection, const models::Collection& collection)
{
    return execute(connection, schema::insert_collection_stmt(collection));
}

Result<std::uint64_t> exec_insert_tab(Connection& connection, const models::Tab& tab) { return execute(connection, schema::insert_tab_stmt(tab)); }

Result<std::uint64_t> exec_insert_collection_clip(Connection& connection, const models::CollectionClip& clip)
{
    return execute(connection, schema::insert_collection_clip_stmt(clip));
}

Result<std::uint64_t> exec_insert_collection_menu(Connection& connection, const models::CollectionMenu& entry)
{
    return execute(connection, schema::insert_collection_menu_stmt(entry));
}

// The count is the only sign of a missing row: an update that matches nothing succeeds with 0, so
// a caller that needs the collection to exist has to test it. The same goes for the other updates
// and deletes here.
Result<std::uint64_t> exec_update_collection(Connection& connection, std::string_view collection_id, const models::UpdatedCollectionData& data)
{
    return execute(connection, schema::update_collection_stmt(data, collection_id));
}

Result<std::uint64_t> exec_update_tab(Connection& connection, std::string_view tab_id, const models::UpdatedTabData& data)
{
    return execute(connection, schema::update_tab_stmt(data, tab_id));
}

Result<std::uint64_t> exec_select_collection_raw(Connection& connection, std::string_view collection_id)
{
    // This SQL is a fixed text and not a built statement, so the values are listed by hand. A
    // change to its placeholders has to be matched here in number and order.
    std::vector<schema::Value> values = {schema::value_of(collection_id)};
    return execute_raw(connection, schema::mark_selected_collection_sql, values);
}

Result<std::uint64_t> exec_move_collection_clip(Connection& connection, const models::UpdatedOnMoveClipData& move)
{
    // A missing parent is passed on as an absent value and not as an empty id, which would be a
    // different value in the database.
    OptionalParent parent = move.parent_id ? OptionalParent(*move.parent_id) : std::nullopt;
    return execute(connection, schema::move_collection_clip_stmt(parent, move.tab_id, move.order_number, move.collection_id, move.item_id));
}

// Runs one statement for the collection itself. Its tabs, clips and menu entries have their own
// functions that take the collection id.
Result<std::uint64_t> exec_delete_collection_by_id(Connection& connection, std::string_view collection_id)
{
    return execute(connection, schema::delete_collection_by_id_stmt(collection_id));
}

Result<std::uint64_t> exec_delete_tab_by_id(Connection& connection, std::string_view tab_id)
{
    return execute(connection, schema::delete_tab_by_id_stmt(tab_id));
}

Result<std::uint64_t> exec_delete_tabs_by_collection_id(Connection& connection, std::string_view collection_id)
{
    return execute(connection, schema::delete_tabs_by_collection_id_stmt(collection_id));
}

Result<std::uint64_t> exec_delete_collection_clips_by_collection_id(Connection& connection, std::string_view collection_id)
{
    return execute(connection, schema::delete_collection_clips_by_collection_id_stmt(collection_id));
}

Result<std::uint64_t> exec_delete_collection_clip(Connection& connection, std::string_view collection_id, std::string_view item_id)
{
    return execute(connection, schema::delete_collection_clip_stmt(collection_id, item_id));
}

// The whole id list goes into a single statement; it is not split the way load_rows_in_chunks
// splits ids for reading.
Result<std::uint64_t> exec_delete_collection_clips_by_item_ids(Connection& connection, std::string_view collection_id, EntryIds item_ids)
{
    return execute(connection, schema::delete_collection_clips_by_item_ids_stmt(collection_id, item_ids));
}

// collection_id and item_id have the same type, so swapping them still compiles; the collection
// comes first here and in the delete functions that take both.
Result<std::uint64_t> exec_move_menu_entry(Connection& connection, OptionalParent parent_id, std::int32_t order_number,
    std::string_view collection_id, std::string_view item_id)
{
    return execute(connection, schema::move_menu_entry_stmt(parent_id, order_number, collection_id, item_id));
}

// Unlike exec_move_menu_entry this takes no collection id, so the caller cannot name the
// collection the change should be limited to.
Result<std::uint64_t> exec_move_menu_item(Connection& connection, OptionalParent parent_id, std::int32_t order_number, std::string_view item_id)
{
    return execute(connection, schema::move_menu_item_stmt(parent_id, order_number, item_id));
}

// amount and position are both std::int32_t and would compile if swapped; amount comes first in
// each of the shift functions. It is signed, so a caller can pass -1 as well as 1.
Result<std::uint64_t> exec_shift_menu_order_at_root(Connection& connection, std::int32_t amount, std::string_view collection_id, std::int32_t position)
{
    return execute(connection, schema::shift_menu_order_at_root_stmt(amount, collection_id, position));
}

// The parent is required here, so a caller holding an OptionalParent has to choose between this
// function and exec_shift_menu_order_at_root.
Result<std::uint64_t> exec_shift_menu_order_in_parent(Connection& connection, std::int32_t amount, std::string_view collection_id,
    std::string_view parent_id, std::int32_t position)
{
    return execute(connection, schema::shift_menu_order_in_parent_stmt(amount, collection_id, parent_id, position));
}

Result<std::uint64_t> exec_shift_menu_order_at_root_except(Connection& connection, std::int32_t amount, std::string_view collection_id,
    std::int32_t position, EntryIds excluded_item_ids)
{
    return execute(connection, schema::shift_menu_order_at_root_except_stmt(amount, collection_id, position, excluded_item_ids));
}

// The excluded ids travel in the same statement as the shift, so no second call is needed to pass
// them. collection_id comes before parent_id, and the compiler will not notice if the two are
// exchanged.
Result<std::uint64_t> exec_shift_menu_order_in_parent_except(Connection& connection, std::int32_t amount, std::string_view collection_id,
    std::string_view parent_id, std::int32_t position, EntryIds excluded_item_ids)
{
    return execute(connection, schema::shift_menu_order_in_parent_except_stmt(amount, collection_id, parent_id, position, excluded_item_ids));
}

// Takes an OptionalParent, so one function accepts a parent or none. The order differs from the
// shifts above: parent_id and position come before collection_id.
Result<std::uint64_t> exec_shift_menu_order_from_position(Connection& connection, std::int32_t amount, OptionalParent parent_id,
    std::int32_t position, std::string_view collection_id, std::string_view item_id)
{
    return execute(connection, schema::shift_menu_order_from_position_stmt(amount, parent_id, position, collection_id, item_id));
}

Result<std::uint64_t> exec_delete_collection_menu_entry(Connection& connection, std::string_view collection_id, std::string_view item_id)
{
    return execute(connection, schema::delete_collection_menu_entry_stmt(collection_id, item_id));
}

Result<std::uint64_t> exec_delete_collection_menu_by_item_ids(Connection& connection, std::string_view collection_id, EntryIds item_ids)
{
    return execute(connection, schema::delete_collection_menu_by_item_ids_stmt(collection_id, item_ids));
}

Result<std::uint64_t> exec_delete_collection_menu_by_collection_id(Connection& connection, std::string_view collection_id)
{
    return execute(connection, schema::delete_collection_menu_by_collection_id_stmt(collection_id));
}

// A missing row is the NotFound failure from first_row, while a row that cannot be decoded is a
// Database failure, so callers can tell the two apart.
Result<models::Collection> load_collection_row(Connection& connection, std::string_view collection_id)
{
    return load_first(connection, schema::select_collection_row_stmt(collection_id), build_collection_row);
}

// When no row is selected this fails with NotFound and does not return an empty collection. If the
// query gives several rows, only the first is read.
Result<models::Collection> load_selected_collection(Connection& connection)
{
    return load_first(connection, schema::select_selected_collection_stmt(), build_collection_row);
}

// The builder allows NULL in column 0 but not in column 1, so an entry without a parent loads
// normally while one without an order number fails.
Result<MenuEntryPosition> load_menu_entry_position(Connection& connection, std::string_view collection_id, std::string_view item_id)
{
    return load_first(connection, schema::select_menu_entry_position_stmt(collection_id, item_id), build_menu_entry_position_row);
}

// Having no collections gives an empty list and not NotFound. One row that cannot be decoded fails
// the whole load, and the rows already read are dropped.
Result<std::vector<models::Collection>> load_all_collections(Connection& connection)
{
    return load_rows(connection, schema::select_all_collections_stmt(), build_collection_row);
}

Result<std::vector<models::Tab>> load_tabs_by_collection_id(Connection& connection, std::string_view collection_id)
{
    return load_rows(connection, schema::select_tabs_by_collection_id_stmt(collection_id), build_tab_row);
}

Result<std::vector<models::CollectionClipItem>> load_collection_clips(Connection& connection, std::string_view collection_id)
{
    return load_rows(connection, schema::select_collection_clips_stmt(collection_id), build_collection_clip_item_row);
}

// Runs the same query as load_collection_clips but keeps one clip in memory at a time. The visitor
// may change or move from its clip, which is discarded afterwards, but must not keep a reference
// to it. It cannot stop the walk, and if a later row fails, the earlier clips have already been
// visited.
Status visit_collection_clips(Connection& connection, std::string_view collection_id,
    const std::function<void(models::CollectionClipItem&)>& visit)
{
    return visit_rows(connection, schema::select_collection_clips_stmt(collection_id), build_collection_clip_item_row, visit);
}

Result<std::vector<models::CollectionMenuItem>> load_collection_menu_items(Connection& connection, std::string_view collection_id)
{
    return load_rows(connection, schema::select_collection_menu_items_stmt(collection_id), build_collection_menu_item_row);
}

Result<std::vector<models::CollectionMenu>> load_menu_children(Connection& connection, std::string_view collection_id, std::string_view parent_id)
{
    return load_rows(connection, schema::select_menu_children_stmt(collection_id, parent_id), build_menu_entry_row);
}

Result<std::vector<std::string>> load_collection_menu_item_ids(Connection& connection, std::string_view collection_id)
{
    // Reads position 0 as a required text, so the query has to put the item id first, and a NULL
    // id fails the whole list.
    return load_rows(connection, schema::select_collection_menu_item_ids_stmt(collection_id), read_first_column<std::string>);
}

}
