/*
 * Builds the insert and the record-driven updates of items from the fields a record holds. The
 * insert gathers the present columns and sorts them by insert slot. A single-row update takes its
 * SET list from record_set, adds what its form needs and ends in update_by_id. item_update_form
 * just names the form, so the caller has to pick the matching statement function itself.
 */
#include "schema/item_changesets.hpp"

#include <algorithm>

#include "schema/columns.hpp"
#include "schema/record_columns.hpp"

namespace corvanta::schema {

namespace {

Condition by_id(std::string_view item_id) { return equals({items_table, "item_id"}, value_of(item_id)); }

// The column must be in item_column_table, since the search result is read without a check.
// Columns of an Item qualify because its field table and this one expand from the same
// definitions.
int insert_slot(std::string_view column)
{
    auto place = std::find_if(item_column_table.begin(), item_column_table.end(),
        [&](const ItemColumnPlace& entry) { return entry.column == column; });
    return place->insert_slot;
}

Statement update_by_id(Assignments set, std::string_view item_id) { return render_fixed_update(items_table, set, by_id(item_id)); }

Assignments record_set(const models::UpdatedItemData& data, std::string_view item_id)
{
    return single_row_changeset(data, "item_id", item_id);
}

}

Statement insert_item_stmt(const Item& item)
{
    Assignments values = present_columns(item);
    // present_columns yields table order, which differs from the insert order, so the slots
    // decide.
    std::stable_sort(values.begin(), values.end(),
        [](const Assignment& left, const Assignment& right) { return insert_slot(left.column) < insert_slot(right.column); });
    return render_insert("INSERT", items_table, values);
}

ItemUpdateForm item_update_form(const models::UpdatedItemData& data)
{
    // Presence counts here, not the value: a payload that sets is_command to false still takes the
    // Flags form.
    if (data.is_command || data.is_web_request || data.is_web_scraping)
        return ItemUpdateForm::Flags;
    if (data.command_request_output)
        return ItemUpdateForm::Run;
    bool content = data.name || data.description || data.value || data.detected_language || data.is_code || data.is_text
        || data.is_image;
    return content ? ItemUpdateForm::Touch : ItemUpdateForm::Plain;
}

Statement update_item_by_id_stmt(const models::UpdatedItemData& data, std::int64_t now_ms, Timestamp now, std::string_view item_id)
{
    return update_by_id(with_touch(record_set(data, item_id), now_ms, now), item_id);
}

Statement update_item_by_id_plain_stmt(const models::UpdatedItemData& data, std::string_view item_id)
{
    return update_by_id(record_set(data, item_id), item_id);
}

Statement update_item_by_id_flags_stmt(const models::UpdatedItemData& data, std::string_view item_id)
{
    Assignments set = record_set(data, item_id);
    set.push_back({"command_request_output", null_value()});
    set.push_back({"command_request_last_run_at", null_value()});
    return update_by_id(std::move(set), item_id);
}

Statement update_item_by_id_run_stmt(const models::UpdatedItemData& data, std::int64_t now_ms, std::string_view item_id)
{
    Assignments set = record_set(data, item_id);
    set.push_back({"command_request_last_run_at", value_of(now_ms)});
    return update_by_id(std::move(set), item_id);
}

Statement update_items_by_ids_stmt(const models::UpdatedItemData& data, std::int64_t now_ms, Timestamp now,
    std::span<const std::string> item_ids)
{
    // item_id is skipped because one SET list applies to every listed row, and a single id can't
    // be written to them all.
    return render_fixed_update(items_table, with_touch(present_columns(data, "item_id"), now_ms, now),
        in_list({items_table, "item_id"}, item_ids));
}

}
