/*
 * Supplies the static field table of Item, expanded from the column definitions, so that generic
 * record code can walk its members by column name.
 */
#include "schema/item_row.hpp"

#include "models/record_fields.hpp"

namespace corvanta::models {

const RecordSchemaView& RecordSchema<schema::Item>::view()
{
    static constexpr FieldDescriptor fields[] = {
#define ITEM_COLUMN(column, key, type, insert_slot, menu, clip, create, update) field<&schema::Item::column>(key, #column),
#include "models/item_columns.def"
#undef ITEM_COLUMN
    };
    static const RecordSchemaView schema{"Item", fields};
    return schema;
}

}
