#pragma once
// One field table per record: JSON key, column, kind and whether the key is
// required, plus the operations that read, write and move a field's value.
// Generic code walks the table; records hold no per-field code of their own.
//
//   for (const auto& field : schema_of<Setting>().fields)
//       bind(field.column, get_column(setting, field));
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "models/date_time.hpp"
#include "models/json_messages.hpp"

namespace corvanta::models {

class JsonTextReader;
class JsonWriter;
class PageTypes;

// How a member type is read and written as JSON (json_codecs.hpp).
template<typename T>
struct Codec;
// How a member type is spelled in the pages' TypeScript (page_types.hpp).
template<typename T>
struct PageType;

// How a field maps to an SQL column; None for fields that are no column value.
enum class ColumnKind { None, Text, Bool, Int32, Int64, DateTime, Bytes };

// A field's value as the SQL layer binds or reads it; monostate is NULL.
using ColumnValue = std::variant<std::monostate, std::string, bool, std::int32_t, std::int64_t, DateTime,
    std::vector<std::uint8_t>>;

struct FieldDescriptor {
    std::string_view key;
    std::string_view column; // empty when the field is no column
    ColumnKind kind;
    bool required; // false: the field may hold no value (absent, null, SQL NULL)
    // The operations take the record that the table belongs to.
    ReadStatus (*read_value)(void* record, const nlohmann::json& value);
    ReadStatus (*read_text)(void* record, JsonTextReader& reader);
    void (*write)(const void* record, JsonWriter& writer);
    ColumnValue (*get)(const void* record);
    bool (*set)(void* record, ColumnValue&& value); // false: wrong kind, or NULL for a required field
    std::string (*page_type)(PageTypes& types); // the value's type in the pages' TypeScript
};

struct RecordSchemaView {
    std::string_view name; // the type name of the messages: "struct {name}"
    std::span<const FieldDescriptor> fields;

    const FieldDescriptor* find(std::string_view key) const;
    std::size_t index_of(std::string_view key) const; // fields.size() when absent
};

// Specialised for every record by CORVANTA_RECORD_SCHEMA.
template<typename R>
struct RecordSchema;

template<typename R>
concept Record = requires { { RecordSchema<R>::view() } -> std::same_as<const RecordSchemaView&>; };

template<Record R>
const RecordSchemaView& schema_of() { return RecordSchema<R>::view(); }

template<Record R>
ColumnValue get_column(const R& record, const FieldDescriptor& field) { return field.get(&record); }

template<Record R>
bool set_column(R& record, const FieldDescriptor& field, ColumnValue value) { return field.set(&record, std::move(value)); }

// A closed set of names read as a JSON string or a one-key object whose value
// is null; specialised with `name` and `names` in declaration order.
template<typename E>
struct ChoiceSchema;

template<typename E>
concept Choice = std::is_enum_v<E> && requires { ChoiceSchema<E>::names; };

template<Choice E>
std::string_view choice_name(E value) { return ChoiceSchema<E>::names[static_cast<std::size_t>(value)]; }

}

// Declares a record's table; used inside namespace corvanta::models.
#define CORVANTA_RECORD_SCHEMA(Type)           \
    template<>                                 \
    struct RecordSchema<Type> {                \
        static const RecordSchemaView& view(); \
    }
