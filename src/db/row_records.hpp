#pragma once
// Row builders: field k of a record is filled from column k of the row, by
// walking the record's field table; the read kind follows the field's kind and
// whether it may hold no value. The small tuples of partial reads are here too.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "db/row.hpp"
#include "models/clipboard_history.hpp"
#include "models/collection_records.hpp"
#include "models/field_table.hpp"
#include "models/link_metadata.hpp"
#include "models/listed_items.hpp"
#include "models/setting.hpp"
#include "schema/item_row.hpp"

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
inline Decoded<models::Collection> build_collection_row(const Row& row) { return build_record<models::Collection>(row); }
inline Decoded<models::Tab> build_tab_row(const Row& row) { return build_record<models::Tab>(row); }
inline Decoded<models::CollectionMenu> build_menu_entry_row(const Row& row) { return build_record<models::CollectionMenu>(row); }
inline Decoded<schema::Item> build_item_row(const Row& row) { return build_record<schema::Item>(row); }
inline Decoded<models::CollectionMenuItem> build_collection_menu_item_row(const Row& row)
{
    return build_record<models::CollectionMenuItem>(row);
}
inline Decoded<models::CollectionClipItem> build_collection_clip_item_row(const Row& row)
{
    return build_record<models::CollectionClipItem>(row);
}

// Columns 0 to 33 are the entry; 34 to 47 its link metadata, absent when the
// LEFT OUTER JOIN found no row (a NULL metadata_id).
Decoded<models::ClipboardHistoryWithLinkMetadata> build_history_with_link_metadata_row(const Row& row);

struct HistoryTrimRow {
    std::string history_id;
    std::optional<bool> is_link;
    std::optional<std::string> image_path_full_res;
};
Decoded<HistoryTrimRow> build_history_trim_row(const Row& row);

struct ItemPinState {
    std::string item_id;
    std::optional<bool> is_pinned;
    std::optional<std::int32_t> pinned_order_number;
};
Decoded<ItemPinState> build_item_pin_state_row(const Row& row);

struct ItemImageInfo {
    std::optional<bool> is_image;
    std::optional<std::string> image_path_full_res;
};
Decoded<ItemImageInfo> build_item_image_info_row(const Row& row);

struct MenuEntryPosition {
    std::optional<std::string> parent_id;
    std::int32_t order_number = 0;
};
Decoded<MenuEntryPosition> build_menu_entry_position_row(const Row& row);

}
