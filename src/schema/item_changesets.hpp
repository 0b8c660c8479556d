#pragma once
// The item statements built from records: the insert of a full row and the
// updates whose SET list holds the present fields of an UpdatedItemData.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "models/item_records.hpp"
#include "schema/item_row.hpp"
#include "schema/sql_render.hpp"

namespace corvanta::schema {

// INSERT INTO items with the present fields, in insert order (is_protected
// stands before is_pinned and is_favorite).
Statement insert_item_stmt(const Item& item);

// Which single-row update a payload takes (first rule that holds):
// Flags when isCommand, isWebRequest or isWebScraping is given (clears the last
// command output and its time); Run when commandRequestOutput is given (stamps
// the run time); Plain when no content field is given; otherwise Touch (stamps
// updated_at and updated_date).
enum class ItemUpdateForm { Flags, Run, Plain, Touch };
ItemUpdateForm item_update_form(const models::UpdatedItemData& data);

// Single-row updates write item_id first, with the condition's id.
Statement update_item_by_id_stmt(const models::UpdatedItemData& data, std::int64_t now_ms, Timestamp now, std::string_view item_id);
Statement update_item_by_id_plain_stmt(const models::UpdatedItemData& data, std::string_view item_id);
Statement update_item_by_id_flags_stmt(const models::UpdatedItemData& data, std::string_view item_id);
Statement update_item_by_id_run_stmt(const models::UpdatedItemData& data, std::int64_t now_ms, std::string_view item_id);
// The id-list update never writes item_id and always stamps both times.
Statement update_items_by_ids_stmt(const models::UpdatedItemData& data, std::int64_t now_ms, Timestamp now,
    std::span<const std::string> item_ids);

}
