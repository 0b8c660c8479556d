/*
 * Builds the reads, fixed updates and deletes of items whose shape doesn't depend on which fields
 * a record holds. Reads go through select_from_items with a column list whose order must match the
 * members of the row type in the returned Query. Updates spell out their SET list, so an absent
 * optional is still assigned instead of being left out. Image and value updates also pass through
 * with_touch to stamp the update times, while pin, menu-flag and image-clearing updates leave
 * those times alone.
 */
#include "schema/item_statements.hpp"

#include "schema/columns.hpp"
#include "schema/item_row.hpp"

namespace corvanta::schema {

namespace {

Column item(std::string_view name) { return {items_table, name}; }

Condition by_id(std::string_view item_id) { return equals(item("item_id"), value_of(item_id)); }

// Shared by the reads here. Without an order_by the rows come in no promised order, and without a
// limit every match is returned, which is what the id-list reads rely on.
Statement select_from_items(std::string columns, std::optional<Condition> where, std::string order_by = {},
    std::optional<std::int64_t> limit = std::nullopt)
{
    Select select;
    select.columns = std::move(columns);
    select.source = quote_identifier(items_table);
    select.where = std::move(where);
    select.order_by = std::move(order_by);
    select.limit = limit;
    return render_select(select);
}

const std::string& pin_state_columns()
{
    // Same order as the members of ItemPinState; change both together, as the row type is filled
    // by column position.
    static constexpr std::array<std::string_view, 3> names = {"item_id", "is_pinned", "pinned_order_number"};
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::string list = column_list(items_table, names);
    return list;
}

const std::string& image_path_columns()
{
    // Same order as the members of ItemImageInfo.
    static constexpr std::array<std::string_view, 2> names = {"is_image", "image_path_full_res"};
    static const std::string list = column_list(items_table, names);
    return list;
}

}

const std::string& item_columns()
{
    // Follows item_column_names, which expands from the same definitions as the members of Item,
    // so a new column reaches the list and the record together.
    static const std::string list = column_list(items_table, item_column_names);
    return list;
}

Query<Item> select_item_by_id_stmt(std::string_view item_id) { return select_from_items(item_columns(), by_id(item_id), {}, 1); }

Query<ItemPinState> select_item_pin_state_stmt(std::string_view item_id) { return select_from_items(pin_state_columns(), by_id(item_id), {}, 1); }

// Finds the nearest lower order number: descending order with a limit of 1 puts the closest one
// first. With numbers 1, 3 and 4, the item before 4 is the one at 3. Rows whose number is NULL
// never satisfy the comparison.
Query<ItemPinState> select_previous_pinned_item_stmt(std::int32_t pinned_order_number)
{
    return select_from_items(pin_state_columns(), compare(item("pinned_order_number"), "<", value_of(pinned_order_number)),
        descending(item("pinned_order_number")), 1);
}

// Mirror of the previous-item read: ascending order makes the smallest larger number come first.
// With numbers 1, 3 and 4, the item after 1 is the one at 3, so gaps in the numbering do no harm.
Query<ItemPinState> select_next_pinned_item_stmt(std::int32_t pinned_order_number)
{
    return select_from_items(pin_state_columns(), compare(item("pinned_order_number"), ">", value_of(pinned_order_number)),
        ascending(item("pinned_order_number")), 1);
}

// An aggregate without GROUP BY answers one row even for an empty table. Its value is then NULL,
// as it is when no row has an order number, hence the optional result.
Query<std::optional<std::int32_t>> select_max_item_pinned_order_stmt()
{
    return select_from_items("max(" + qualified(item("pinned_order_number")) + ")", std::nullopt, {}, 1);
}

Query<ItemImageInfo> select_item_image_path_stmt(std::string_view item_id) { return select_from_items(image_path_columns(), by_id(item_id), {}, 1); }

// The rows carry no item_id and no set order, so a caller can't pair them with the ids it passed.
// Ids without a row are simply missing from the result.
Query<ItemImageInfo> select_items_image_paths_by_ids_stmt(std::span<const std::string> item_ids)
{
    return select_from_items(image_path_columns(), in_list(item("item_id"), item_ids));
}

Query<std::string> select_item_image_paths_stmt()
{
    // The NULL filter is what allows a plain string as the row type. Paths shared by several items
    // appear once per item.
    return select_from_items(qualified(item("image_path_full_res")), is_not_null(item("image_path_full_res")));
}

Query<bool> select_item_is_clip_stmt(std::string_view item_id) { return select_from_items(qualified(item("is_clip")), by_id(item_id), {}, 1); }

// Narrows the given ids to those whose is_clip is true; rows with false or NULL drop out.
Query<std::string> select_clip_item_ids_stmt(std::span<const std::string> item_ids)
{
    return select_from_items(qualified(item("item_id")),
        both(in_list(item("item_id"), item_ids), equals(item("is_clip"), value_of(true))));
}

Statement update_item_image_stmt(const ItemImageFromFile& image, std::int64_t updated_at, Timestamp updated_date, std::string_view item_id)
{
    // image_scale isn't in this list, so the item keeps its present scale, unlike in the
    // uploaded-image update.
    Assignments set = {{"image_path_full_res", value_of(image.image_path_full_res)}, {"is_image", value_of(true)},
        {"image_height", value_of(image.image_height)}, {"image_width", value_of(image.image_width)},
        {"image_data_url", value_of(image.image_data_url)}, {"image_hash", value_of(image.image_hash)},
        {"image_type", value_of(image.image_type)}};
    return render_fixed_update(items_table, with_touch(std::move(set), updated_at, updated_date), by_id(item_id));
}

Statement update_item_uploaded_image_stmt(const ItemImageFromFile& image, std::int64_t updated_at, Timestamp updated_date, std::string_view item_id)
{
    // A new upload starts at scale 1, so a scale left from an earlier image doesn't carry over.
    Assignments set = {{"image_path_full_res", value_of(image.image_path_full_res)},
        {"image_data_url", value_of(image.image_data_url)}, {"image_height", value_of(image.image_height)},
        {"image_width", value_of(image.image_width)}, {"image_hash", value_of(image.image_hash)},
        {"image_type", value_of(image.image_type)}, {"image_scale", value_of(std::int32_t{1})}, {"is_image", value_of(true)}};
    return render_fixed_update(items_table, with_touch(std::move(set), updated_at, updated_date), by_id(item_id));
}

Statement update_item_image_from_history_stmt(const ItemImageFromHistory& image, std::int64_t updated_at, Timestamp updated_date, std::string_view item_id)
{
    // The history record has no type member, so the type is fixed to png. is_image isn't written
    // here, so this statement alone doesn't turn an item into an image item; the preview height is
    // copied, which the file-based updates don't do.
    Assignments set = {{"image_path_full_res", value_of(image.image_path_full_res)},
        {"image_data_url", value_of(image.image_data_url)}, {"image_height", value_of(image.image_height)},
        {"image_width", value_of(image.image_width)}, {"image_preview_height", value_of(image.image_preview_height)},
        {"image_hash", value_of(image.image_hash)}, {"image_type", value_of("png")}};
    return render_fixed_update(items_table, with_touch(std::move(set), updated_at, updated_date), by_id(item_id));
}

Statement clear_item_image_stmt(std::string_view item_id)
{
    // Resets the scale to 1 instead of NULL and leaves is_image as it was, so a caller that wants
    // the item to stop being an image must change that flag separately.
    Assignments set = {{"image_path_full_res", null_value()}, {"image_data_url", null_value()}, {"image_height", null_value()},
        {"image_width", null_value()}, {"image_hash", null_value()}, {"image_type", null_value()},
        {"image_scale", value_of(std::int32_t{1})}, {"image_preview_height", null_value()}};
    return render_fixed_update(items_table, set, by_id(item_id));
}

Statement update_item_value_stmt(std::optional<std::string_view> value, std::int64_t updated_at, Timestamp updated_date, std::string_view item_id)
{
    return render_fixed_update(items_table, with_touch({{"value", value_of(value)}}, updated_at, updated_date), by_id(item_id));
}

// Writes the flag and the order number in one statement, so a reader never sees one changed
// without the other.
Statement update_item_pin_stmt(bool is_pinned, std::optional<std::int32_t> pinned_order_number, std::string_view item_id)
{
    return render_fixed_update(items_table,
        {{"is_pinned", value_of(is_pinned)}, {"pinned_order_number", value_of(pinned_order_number)}}, by_id(item_id));
}

Statement unpin_all_items_stmt()
{
    // The condition limits the write to rows that are pinned now. Their order number becomes 0,
    // not NULL, so they still take part in the max and in the order comparisons above.
    return render_fixed_update(items_table, {{"is_pinned", value_of(false)}, {"pinned_order_number", value_of(std::int32_t{0})}},
        equals(item("is_pinned"), value_of(true)));
}

// Sets the number of one row only; exchanging two items takes two calls, each with the other
// item's number.
Statement swap_item_pinned_order_stmt(std::optional<std::int32_t> pinned_order_number, std::string_view item_id)
{
    Assignments set;
    set.push_back({"pinned_order_number", value_of(pinned_order_number)});
    return render_fixed_update(items_table, set, by_id(item_id));
}

Statement update_item_is_menu_stmt(bool is_menu, std::string_view item_id)
{
    return render_fixed_update(items_table, {{"is_menu", value_of(is_menu)}}, by_id(item_id));
}

Statement update_items_is_menu_by_ids_stmt(bool is_menu, std::span<const std::string> item_ids)
{
    return render_fixed_update(items_table, {{"is_menu", value_of(is_menu)}}, in_list(item("item_id"), item_ids));
}

Statement delete_item_by_id_stmt(std::string_view item_id)
{
    // render_delete takes the condition by address, so it needs a named variable that lives until
    // the call returns.
    auto where = by_id(item_id);
    return render_delete(items_table, &where);
}

Statement delete_items_by_ids_stmt(std::span<const std::string> item_ids)
{
    auto where = in_list(item("item_id"), item_ids);
    return render_delete(items_table, &where);
}

}
