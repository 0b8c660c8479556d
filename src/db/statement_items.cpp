/*
 * Carries out the item operations by handing a statement built in schema to execute, load_rows or
 * load_first. Which columns an update touches is decided by the builder, so the several update
 * functions can take the same UpdatedItemData and still write different things. Reads pair each
 * statement with a row function that must match its columns. Id lists are passed on whole, one
 * statement per call. No clock is read here: times come in as arguments, which lets one operation
 * give all its rows the same stamp.
 */
#include "db/statement_items.hpp"

#include "db/row_cursor.hpp"

namespace corvanta::db {

Result<std::uint64_t> exec_insert_item(Connection& connection, const Item& item)
{
    return execute(connection, schema::insert_item_stmt(item));
}

// Passes the time in two forms, a millisecond count and a Timestamp. Both should come from the
// same instant, since nothing here compares them.
Result<std::uint64_t> exec_update_item_by_id(Connection& connection, std::string_view item_id, const UpdatedItemData& data,
    std::int64_t now_ms, schema::Timestamp now)
{
    return execute(connection, schema::update_item_by_id_stmt(data, now_ms, now, item_id));
}

// Takes no time at all, so callers that want the update stamped with a time they choose need
// exec_update_item_by_id.
Result<std::uint64_t> exec_update_item_by_id_plain(Connection& connection, std::string_view item_id, const UpdatedItemData& data)
{
    return execute(connection, schema::update_item_by_id_plain_stmt(data, item_id));
}

Result<std::uint64_t> exec_update_item_by_id_flags(Connection& connection, std::string_view item_id, const UpdatedItemData& data)
{
    return execute(connection, schema::update_item_by_id_flags_stmt(data, item_id));
}

// Takes only the millisecond time, with no Timestamp to go with it.
Result<std::uint64_t> exec_update_item_by_id_run(Connection& connection, std::string_view item_id, const UpdatedItemData& data, std::int64_t now_ms)
{
    return execute(connection, schema::update_item_by_id_run_stmt(data, now_ms, item_id));
}

Result<std::uint64_t> exec_update_items_by_ids(Connection& connection, ItemIds item_ids, const UpdatedItemData& data,
    std::int64_t now_ms, schema::Timestamp now)
{
    return execute(connection, schema::update_items_by_ids_stmt(data, now_ms, now, item_ids));
}

// An empty optional and an empty string are different values here: the first means no value, the
// second a value of length zero. Do not turn one into the other before calling.
Result<std::uint64_t> exec_update_item_value(Connection& connection, std::string_view item_id, std::optional<std::string_view> value,
    std::int64_t now_ms, schema::Timestamp now)
{
    return execute(connection, schema::update_item_value_stmt(value, now_ms, now, item_id));
}

Result<std::uint64_t> exec_update_item_image(Connection& connection, std::string_view item_id, const schema::ItemImageFromFile& image,
    std::int64_t now_ms, schema::Timestamp now)
{
    return execute(connection, schema::update_item_image_stmt(image, now_ms, now, item_id));
}

Result<std::uint64_t> exec_update_item_uploaded_image(Connection& connection, std::string_view item_id, const schema::ItemImageFromFile& image,
    std::int64_t now_ms, schema::Timestamp now)
{
    return execute(connection, schema::update_item_uploaded_image_stmt(image, now_ms, now, item_id));
}

// Uses its own image type, ItemImageFromHistory, while the file and upload variants share
// ItemImageFromFile. The types keep a history image from being passed to the wrong update by
// mistake.
Result<std::uint64_t> exec_update_item_image_from_history(Connection& connection, std::string_view item_id,
    const schema::ItemImageFromHistory& image, std::int64_t now_ms, schema::Timestamp now)
{
    return execute(connection, schema::update_item_image_from_history_stmt(image, now_ms, now, item_id));
}

Result<std::uint64_t> exec_clear_item_image(Connection& connection, std::string_view item_id)
{
    return execute(connection, schema::clear_item_image_stmt(item_id));
}

Result<std::uint64_t> exec_update_item_pin(Connection& connection, std::string_view item_id, bool is_pinned,
    std::optional<std::int32_t> pinned_order_number)
{
    return execute(connection, schema::update_item_pin_stmt(is_pinned, pinned_order_number, item_id));
}

Result<std::uint64_t> exec_unpin_all_items(Connection& connection) { return execute(connection, schema::unpin_all_items_stmt()); }

// First half of a swap, with the same statement as exec_swap_item_pinned_order_second. To exchange
// items at 4 and 5, read both numbers, write 5 to the first item and then 4 to the second. Until
// the second write both hold 5.
Result<std::uint64_t> exec_swap_item_pinned_order_first(Connection& connection, std::optional<std::int32_t> pinned_order_number, std::string_view item_id)
{
    return execute(connection, schema::swap_item_pinned_order_stmt(pinned_order_number, item_id));
}

Result<std::uint64_t> exec_swap_item_pinned_order_second(Connection& connection, std::optional<std::int32_t> pinned_order_number, std::string_view item_id)
{
    return execute(connection, schema::swap_item_pinned_order_stmt(pinned_order_number, item_id));
}

// Sets the menu flag to true; exec_update_item_is_menu_on_menu_delete is its opposite. The value
// is fixed in the body, so the function name is the only sign of it at the call site.
Result<std::uint64_t> exec_update_item_is_menu_on_link(Connection& connection, std::string_view item_id)
{
    return execute(connection, schema::update_item_is_menu_stmt(true, item_id));
}

Result<std::uint64_t> exec_update_item_is_menu_on_menu_delete(Connection& connection, std::string_view item_id)
{
    return execute(connection, schema::update_item_is_menu_stmt(false, item_id));
}

// Always clears the flag, although the name does not say so. There is no bulk call here that sets
// it.
Result<std::uint64_t> exec_update_items_is_menu_by_ids(Connection& connection, ItemIds item_ids)
{
    return execute(connection, schema::update_items_is_menu_by_ids_stmt(false, item_ids));
}

Result<std::uint64_t> exec_delete_item_by_id(Connection& connection, std::string_view item_id)
{
    return execute(connection, schema::delete_item_by_id_stmt(item_id));
}

Result<std::uint64_t> exec_delete_items_by_ids(Connection& connection, ItemIds item_ids)
{
    return execute(connection, schema::delete_items_by_ids_stmt(item_ids));
}

// Runs the same delete as exec_delete_items_by_ids and adds no check that the ids belong to menu
// items. Choosing the right ids is up to the caller, and the same holds for
// exec_delete_collection_items.
Result<std::uint64_t> exec_delete_menu_items_by_ids(Connection& connection, ItemIds item_ids)
{
    return exec_delete_items_by_ids(connection, item_ids);
}

Result<std::uint64_t> exec_delete_collection_items(Connection& connection, ItemIds item_ids)
{
    return exec_delete_items_by_ids(connection, item_ids);
}

Result<Item> load_item_by_id(Connection& connection, std::string_view item_id)
{
    return load_first(connection, schema::select_item_by_id_stmt(item_id), build_item_row);
}

Result<ItemPinState> load_item_pin_state(Connection& connection, std::string_view item_id)
{
    return load_first(connection, schema::select_item_pin_state_stmt(item_id), build_item_pin_state_row);
}

// Reads only the pin state, not a full item, which is enough for a swap: it supplies the
// neighbour's id and number.
Result<ItemPinState> load_next_pinned_item(Connection& connection, std::int32_t pinned_order_number)
{
    return load_first(connection, schema::select_next_pinned_item_stmt(pinned_order_number), build_item_pin_state_row);
}

Result<ItemPinState> load_previous_pinned_item(Connection& connection, std::int32_t pinned_order_number)
{
    return load_first(connection, schema::select_previous_pinned_item_stmt(pinned_order_number), build_item_pin_state_row);
}

// There are two layers to check. A failure means the read went wrong, while a success holding an
// empty optional means there is no highest number yet.
Result<std::optional<std::int32_t>> load_max_item_pinned_order(Connection& connection)
{
    return load_first(connection, schema::select_max_item_pinned_order_stmt(), read_first_column<std::optional<std::int32_t>>);
}

Result<ItemImageInfo> load_item_image_path(Connection& connection, std::string_view item_id)
{
    return load_first(connection, schema::select_item_image_path_stmt(item_id), build_item_image_info_row);
}

Result<bool> load_item_is_clip(Connection& connection, std::string_view item_id)
{
    return load_first(connection, schema::select_item_is_clip_stmt(item_id), read_first_column<bool>);
}

// Ids without a matching row yield nothing instead of a failure, so the result can be shorter than
// item_ids. Match rows by their contents, not by position in the list.
Result<std::vector<ItemImageInfo>> load_items_image_paths_by_ids(Connection& connection, ItemIds item_ids)
{
    return load_rows(connection, schema::select_items_image_paths_by_ids_stmt(item_ids), build_item_image_info_row);
}

Result<std::vector<std::string>> load_item_image_paths(Connection& connection)
{
    return load_rows(connection, schema::select_item_image_paths_stmt(), read_first_column<std::string>);
}

Result<std::vector<std::string>> load_clip_item_ids(Connection& connection, ItemIds item_ids)
{
    return load_rows(connection, schema::select_clip_item_ids_stmt(item_ids), read_first_column<std::string>);
}

}
