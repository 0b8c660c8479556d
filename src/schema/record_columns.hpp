#pragma once
// Records to statement values, by walking a record's field table: the column
// of every field that holds a value, in field order. Inserts list exactly
// these columns (absent fields take the column default); record-driven SET
// lists assign exactly these (an absent field never writes NULL).
#include <string_view>

#include "models/field_table.hpp"
#include "schema/sql_render.hpp"

namespace corvanta::schema {

Value column_value(const models::ColumnValue& value);

// The present column values of `record`, leaving out `skip_column` if named.
Assignments present_columns(const models::RecordSchemaView& schema, const void* record, std::string_view skip_column = {});

template<models::Record R>
Assignments present_columns(const R& record, std::string_view skip_column = {})
{
    return present_columns(models::schema_of<R>(), &record, skip_column);
}

// A single-row update never renames its row: the identifier column is written
// first, with the id of the condition, whatever the payload holds.
template<models::Record R>
Assignments single_row_changeset(const R& record, std::string_view id_column, std::string_view id)
{
    Assignments set = {{id_column, value_of(id)}};
    for (auto& assignment : present_columns(record, id_column))
        set.push_back(std::move(assignment));
    return set;
}

}
