#pragma once
// Where clips and menu entries stand after a move, and which collection to
// select or delete. Only read.
#include <cstdint>
#include <optional>
#include <string>

#include "models/field_table.hpp"

namespace corvanta::models {

// The new place of a clip or board on a tab.
struct UpdatedOnMoveClipData {
    std::string item_id;
    std::int32_t order_number = 0;
    std::optional<std::string> parent_id;
    std::string tab_id;
    std::string collection_id;
};

// The new place of an entry in the menu tree.
struct UpdatedOnMoveMenuData {
    std::string item_id;
    std::int32_t order_number = 0;
    std::optional<std::string> parent_id;
    std::string collection_id;
};

// The collection that becomes the selected one.
struct SelectByCollectionId {
    std::string collection_id;
};

// The collection to delete, optionally with the items its menu lists.
struct DeleteByCollectionId {
    bool delete_all_items_in_collection = false;
    std::string collection_id;
};

CORVANTA_RECORD_SCHEMA(UpdatedOnMoveClipData);
CORVANTA_RECORD_SCHEMA(UpdatedOnMoveMenuData);
CORVANTA_RECORD_SCHEMA(SelectByCollectionId);
CORVANTA_RECORD_SCHEMA(DeleteByCollectionId);

}
