/*
 * Builds the field tables of the two item payloads from the shared column list; a column enters a
 * table when its position for that record is a number. in_field_order sorts the entries at compile
 * time, so CreateItem's extra fields can stand after the include.
 */
#include "models/item_records.hpp"

#include "models/record_fields.hpp"

namespace corvanta::models {

using C = CreateItem;
using U = UpdatedItemData;

const RecordSchemaView& RecordSchema<CreateItem>::view()
{
    // The extra fields take places 0, 1 and 36 to 40, so the columns must fill 2 to 35 exactly. A
    // new column means renumbering the places after it.
    static constexpr auto fields = in_field_order(std::to_array<PlacedField>({
#define ITEM_COLUMN(column, key, type, insert_slot, menu, clip, create, update) CORVANTA_IF_PLACED(create, { create, CORVANTA_COLUMN(C, column, key) },)
#include "models/item_columns.def"
#undef ITEM_COLUMN
        { 0, field<&C::history_id>("historyId") },
        { 1, field<&C::history_options>("historyOptions") },
        { 36, field<&C::value_type_id>("valueTypeId") },
        { 37, field<&C::order_number>("orderNumber") },
        { 38, field<&C::parent_id>("parentId") },
        { 39, field<&C::tab_id>("tabId") },
        { 40, field<&C::collection_id>("collectionId") },
    }));
    // The view refers to the array through a span, so the array must be static as well.
    static const RecordSchemaView schema { "CreateItem", fields };
    return schema;
}

const RecordSchemaView& RecordSchema<UpdatedItemData>::view()
{
    static constexpr auto fields = in_field_order(std::to_array<PlacedField>({
#define ITEM_COLUMN(column, key, type, insert_slot, menu, clip, create, update) CORVANTA_IF_PLACED(update, { update, CORVANTA_COLUMN(U, column, key) },)
#include "models/item_columns.def"
#undef ITEM_COLUMN
    }));
    static const RecordSchemaView schema { "UpdatedItemData", fields };
    return schema;
}

}
