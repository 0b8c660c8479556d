/*
 * Renders SELECT statements and the text pieces they are made of. render_select copies the column
 * list, source and order terms as they stand, so names in them must already be quoted. Bound
 * values come only from WHERE and the limits, in placeholder order.
 */
#include "schema/select.hpp"

namespace corvanta::schema {

Statement render_select(const Select& select)
{
    SqlWriter writer;
    writer.text("SELECT ").text(select.distinct ? "DISTINCT " : "").text(select.columns);
    writer.text(" FROM ").text(select.source);
    if (select.where)
        writer.where(*select.where);
    if (!select.order_by.empty())
        writer.text(" ORDER BY ").text(select.order_by);
    // SQLite takes OFFSET only after LIMIT and reads a negative limit as none, so an offset of 20
    // alone binds -1, then 20.
    if (select.limit || select.offset)
        writer.text(" LIMIT ").bind(value_of(select.limit.value_or(-1)));
    if (select.offset)
        writer.text(" OFFSET ").bind(value_of(*select.offset));
    return std::move(writer).finish();
}

std::string column_list(std::string_view table, std::span<const std::string_view> names)
{
    std::string list;
    for (auto name : names) {
        if (!list.empty())
            list += ", ";
        list += qualified({table, name});
    }
    return list;
}

std::string ascending(Column column) { return qualified(column) + " ASC"; }

std::string descending(Column column) { return qualified(column) + " DESC"; }

namespace {

// Only the text of the condition is used, so it must hold no placeholders, as with columns_equal.
std::string join(std::string_view kind, std::string_view left, std::string_view right, const Condition& on)
{
    return "(" + std::string(left) + std::string(kind) + " JOIN " + std::string(right) + " ON " + on.sql + ")";
}

}

std::string inner_join(std::string_view left, std::string_view right, const Condition& on)
{
    return join(" INNER", left, right, on);
}

std::string left_outer_join(std::string_view left, std::string_view right, const Condition& on)
{
    return join(" LEFT OUTER", left, right, on);
}

}
