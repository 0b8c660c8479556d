#pragma once
// The full items row and everything expanded from the item column table
// (models/item_columns.def): the record, its field table, the INSERT column order
// and the item columns of the menu-entry and placed-clip rows.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "models/field_table.hpp"
#include "models/item_columns.hpp"
#include "schema/value.hpp"

namespace corvanta::schema {

// One row of items, fields in table order; what the insert takes and the read
// by id answers. It has no JSON form.
struct Item {
#define ITEM_COLUMN(column, key, type, insert_slot, menu, clip, create, update) type column{};
#include "models/item_columns.def"
#undef ITEM_COLUMN
};

struct ItemColumnPlace {
    std::string_view column;
    int insert_slot;    // from 0
    int menu_position;  // -1: not in the menu-entry row
    int clip_position;  // -1: not in the placed-clip row
};

inline constexpr std::array<ItemColumnPlace, 61> item_column_table = {{
#define ITEM_COLUMN(column, key, type, insert_slot, menu, clip, create, update) {#column, insert_slot - 1, CORVANTA_ITEM_POSITION(menu), CORVANTA_ITEM_POSITION(clip)},
#include "models/item_columns.def"
#undef ITEM_COLUMN
}};

constexpr std::size_t count_placed(int ItemColumnPlace::*position)
{
    std::size_t count = 0;
    for (const auto& place : item_column_table)
        count += place.*position >= 0 ? 1 : 0;
    return count;
}

// The column names ordered by one of the places.
template<int ItemColumnPlace::*Position>
constexpr auto columns_ordered_by()
{
    std::array<std::string_view, count_placed(Position)> names{};
    for (const auto& place : item_column_table) {
        if (place.*Position >= 0)
            names[static_cast<std::size_t>(place.*Position)] = place.column;
    }
    return names;
}

inline constexpr auto item_column_names = [] {
    std::array<std::string_view, item_column_table.size()> names{};
    for (std::size_t index = 0; index < names.size(); ++index)
        names[index] = item_column_table[index].column;
    return names;
}();
inline constexpr auto item_insert_column_order = columns_ordered_by<&ItemColumnPlace::insert_slot>();
inline constexpr auto menu_item_column_names = columns_ordered_by<&ItemColumnPlace::menu_position>();
inline constexpr auto clip_item_column_names = columns_ordered_by<&ItemColumnPlace::clip_position>();

static_assert(menu_item_column_names.size() == 50 && clip_item_column_names.size() == 59);

}

namespace corvanta::models {
CORVANTA_RECORD_SCHEMA(schema::Item);
}
