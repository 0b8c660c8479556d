/*
 * Turns any record into column assignments by walking its schema's fields, so inserts and updates
 * share one rule for what counts as present.
 */
#include "schema/record_columns.hpp"

namespace corvanta::schema {

Value column_value(const models::ColumnValue& value)
{
    // Each alternative of ColumnValue needs an overload here, or the visit won't compile.
    struct Converter {
        Value operator()(std::monostate) const { return null_value(); }
        Value operator()(const std::string& text) const { return text; }
        Value operator()(bool flag) const { return value_of(flag); }
        Value operator()(std::int32_t number) const { return value_of(number); }
        Value operator()(std::int64_t number) const { return value_of(number); }
        Value operator()(const models::DateTime& when) const { return value_of(when); }
        Value operator()(const std::vector<std::uint8_t>& bytes) const { return bytes; }
    };
    return std::visit(Converter{}, value);
}

Assignments present_columns(const models::RecordSchemaView& schema, const void* record, std::string_view skip_column)
{
    Assignments present;
    for (const auto& field : schema.fields) {
        // Fields without a column have no place in the table.
        if (field.column.empty() || field.column == skip_column)
            continue;
        auto value = field.get(record);
        // Absent fields are left out, not written as NULL, so an update can't clear a column this
        // way; callers append an explicit null_value() for that.
        if (!std::holds_alternative<std::monostate>(value))
            present.push_back({field.column, column_value(value)});
    }
    return present;
}

}
