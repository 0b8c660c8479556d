/*
 * Builds the statements on collection_menu, where each row places an item in a collection under a
 * parent at an order number. Small condition helpers name the collection, the entry or the
 * siblings, and the public functions combine them. Moving an entry and renumbering its siblings
 * are separate statements: a move writes one position and shifts nothing, so the caller must issue
 * the matching shift as well.
 */
#include "schema/menu_statements.hpp"

#include "schema/columns.hpp"
#include "schema/item_row.hpp"
#include "schema/record_columns.hpp"

namespace corvanta::schema {

namespace {

Column menu(std::string_view name) { return {collection_menu_table, name}; }


Condition in_collection(std::string_view collection_id) { return equals(menu("collection_id"), value_of(collection_id)); }

// An entry is named by collection and item together, because the item id alone could also match
// its entries in other collections.
Condition entry(std::string_view collection_id, std::string_view item_id)
{
    return both(in_collection(collection_id), equals(menu("item_id"), value_of(item_id)));
}

Select from_menu(std::string columns, Condition where)
{
    Select select;
    select.columns = std::move(columns);
    select.source = quote_identifier(collection_menu_table);
    select.where = std::move(where);
    return select;
}

Assignments position(std::optional<std::string_view> parent_id, std::int32_t order_number)
{
    return {{"parent_id", value_of(parent_id)}, {"order_number", value_of(order_number)}};
}

// "UPDATE `collection_menu` SET `order_number` = (`collection_menu`.`order_number` + ?) WHERE …"
Statement shift(std::int32_t amount, const Condition& where)
{
    // The new number is computed from each row's own value, so the shifted entries keep their
    // distances. With siblings at 1, 2, 3 and 4, amount -1 after position 2 turns 3 and 4 into 2
    // and 3; a positive amount opens a gap instead.
    SqlWriter writer;
    writer.text("UPDATE ").identifier(collection_menu_table).text(" SET ").identifier("order_number").text(" = (");
    writer.column(menu("order_number")).text(" + ").bind(value_of(amount)).text(")");
    return std::move(writer.where(where).not_cacheable()).finish();
}

// The bound is strict, so the entry at the position itself stays put. The parent comes in as a
// finished condition because the top level needs IS NULL where a real parent needs equality.
Condition siblings_after(std::string_view collection_id, Condition parent, std::int32_t position)
{
    return both(both(in_collection(collection_id), std::move(parent)), compare(menu("order_number"), ">", value_of(position)));
}

Condition parent_is(std::string_view parent_id) { return equals(menu("parent_id"), value_of(parent_id)); }

Statement delete_where(const Condition& where) { return render_delete(collection_menu_table, &where); }

}

const std::string& collection_menu_item_columns()
{
    // order_number comes before parent_id here, the reverse of the menu entry position read; each
    // list has to keep the order its own row type expects.
    static const std::string list = column_list(items_table, menu_item_column_names) + ", " + qualified(menu("order_number")) + ", "
        + qualified(menu("parent_id"));
    return list;
}

const std::string& collection_menu_items_join()
{
    // Being an inner join, it drops menu entries whose item row doesn't exist.
    static const std::string source = inner_join(quote_identifier(collection_menu_table), quote_identifier(items_table),
        columns_equal({items_table, "item_id"}, menu("item_id")));
    return source;
}

Statement insert_collection_menu_stmt(const models::CollectionMenu& entry)
{
    return render_insert("INSERT", collection_menu_table, present_columns(entry));
}

// Has no ORDER BY, so the caller must arrange the entries by parent and order number itself.
Query<models::CollectionMenuItem> select_collection_menu_items_stmt(std::string_view collection_id)
{
    Select select;
    select.columns = collection_menu_item_columns();
    select.source = collection_menu_items_join();
    select.where = in_collection(collection_id);
    return render_select(select);
}

// Direct children only, sorted by position. The parent is matched by equality, so top-level
// entries can't be read this way.
Query<models::CollectionMenu> select_menu_children_stmt(std::string_view collection_id, std::string_view parent_id)
{
    Select select = from_menu(column_list(collection_menu_table, menu_entry_column_names),
        both(in_collection(collection_id), parent_is(parent_id)));
    select.order_by = ascending(menu("order_number"));
    return render_select(select);
}

Query<MenuEntryPosition> select_menu_entry_position_stmt(std::string_view collection_id, std::string_view item_id)
{
    // Same column order as the members of MenuEntryPosition.
    Select select = from_menu(qualified(menu("parent_id")) + ", " + qualified(menu("order_number")), entry(collection_id, item_id));
    select.limit = 1;
    return render_select(select);
}

Query<std::string> select_collection_menu_item_ids_stmt(std::string_view collection_id)
{
    return render_select(from_menu(qualified(menu("item_id")), in_collection(collection_id)));
}

Statement move_menu_entry_stmt(std::optional<std::string_view> parent_id, std::int32_t order_number,
    std::string_view collection_id, std::string_view item_id)
{
    return render_fixed_update(collection_menu_table, position(parent_id, order_number), entry(collection_id, item_id));
}

// Matches on the item alone, so it moves the item's entries in every collection;
// move_menu_entry_stmt keeps to one.
Statement move_menu_item_stmt(std::optional<std::string_view> parent_id, std::int32_t order_number, std::string_view item_id)
{
    return render_fixed_update(collection_menu_table, position(parent_id, order_number), equals(menu("item_id"), value_of(item_id)));
}

Statement shift_menu_order_at_root_stmt(std::int32_t amount, std::string_view collection_id, std::int32_t position)
{
    return shift(amount, siblings_after(collection_id, is_null(menu("parent_id")), position));
}

// The excluded items keep their numbers, which lets entries that are being moved together stay out
// of the renumbering.
Statement shift_menu_order_at_root_except_stmt(std::int32_t amount, std::string_view collection_id, std::int32_t position,
    std::span<const std::string> excluded_item_ids)
{
    return shift(amount, both(siblings_after(collection_id, is_null(menu("parent_id")), position),
                             not_in_list(menu("item_id"), excluded_item_ids)));
}

Statement shift_menu_order_in_parent_except_stmt(std::int32_t amount, std::string_view collection_id, std::string_view parent_id,
    std::int32_t position, std::span<const std::string> excluded_item_ids)
{
    return shift(amount, both(siblings_after(collection_id, parent_is(parent_id), position),
                             not_in_list(menu("item_id"), excluded_item_ids)));
}

Statement shift_menu_order_from_position_stmt(std::int32_t amount, std::optional<std::string_view> parent_id,
    std::int32_t position, std::string_view collection_id, std::string_view item_id)
{
    Condition parent = parent_id ? parent_is(*parent_id) : is_null(menu("parent_id"));
    // Unlike the other shifts, this one includes the position itself, since that slot must become
    // free. With siblings at 1, 2 and 3, position 2 and amount 1 give 1, 3 and 4. The placed item
    // is left out, so its own number survives whether it's written before or after this shift.
    Condition where = both(both(both(std::move(parent), compare(menu("order_number"), ">=", value_of(position))),
                               in_collection(collection_id)),
        compare(menu("item_id"), "!=", value_of(item_id)));
    return shift(amount, where);
}

Statement delete_collection_menu_by_collection_id_stmt(std::string_view collection_id)
{
    return delete_where(in_collection(collection_id));
}

Statement delete_collection_menu_entry_stmt(std::string_view collection_id, std::string_view item_id)
{
    return delete_where(entry(collection_id, item_id));
}

// The collection condition keeps the entries of the same items in other collections.
Statement delete_collection_menu_by_item_ids_stmt(std::string_view collection_id, std::span<const std::string> item_ids)
{
    return delete_where(both(in_collection(collection_id), in_list(menu("item_id"), item_ids)));
}

}
