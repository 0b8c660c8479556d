/*
 * Writes a record through its schema, either as one object or as separate arrays of values and
 * keys, by walking `schema.fields` in order.
 */
#include "models/json_kernels.hpp"
#include "models/json_writer.hpp"

namespace corvanta::models {

void write_record(const RecordSchemaView& schema, const void* record, JsonWriter& writer)
{
    writer.begin_object();
    for (const auto& field : schema.fields) {
        writer.key(field.key);
        field.write(record, writer);
    }
    writer.end_object();
}

// Value i here belongs to key i from `write_record_keys`, since both follow schema order.
void write_record_values(const RecordSchemaView& schema, const void* record, JsonWriter& writer)
{
    writer.begin_array();
    for (const auto& field : schema.fields)
        field.write(record, writer);
    writer.end_array();
}

void write_record_keys(const RecordSchemaView& schema, JsonWriter& writer)
{
    writer.begin_array();
    for (const auto& field : schema.fields)
        writer.string(field.key);
    writer.end_array();
}

}
