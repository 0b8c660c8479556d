#pragma once
// Expanding the item column table (item_columns.def) into records: which
// columns a record has, its members, and its field table in the record's own
// order. A position written `_` means the record has no such field.
//
//   struct Entry {
//   #define ITEM_COLUMN(column, key, type, insert_slot, menu, clip, create, update) CORVANTA_IF_PLACED(menu, type column{};)
//   #include "models/item_columns.def"
//   #undef ITEM_COLUMN
//   };
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <type_traits>

#include "models/field_table.hpp"

#define CORVANTA_ITEM_CAT(a, b) CORVANTA_ITEM_CAT_I(a, b)
#define CORVANTA_ITEM_CAT_I(a, b) a##b
#define CORVANTA_ITEM_SECOND(a, b, ...) b
#define CORVANTA_ITEM_SECOND_I(...) CORVANTA_ITEM_SECOND(__VA_ARGS__)
#define CORVANTA_ITEM_PROBE__ ~, 1
// 1 for the position `_`, 0 for a number.
#define CORVANTA_ITEM_ABSENT(position) CORVANTA_ITEM_SECOND_I(CORVANTA_ITEM_PROBE_##position, 0, ~)
#define CORVANTA_ITEM_KEEP_0(...) __VA_ARGS__
#define CORVANTA_ITEM_KEEP_1(...)
#define CORVANTA_ITEM_NUMBER_0(position) position
#define CORVANTA_ITEM_NUMBER_1(position) -1

// The rest of the arguments when the record has the column, else nothing.
#define CORVANTA_IF_PLACED(position, ...) CORVANTA_ITEM_CAT(CORVANTA_ITEM_KEEP_, CORVANTA_ITEM_ABSENT(position))(__VA_ARGS__)
// The position as a number; -1 for `_`.
#define CORVANTA_ITEM_POSITION(position) CORVANTA_ITEM_CAT(CORVANTA_ITEM_NUMBER_, CORVANTA_ITEM_ABSENT(position))(position)

namespace corvanta::models {

template<typename T>
struct OptionalOf {
    using type = std::optional<T>;
};
template<typename T>
struct OptionalOf<std::optional<T>> {
    using type = std::optional<T>;
};

// A column's member in a partial record: every field may be left out.
template<typename T>
using OptionalField = typename OptionalOf<T>::type;

// A column's member in the creation record: a text the row cannot be without
// (NOT NULL, no default) is required, everything else may be left out.
template<typename T>
using CreationField = std::conditional_t<std::is_same_v<T, std::string>, std::string, OptionalField<T>>;

// A field and its place in its record.
struct PlacedField {
    int position;
    FieldDescriptor field;
};

// The fields ordered by their places, which must run from 0 without a gap
// or a repeat; anything else does not compile.
template<std::size_t N>
consteval std::array<FieldDescriptor, N> in_field_order(std::array<PlacedField, N> placed)
{
    std::sort(placed.begin(), placed.end(), [](const PlacedField& a, const PlacedField& b) { return a.position < b.position; });
    std::array<FieldDescriptor, N> fields {};
    for (std::size_t index = 0; index < N; ++index) {
        if (placed[index].position != static_cast<int>(index))
            throw "the field positions of an item record must run from 0 without a gap";
        fields[index] = placed[index].field;
    }
    return fields;
}

}
