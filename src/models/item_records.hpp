#pragma once
// The item payloads: the record that creates an item (with its placement)
// and the partial change of items. Both are only read.
#include <cstdint>
#include <optional>
#include <string>

#include "models/field_table.hpp"

namespace corvanta::models {

// A new clip, board, menu entry, form or template. Fields without a column
// choose the value's source and the placement in the collection.
struct CreateItem {
    std::optional<std::string> history_id; // take the value from this history entry
    std::optional<std::string> history_options;
    std::optional<std::string> item_options; // JSON text, not stored on creation
    std::string name;
    std::optional<std::string> description;
    std::optional<std::string> detected_language;
    std::optional<std::string> value;
    std::optional<bool> is_folder;
    std::optional<bool> is_separator;
    std::optional<bool> is_board;
    std::optional<bool> is_clip;
    std::optional<bool> is_menu;
    std::optional<bool> is_image;
    std::optional<bool> is_link;
    std::optional<bool> is_video;
    std::optional<bool> is_code;
    std::optional<bool> is_text;
    std::optional<bool> is_form;
    std::optional<bool> is_template;
    std::optional<bool> is_protected;
    std::optional<bool> is_disabled;
    std::optional<bool> has_emoji;
    std::optional<bool> has_masked_words;
    std::optional<std::string> image_data_url;
    std::optional<std::string> image_path_full_res;
    std::optional<std::int32_t> image_height;
    std::optional<std::int32_t> image_width;
    std::optional<std::int32_t> image_preview_height;
    std::optional<std::string> image_hash;
    std::optional<std::string> image_type;
    std::optional<std::int32_t> image_scale;
    std::optional<std::string> links;
    std::optional<bool> is_image_data;
    std::optional<bool> is_masked;
    std::optional<std::string> color;
    std::optional<std::int32_t> border_width;
    std::optional<std::string> value_type_id;
    std::int32_t order_number = 0; // placement among siblings
    std::optional<std::string> parent_id;
    std::optional<std::string> tab_id;
    std::string collection_id; // the collection the new entry is placed in
};

// A partial change of items: a given field replaces its column, an absent or
// null one leaves it. The JSON option texts are kept whole, unparsed.
struct UpdatedItemData {
    std::optional<std::string> item_id; // key of the single-item commands; never renames a row
    std::optional<std::string> name;
    std::optional<std::string> description;
    std::optional<std::string> value;
    std::optional<bool> is_active;
    std::optional<bool> show_description;
    std::optional<std::string> size;
    std::optional<std::string> layout;
    std::optional<std::string> layout_items_max_width;
    std::optional<std::int32_t> layout_split;
    std::optional<std::string> color;
    std::optional<std::int32_t> border_width;
    std::optional<bool> is_pinned;
    std::optional<bool> is_favorite;
    std::optional<bool> is_code;
    std::optional<bool> is_disabled;
    std::optional<bool> is_deleted;
    std::optional<bool> is_text;
    std::optional<bool> is_form;
    std::optional<bool> is_template;
    std::optional<bool> is_image;
    std::optional<std::int32_t> image_scale;
    std::optional<std::string> image_hash;
    std::optional<bool> is_command;
    std::optional<bool> is_web_request;
    std::optional<bool> is_web_scraping;
    std::optional<bool> is_path;
    std::optional<bool> is_link;
    std::optional<bool> is_video;
    std::optional<bool> is_masked;
    std::optional<bool> is_menu;
    std::optional<bool> has_emoji;
    std::optional<std::string> path_type;
    std::optional<std::string> icon;
    std::optional<std::string> icon_visibility;
    std::optional<std::string> detected_language;
    std::optional<std::int32_t> pinned_order_number;
    std::optional<std::string> command_request_output;
    std::optional<std::int64_t> command_request_last_run_at; // milliseconds since the Unix epoch
    std::optional<std::string> request_options;
    std::optional<std::string> form_template_options;
    std::optional<std::string> item_options;
};

CORVANTA_RECORD_SCHEMA(CreateItem);
CORVANTA_RECORD_SCHEMA(UpdatedItemData);

}
