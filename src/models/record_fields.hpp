/*
 * Turns a pointer to a record member into a table entry that can read and write that member as
 * JSON and move it to and from a column value. field() splits the pointer into record and value
 * type with MemberTraits, then puts Codec, ColumnTraits and PageType behind functions that see the
 * record only as a void pointer. CORVANTA_DEFINE_SCHEMA gathers such entries into a constant
 * array, which RecordSchema<Type>::view() wraps in one static view.
 */
#pragma once
// Building field tables: field<&Record::member>("jsonKey", "column").
// Included by the files that define tables, not by the records' users.
#include <type_traits>

#include "models/json_codecs.hpp"
#include "models/page_types.hpp"

namespace corvanta::models {

template<typename>
struct MemberTraits;

template<typename C, typename T>
struct MemberTraits<T C::*> {
    using Record = C;
    using Value = T;
};

// Fallback for member types with no specialisation, such as a list of Header, so that field() also
// compiles for members that exist only in JSON.
template<typename T>
struct ColumnTraits {
    static constexpr ColumnKind kind = ColumnKind::None;
    static ColumnValue get(const T&) { return std::monostate {}; }
    static bool set(T&, ColumnValue&&) { return false; }
};

template<typename T, ColumnKind Kind>
struct ScalarColumn {
    static constexpr ColumnKind kind = Kind;
    static ColumnValue get(const T& value) { return value; }
    static bool set(T& out, ColumnValue&& value)
    {
        // The held alternative must be exactly T: an int32_t member given an int64_t or a
        // monostate returns false and keeps its old value.
        T* held = std::get_if<T>(&value);
        if (held)
            out = std::move(*held);
        return held != nullptr;
    }
};

template<> struct ColumnTraits<std::string> : ScalarColumn<std::string, ColumnKind::Text> { };
template<> struct ColumnTraits<bool> : ScalarColumn<bool, ColumnKind::Bool> { };
template<> struct ColumnTraits<std::int32_t> : ScalarColumn<std::int32_t, ColumnKind::Int32> { };
template<> struct ColumnTraits<std::int64_t> : ScalarColumn<std::int64_t, ColumnKind::Int64> { };
template<> struct ColumnTraits<DateTime> : ScalarColumn<DateTime, ColumnKind::DateTime> { };
template<> struct ColumnTraits<std::vector<std::uint8_t>> : ScalarColumn<std::vector<std::uint8_t>, ColumnKind::Bytes> { };

template<typename T>
struct ColumnTraits<std::optional<T>> {
    static constexpr ColumnKind kind = ColumnTraits<T>::kind;
    static ColumnValue get(const std::optional<T>& value) { return value ? ColumnTraits<T>::get(*value) : std::monostate {}; }
    static bool set(std::optional<T>& out, ColumnValue&& value)
    {
        if (std::holds_alternative<std::monostate>(value)) {
            out.reset();
            return true;
        }
        // The inner set needs a T to write into, so emplace comes first; a value of another kind
        // returns false with out holding a default T.
        return ColumnTraits<T>::set(out.emplace(), std::move(value));
    }
};

template<typename T>
inline constexpr bool is_optional_v = false;
template<typename T>
inline constexpr bool is_optional_v<std::optional<T>> = true;

template<auto Member>
constexpr FieldDescriptor field(std::string_view key, std::string_view column = {})
{
    using R = typename MemberTraits<decltype(Member)>::Record;
    using T = typename MemberTraits<decltype(Member)>::Value;
    // The initialisers are positional, so they must follow the order FieldDescriptor expects. R
    // comes from the member pointer, and the casts hold only if record points at exactly that
    // type. For example, CORVANTA_COLUMN(Setting, value_int, "valueInt") gives the key valueInt,
    // the column value_int, the kind Int32 and false for !is_optional_v.
    return FieldDescriptor {
        key,
        column,
        ColumnTraits<T>::kind,
        !is_optional_v<T>,
        [](void* record, const nlohmann::json& value) { return Codec<T>::read(value, static_cast<R*>(record)->*Member); },
        [](void* record, JsonTextReader& reader) { return Codec<T>::read(reader, static_cast<R*>(record)->*Member); },
        [](const void* record, JsonWriter& writer) { Codec<T>::write(writer, static_cast<const R*>(record)->*Member); },
        [](const void* record) { return ColumnTraits<T>::get(static_cast<const R*>(record)->*Member); },
        [](void* record, ColumnValue&& value) { return ColumnTraits<T>::set(static_cast<R*>(record)->*Member, std::move(value)); },
        [](PageTypes& types) { return PageType<T>::name(types); },
    };
}

// A field whose member is named like its column.
#define CORVANTA_COLUMN(Type, member, key) ::corvanta::models::field<&Type::member>(key, #member)

// Defines RecordSchema<Type>::view() over a table of fields.
#define CORVANTA_DEFINE_SCHEMA(Type, Name, ...)                                           \
    const RecordSchemaView& RecordSchema<Type>::view()                                    \
    {                                                                                     \
        static constexpr FieldDescriptor fields[] = { __VA_ARGS__ };                      \
        static const RecordSchemaView schema { Name, fields };                            \
        return schema;                                                                    \
    }

}
