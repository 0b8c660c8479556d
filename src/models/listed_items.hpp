#pragma once
// The items of the selected collection as listed: placed on a tab, or as an
// entry of the menu tree, and the two answers that carry them. Only written;
// the listing queries' rows map onto these fields in this order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/collection_records.hpp"
#include "models/date_time.hpp"
#include "models/field_table.hpp"

namespace corvanta::models {

// 59 columns of `items`, then the placement of `collection_clips`.
struct CollectionClipItem {
    std::string item_id;
    std::optional<std::string> item_options;
    std::string name;
    std::optional<std::string> description;
    std::optional<std::string> value;
    bool is_active = false;
    bool is_deleted = false;
    bool is_folder = false;
    bool is_separator = false;
    std::optional<bool> is_image;
    std::optional<bool> is_text;
    std::optional<bool> is_form;
    std::optional<bool> is_template;
    std::optional<bool> is_link;
    std::optional<bool> is_video;
    std::optional<bool> is_code;
    std::optional<bool> has_emoji;
    std::optional<bool> has_masked_words;
    std::optional<std::string> image_data_url;
    std::optional<std::string> image_path_full_res;
    std::optional<std::int32_t> image_height;
    std::optional<std::int32_t> image_width;
    std::optional<std::string> image_hash;
    std::optional<std::string> image_type;
    std::optional<std::int32_t> image_scale;
    std::optional<std::string> links;
    std::optional<bool> is_image_data;
    std::optional<bool> is_masked;
    std::optional<std::string> detected_language;
    std::optional<std::string> path_type;
    bool is_board = false;
    bool is_menu = false;
    bool is_clip = false;
    std::optional<bool> is_pinned;
    std::optional<bool> is_favorite;
    std::optional<bool> is_command;
    std::optional<bool> is_web_request;
    std::optional<bool> is_web_scraping;
    std::optional<bool> is_path;
    std::optional<bool> is_protected;
    bool is_disabled = false;
    std::optional<bool> is_file;
    std::optional<std::string> command_request_output;
    std::optional<std::int64_t> command_request_last_run_at;
    std::optional<std::string> request_options;
    std::optional<std::string> form_template_options;
    std::optional<std::string> color;
    std::optional<std::int32_t> border_width;
    std::optional<std::string> layout;
    std::int32_t layout_split = 0;
    std::optional<std::string> layout_items_max_width;
    std::optional<bool> show_description;
    std::optional<std::int32_t> pinned_order_number;
    std::optional<std::string> icon;
    std::optional<std::string> icon_visibility;
    std::int64_t created_at = 0;
    std::int64_t updated_at = 0;
    DateTime created_date;
    DateTime updated_date;
    std::int32_t order_number = 0; // from collection_clips
    std::optional<std::string> parent_id;
    std::string tab_id; // from the placement row
};

// 50 columns of `items`, then the placement of `collection_menu`.
struct CollectionMenuItem {
    std::string item_id;
    std::optional<std::string> item_options;
    std::string name;
    std::optional<std::string> description;
    std::optional<std::string> value;
    bool is_active = false;
    bool is_deleted = false;
    bool is_disabled = false;
    bool is_folder = false;
    bool is_separator = false;
    bool is_board = false;
    bool is_clip = false;
    std::optional<bool> is_pinned;
    std::optional<bool> is_favorite;
    std::optional<bool> is_form;
    std::optional<bool> is_template;
    std::optional<bool> is_link;
    std::optional<bool> is_video;
    std::optional<bool> is_code;
    std::optional<bool> is_image;
    std::optional<bool> is_text;
    std::optional<bool> has_emoji;
    std::optional<bool> has_masked_words;
    std::optional<std::string> image_data_url;
    std::optional<std::string> image_path_full_res;
    std::optional<std::int32_t> image_height;
    std::optional<std::int32_t> image_width;
    std::optional<std::string> image_hash;
    std::optional<std::string> image_type;
    std::optional<std::int32_t> image_scale;
    std::optional<std::string> links;
    std::optional<bool> is_image_data;
    std::optional<bool> is_masked;
    std::optional<std::string> detected_language;
    std::optional<std::string> path_type;
    bool is_menu = false;
    std::optional<bool> is_command;
    std::optional<bool> is_web_request;
    std::optional<bool> is_web_scraping;
    std::optional<bool> is_path;
    std::optional<bool> is_protected;
    std::optional<bool> is_file;
    std::optional<std::string> command_request_output;
    std::optional<std::int64_t> command_request_last_run_at;
    std::optional<std::string> request_options;
    std::optional<std::string> form_template_options;
    std::int64_t created_at = 0;
    std::int64_t updated_at = 0;
    DateTime created_date;
    DateTime updated_date;
    std::int32_t order_number = 0; // from collection_menu
    std::optional<std::string> parent_id;
};

struct CollectionWithClips {
    Collection collection;
    std::vector<Tab> tabs;
    std::vector<CollectionClipItem> clips;
};

struct CollectionWithMenuItems {
    Collection collection;
    std::vector<CollectionMenuItem> items;
};

CORVANTA_RECORD_SCHEMA(CollectionClipItem);
CORVANTA_RECORD_SCHEMA(CollectionMenuItem);
CORVANTA_RECORD_SCHEMA(CollectionWithClips);
CORVANTA_RECORD_SCHEMA(CollectionWithMenuItems);

}
