/*
 * Builds the field tables for listed clips and menu entries and for the answers that carry them.
 * Both item tables expand the same column list, each picking the columns placed in its own
 * listing, and then add the placement columns.
 */
#include "models/listed_items.hpp"

#include "models/record_fields.hpp"

namespace corvanta::models {

using C = CollectionClipItem;
using M = CollectionMenuItem;

const RecordSchemaView& RecordSchema<CollectionClipItem>::view()
{
    // ITEM_COLUMN is defined just for this include. The def file lists columns in its own order,
    // so each entry carries its clip position; the placement columns continue at 59, after the 59
    // item columns.
    static constexpr auto fields = in_field_order(std::to_array<PlacedField>({
#define ITEM_COLUMN(column, key, type, insert_slot, menu, clip, create, update) CORVANTA_IF_PLACED(clip, { clip, CORVANTA_COLUMN(C, column, key) },)
#include "models/item_columns.def"
#undef ITEM_COLUMN
        { 59, CORVANTA_COLUMN(C, order_number, "orderNumber") },
        { 60, CORVANTA_COLUMN(C, parent_id, "parentId") },
        { 61, CORVANTA_COLUMN(C, tab_id, "tabId") },
    }));
    // Built on the first call; later calls return the same object.
    static const RecordSchemaView schema { "CollectionClipItem", fields };
    return schema;
}

const RecordSchemaView& RecordSchema<CollectionMenuItem>::view()
{
    // The same expansion by menu position, with 50 item columns and no tab, so placement starts at
    // 50.
    static constexpr auto fields = in_field_order(std::to_array<PlacedField>({
#define ITEM_COLUMN(column, key, type, insert_slot, menu, clip, create, update) CORVANTA_IF_PLACED(menu, { menu, CORVANTA_COLUMN(M, column, key) },)
#include "models/item_columns.def"
#undef ITEM_COLUMN
        { 50, CORVANTA_COLUMN(M, order_number, "orderNumber") },
        { 51, CORVANTA_COLUMN(M, parent_id, "parentId") },
    }));
    static const RecordSchemaView schema { "CollectionMenuItem", fields };
    return schema;
}

CORVANTA_DEFINE_SCHEMA(CollectionWithClips, "CollectionWithClips",
    field<&CollectionWithClips::collection>("collection"),
    field<&CollectionWithClips::tabs>("tabs"),
    field<&CollectionWithClips::clips>("clips"))

CORVANTA_DEFINE_SCHEMA(CollectionWithClipRows, "CollectionWithClipRows",
    field<&CollectionWithClipRows::collection>("collection"),
    field<&CollectionWithClipRows::tabs>("tabs"),
    field<&CollectionWithClipRows::clip_keys>("clipKeys"),
    field<&CollectionWithClipRows::clip_rows>("clipRows"))

CORVANTA_DEFINE_SCHEMA(CollectionWithMenuItems, "CollectionWithMenuItems",
    field<&CollectionWithMenuItems::collection>("collection"),
    field<&CollectionWithMenuItems::items>("items"))

}
