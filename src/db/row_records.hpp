#pragma once
// Row builders: field k of a record is filled from column k of the row, by
// walking the record's field table; the read kind follows the field's kind and
// whether it may hold no value. The builders of the partial rows are here too,
// and the reader a typed query picks by its row type.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "db/row.hpp"
#include "models/clipboard_history.hpp"
#include "models/collection_records.hpp"
#include "models/field_table.hpp"
#include "models/link_metadata.hpp"
#include "models/listed_items.hpp"
#include "models/setting.hpp"
#include "schema/item_row.hpp"
#include "schema/partial_rows.hpp"

namespace corvanta::db {

Decoded<void> build_fields(const Row& row, const models::RecordSchemaView& schema, void* record);

template<models::Record R>
Decoded<R> build_record(const Row& row)
{
    R record{};
    if (auto built = build_fields(row, models::schema_of<R>(), &record); !built)
        return std::unexpected(std::move(built).error());
    return record;
}

inline Decoded<models::ClipboardHistory> build_history_row(const Row& row) { return build_record<models::ClipboardHistory>(row); }
inline Decoded<models::LinkMetadata> build_link_metadata_row(const Row& row) { return build_record<models::LinkMetadata>(row); }
inline Decoded<models::Setting> build_setting_row(const Row& row) { return build_record<models::Setting>(row); }

// Columns 0 to 33 are the entry; 34 to 47 its link metadata, absent when the
// LEFT OUTER JOIN found no row (a NULL metadata_id).
Decoded<models::ClipboardHistoryWithLinkMetadata> build_history_with_link_metadata_row(const Row& row);

using schema::HistoryTrimRow;
using schema::ItemImageInfo;
using schema::ItemPinState;
using schema::MenuEntryPosition;
Decoded<HistoryTrimRow> build_history_trim_row(const Row& row);
Decoded<ItemPinState> build_item_pin_state_row(const Row& row);
Decoded<ItemImageInfo> build_item_image_info_row(const Row& row);
Decoded<MenuEntryPosition> build_menu_entry_position_row(const Row& row);


// The row reader of a query's row type: the joined history row and the partial
// rows by their own builders, records by their field tables, anything else
// from the first column.
template<typename R>
Decoded<R> read_row(const Row& row)
{
    if constexpr (std::is_same_v<R, models::ClipboardHistoryWithLinkMetadata>)
        return build_history_with_link_metadata_row(row);
    else if constexpr (std::is_same_v<R, HistoryTrimRow>)
        return build_history_trim_row(row);
    else if constexpr (std::is_same_v<R, ItemPinState>)
        return build_item_pin_state_row(row);
    else if constexpr (std::is_same_v<R, ItemImageInfo>)
        return build_item_image_info_row(row);
    else if constexpr (std::is_same_v<R, MenuEntryPosition>)
        return build_menu_entry_position_row(row);
    else if constexpr (models::Record<R>)
        return build_record<R>(row);
    else
        return row.read<R>(0);
}

}
