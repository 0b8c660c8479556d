/*
 * Defines the field tables that link the members of the collection, tab and placement records to
 * their camelCase keys. There is no logic here, only one table per record, each giving the
 * record's name as text and then its columns. The one- and two-letter aliases keep the column
 * lines short. A column line names just the struct, the member and the key, so a member's type is
 * stated in the header alone.
 */
#include "models/collection_records.hpp"

#include "models/record_fields.hpp"

namespace corvanta::models {

using C = Collection;
using CC = CreateCollection;
using UC = UpdatedCollectionData;
using T = Tab;
using CT = CreateTab;
using UT = UpdatedTabData;
using CM = CollectionMenu;
using CL = CollectionClip;

// These tables are written out by hand, so a new struct member needs its own line here to be part
// of the table. The key is a separate text: renaming `collection_id` in the code leaves
// "collectionId" as it is, while changing the text changes the key itself. Columns stand in the
// order of the struct's members. The create and update tables are shorter than the row's table, so
// for instance `is_default` has no column in either collection payload.
CORVANTA_DEFINE_SCHEMA(Collection, "Collection",
    CORVANTA_COLUMN(C, collection_id, "collectionId"),
    CORVANTA_COLUMN(C, title, "title"),
    CORVANTA_COLUMN(C, description, "description"),
    CORVANTA_COLUMN(C, is_default, "isDefault"),
    CORVANTA_COLUMN(C, is_enabled, "isEnabled"),
    CORVANTA_COLUMN(C, is_selected, "isSelected"),
    CORVANTA_COLUMN(C, created_at, "createdAt"),
    CORVANTA_COLUMN(C, updated_at, "updatedAt"),
    CORVANTA_COLUMN(C, created_date, "createdDate"),
    CORVANTA_COLUMN(C, updated_date, "updatedDate"))

CORVANTA_DEFINE_SCHEMA(CreateCollection, "CreateCollection",
    CORVANTA_COLUMN(CC, title, "title"),
    CORVANTA_COLUMN(CC, is_selected, "isSelected"),
    CORVANTA_COLUMN(CC, description, "description"))

CORVANTA_DEFINE_SCHEMA(UpdatedCollectionData, "UpdatedCollectionData",
    CORVANTA_COLUMN(UC, collection_id, "collectionId"),
    CORVANTA_COLUMN(UC, title, "title"),
    CORVANTA_COLUMN(UC, description, "description"),
    CORVANTA_COLUMN(UC, is_enabled, "isEnabled"))

CORVANTA_DEFINE_SCHEMA(Tab, "Tab",
    CORVANTA_COLUMN(T, tab_id, "tabId"),
    CORVANTA_COLUMN(T, collection_id, "collectionId"),
    CORVANTA_COLUMN(T, tab_name, "tabName"),
    CORVANTA_COLUMN(T, tab_is_active, "tabIsActive"),
    CORVANTA_COLUMN(T, tab_is_hidden, "tabIsHidden"),
    CORVANTA_COLUMN(T, tab_order_number, "tabOrderNumber"),
    CORVANTA_COLUMN(T, tab_color, "tabColor"),
    CORVANTA_COLUMN(T, tab_layout, "tabLayout"),
    CORVANTA_COLUMN(T, tab_layout_split, "tabLayoutSplit"),
    CORVANTA_COLUMN(T, tab_is_protected, "tabIsProtected"))

CORVANTA_DEFINE_SCHEMA(CreateTab, "CreateTab",
    CORVANTA_COLUMN(CT, tab_name, "tabName"),
    CORVANTA_COLUMN(CT, tab_order_number, "tabOrderNumber"),
    CORVANTA_COLUMN(CT, collection_id, "collectionId"),
    CORVANTA_COLUMN(CT, tab_color, "tabColor"))

CORVANTA_DEFINE_SCHEMA(UpdatedTabData, "UpdatedTabData",
    CORVANTA_COLUMN(UT, tab_id, "tabId"),
    CORVANTA_COLUMN(UT, tab_name, "tabName"),
    CORVANTA_COLUMN(UT, tab_order_number, "tabOrderNumber"),
    CORVANTA_COLUMN(UT, collection_id, "collectionId"),
    CORVANTA_COLUMN(UT, tab_is_active, "tabIsActive"),
    CORVANTA_COLUMN(UT, tab_is_hidden, "tabIsHidden"),
    CORVANTA_COLUMN(UT, tab_color, "tabColor"),
    CORVANTA_COLUMN(UT, tab_layout, "tabLayout"),
    CORVANTA_COLUMN(UT, tab_layout_split, "tabLayoutSplit"),
    CORVANTA_COLUMN(UT, tab_is_protected, "tabIsProtected"))

CORVANTA_DEFINE_SCHEMA(CollectionMenu, "CollectionMenu",
    CORVANTA_COLUMN(CM, collection_id, "collectionId"),
    CORVANTA_COLUMN(CM, item_id, "itemId"),
    CORVANTA_COLUMN(CM, parent_id, "parentId"),
    CORVANTA_COLUMN(CM, order_number, "orderNumber"))

CORVANTA_DEFINE_SCHEMA(CollectionClip, "CollectionClip",
    CORVANTA_COLUMN(CL, collection_id, "collectionId"),
    CORVANTA_COLUMN(CL, item_id, "itemId"),
    CORVANTA_COLUMN(CL, tab_id, "tabId"),
    CORVANTA_COLUMN(CL, parent_id, "parentId"),
    CORVANTA_COLUMN(CL, order_number, "orderNumber"))

}
