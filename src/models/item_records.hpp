#pragma once
// The item payloads: the record that creates an item (with its placement)
// and the partial change of items. Both are only read.
#include <cstdint>
#include <optional>
#include <string>

#include "models/field_table.hpp"
#include "models/item_columns.hpp"

namespace corvanta::models {

// A new clip, board, menu entry, form or template: the item columns with a
// `create` position, and fields without a column that choose the value's
// source and the placement in the collection.
struct CreateItem {
#define ITEM_COLUMN(column, key, type, insert_slot, menu, clip, create, update) CORVANTA_IF_PLACED(create, CreationField<type> column {};)
#include "models/item_columns.def"
#undef ITEM_COLUMN
    std::optional<std::string> history_id; // take the value from this history entry
    std::optional<std::string> history_options;
    std::optional<std::string> value_type_id;
    std::int32_t order_number = 0; // placement among siblings
    std::optional<std::string> parent_id;
    std::optional<std::string> tab_id;
    std::string collection_id; // the collection the new entry is placed in
};

// A partial change of items (the columns with an `update` position): a given
// field replaces its column, an absent or null one leaves it. `item_id` is the
// key of the single-item commands and never renames a row; the JSON option
// texts are kept whole, unparsed.
struct UpdatedItemData {
#define ITEM_COLUMN(column, key, type, insert_slot, menu, clip, create, update) CORVANTA_IF_PLACED(update, OptionalField<type> column {};)
#include "models/item_columns.def"
#undef ITEM_COLUMN
};

CORVANTA_RECORD_SCHEMA(CreateItem);
CORVANTA_RECORD_SCHEMA(UpdatedItemData);

}
