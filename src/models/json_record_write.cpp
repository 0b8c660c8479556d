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

}
