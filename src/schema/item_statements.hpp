#pragma once
// Statements on items other than the insert and the record-driven updates
// (item_changesets.hpp): reads of one row and of id lists, the fixed updates
// of images, pins, values and menu flags, and the deletes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "schema/item_row.hpp"
#include "schema/partial_rows.hpp"
#include "schema/select.hpp"

namespace corvanta::schema {

// The 61 item columns in table order, qualified.
const std::string& item_columns();

Query<Item> select_item_by_id_stmt(std::string_view item_id);
Query<ItemPinState> select_item_pin_state_stmt(std::string_view item_id);
Query<ItemPinState> select_previous_pinned_item_stmt(std::int32_t pinned_order_number);
Query<ItemPinState> select_next_pinned_item_stmt(std::int32_t pinned_order_number);
Query<std::optional<std::int32_t>> select_max_item_pinned_order_stmt();
Query<ItemImageInfo> select_item_image_path_stmt(std::string_view item_id);
Query<ItemImageInfo> select_items_image_paths_by_ids_stmt(std::span<const std::string> item_ids);
Query<std::string> select_item_image_paths_stmt();
Query<bool> select_item_is_clip_stmt(std::string_view item_id);
Query<std::string> select_clip_item_ids_stmt(std::span<const std::string> item_ids);

// The image of a stored file: always marks the item as an image.
struct ItemImageFromFile {
    std::optional<std::string> image_path_full_res;
    std::optional<std::int32_t> image_height;
    std::optional<std::int32_t> image_width;
    std::optional<std::string> image_data_url;
    std::string image_hash;
    std::string image_type;
};
// The image of a history entry, copied onto an item.
struct ItemImageFromHistory {
    std::string image_path_full_res;
    std::optional<std::string> image_data_url;
    std::optional<std::int32_t> image_height;
    std::optional<std::int32_t> image_width;
    std::optional<std::int32_t> image_preview_height;
    std::optional<std::string> image_hash;
};

Statement update_item_image_stmt(const ItemImageFromFile& image, std::int64_t updated_at, Timestamp updated_date, std::string_view item_id);
Statement update_item_uploaded_image_stmt(const ItemImageFromFile& image, std::int64_t updated_at, Timestamp updated_date, std::string_view item_id);
Statement update_item_image_from_history_stmt(const ItemImageFromHistory& image, std::int64_t updated_at, Timestamp updated_date, std::string_view item_id);
Statement clear_item_image_stmt(std::string_view item_id);
Statement update_item_value_stmt(std::optional<std::string_view> value, std::int64_t updated_at, Timestamp updated_date, std::string_view item_id);
Statement update_item_pin_stmt(bool is_pinned, std::optional<std::int32_t> pinned_order_number, std::string_view item_id);
Statement unpin_all_items_stmt();
Statement swap_item_pinned_order_stmt(std::optional<std::int32_t> pinned_order_number, std::string_view item_id);
Statement update_item_is_menu_stmt(bool is_menu, std::string_view item_id);
Statement update_items_is_menu_by_ids_stmt(bool is_menu, std::span<const std::string> item_ids);

Statement delete_item_by_id_stmt(std::string_view item_id);
Statement delete_items_by_ids_stmt(std::span<const std::string> item_ids);

}
