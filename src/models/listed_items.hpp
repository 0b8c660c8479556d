#pragma once
// The items of the selected collection as listed: placed on a tab, or as an
// entry of the menu tree, and the two answers that carry them. Only written;
// the listing queries' rows map onto these fields in this order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/collection_records.hpp"
#include "models/date_time.hpp"
#include "models/field_table.hpp"
#include "models/item_columns.hpp"

namespace corvanta::models {

// 59 columns of `items`, then the placement of `collection_clips`. Members
// follow the item column table; fields and keys follow their `clip` positions.
struct CollectionClipItem {
#define ITEM_COLUMN(column, key, type, insert_slot, menu, clip, create, update) CORVANTA_IF_PLACED(clip, type column {};)
#include "models/item_columns.def"
#undef ITEM_COLUMN
    std::int32_t order_number = 0; // from collection_clips
    std::optional<std::string> parent_id;
    std::string tab_id; // from the placement row
};

// 50 columns of `items`, then the placement of `collection_menu`; fields and
// keys follow their `menu` positions.
struct CollectionMenuItem {
#define ITEM_COLUMN(column, key, type, insert_slot, menu, clip, create, update) CORVANTA_IF_PLACED(menu, type column {};)
#include "models/item_columns.def"
#undef ITEM_COLUMN
    std::int32_t order_number = 0; // from collection_menu
    std::optional<std::string> parent_id;
};

struct CollectionWithClips {
    Collection collection;
    std::vector<Tab> tabs;
    std::vector<CollectionClipItem> clips;
};

// The same listing in a compact form for the pages: the clips' keys once,
// then one array of values per clip, in the keys' order.
struct CollectionWithClipRows {
    Collection collection;
    std::vector<Tab> tabs;
    std::vector<std::string> clip_keys;
    std::vector<nlohmann::json> clip_rows;
};

struct CollectionWithMenuItems {
    Collection collection;
    std::vector<CollectionMenuItem> items;
};

CORVANTA_RECORD_SCHEMA(CollectionClipItem);
CORVANTA_RECORD_SCHEMA(CollectionMenuItem);
CORVANTA_RECORD_SCHEMA(CollectionWithClips);
CORVANTA_RECORD_SCHEMA(CollectionWithClipRows);
CORVANTA_RECORD_SCHEMA(CollectionWithMenuItems);

}
