/*
 * Lists the JSON keys of the records that arrive when clips or menu entries move and when a
 * collection is selected or deleted, so the generic reader can fill them.
 */
#include "models/move_records.hpp"

#include "models/record_fields.hpp"

namespace corvanta::models {

using MC = UpdatedOnMoveClipData;
using MM = UpdatedOnMoveMenuData;
using S = SelectByCollectionId;
using D = DeleteByCollectionId;

// Clip and menu moves share their keys except for tabId, which only clips have. In array form that
// shifts collectionId from position 4 to position 3.
CORVANTA_DEFINE_SCHEMA(UpdatedOnMoveClipData, "UpdatedOnMoveClipData",
    CORVANTA_COLUMN(MC, item_id, "itemId"),
    CORVANTA_COLUMN(MC, order_number, "orderNumber"),
    CORVANTA_COLUMN(MC, parent_id, "parentId"),
    CORVANTA_COLUMN(MC, tab_id, "tabId"),
    CORVANTA_COLUMN(MC, collection_id, "collectionId"))

CORVANTA_DEFINE_SCHEMA(UpdatedOnMoveMenuData, "UpdatedOnMoveMenuData",
    CORVANTA_COLUMN(MM, item_id, "itemId"),
    CORVANTA_COLUMN(MM, order_number, "orderNumber"),
    CORVANTA_COLUMN(MM, parent_id, "parentId"),
    CORVANTA_COLUMN(MM, collection_id, "collectionId"))

CORVANTA_DEFINE_SCHEMA(SelectByCollectionId, "SelectByCollectionId",
    field<&S::collection_id>("collectionId"))

CORVANTA_DEFINE_SCHEMA(DeleteByCollectionId, "DeleteByCollectionId",
    field<&D::delete_all_items_in_collection>("deleteAllItemsInCollection"),
    field<&D::collection_id>("collectionId"))

}
