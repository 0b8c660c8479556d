#pragma once
// Table names and the columns of each table in table order (the declaration
// order, later additions at the end). Full-row select lists and inserts follow
// these orders; a full row maps onto its record in the same order. The items
// and history tables are models/item_columns.def (item_row.hpp) and
// models/history_columns.def.
#include <array>
#include <string_view>

namespace corvanta::schema {

inline constexpr std::string_view collections_table = "collections";
inline constexpr std::string_view items_table = "items";
inline constexpr std::string_view tabs_table = "tabs";
inline constexpr std::string_view collection_menu_table = "collection_menu";
inline constexpr std::string_view collection_clips_table = "collection_clips";
inline constexpr std::string_view history_table = "clipboard_history";
inline constexpr std::string_view settings_table = "settings";
inline constexpr std::string_view link_metadata_table = "link_metadata";
inline constexpr std::string_view schema_migrations_table = "schema_migrations";

inline constexpr auto history_column_names = std::to_array<std::string_view>({
#define HISTORY_COLUMN(column, key, type, update) #column,
#include "models/history_columns.def"
#undef HISTORY_COLUMN
});

inline constexpr std::array<std::string_view, 14> link_metadata_column_names = {
    "metadata_id", "history_id", "item_id", "link_url", "link_title", "link_description", "link_image",
    "link_domain", "link_favicon", "link_track_artist", "link_track_title", "link_track_album",
    "link_track_year", "link_is_track"};

inline constexpr std::array<std::string_view, 4> settings_column_names = {"name", "value_text", "value_bool", "value_int"};

inline constexpr std::array<std::string_view, 10> collection_column_names = {
    "collection_id", "title", "description", "is_default", "is_enabled", "is_selected",
    "created_at", "updated_at", "created_date", "updated_date"};

inline constexpr std::array<std::string_view, 10> tab_column_names = {
    "tab_id", "collection_id", "tab_name", "tab_is_active", "tab_is_hidden", "tab_order_number",
    "tab_color", "tab_layout", "tab_layout_split", "tab_is_protected"};

inline constexpr std::array<std::string_view, 4> menu_entry_column_names = {"collection_id", "item_id", "parent_id", "order_number"};

}
