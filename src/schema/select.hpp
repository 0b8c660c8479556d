#pragma once
// SELECT statements, fixed or assembled at run time: the select list, the
// source, then the optional WHERE, ORDER BY and LIMIT/OFFSET parts in that
// order. LIMIT and OFFSET are always bound; an offset without a limit binds -1
// as the limit.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "schema/sql_render.hpp"

namespace corvanta::schema {

struct Select {
    bool distinct = false;
    std::string columns;             // the rendered select list
    std::string source;              // a quoted table or a parenthesised join
    std::optional<Condition> where;
    std::string order_by;            // rendered order terms, empty for none
    std::optional<std::int64_t> limit;
    std::optional<std::int64_t> offset;
};

Statement render_select(const Select& select);

// "`table`.`a`, `table`.`b`, …" in the given order.
std::string column_list(std::string_view table, std::span<const std::string_view> names);

// " ASC" or " DESC" after the qualified column.
std::string ascending(Column column);
std::string descending(Column column);

// "(`left` INNER JOIN `right` ON (condition))" and the LEFT OUTER form.
std::string inner_join(std::string_view left, std::string_view right, const Condition& on);
std::string left_outer_join(std::string_view left, std::string_view right, const Condition& on);

}
