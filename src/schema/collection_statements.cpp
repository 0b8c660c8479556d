/*
 * Builds the SQL statements for collections, their tabs and the clips placed on those tabs;
 * nothing is executed here. Small helpers name columns together with their table and assemble the
 * common select and delete shapes, and the public functions add conditions, limits and values
 * before handing over to the shared renderers. The column lists and the join text are built once
 * and reused by each select that needs them.
 */
#include "schema/collection_statements.hpp"

#include "schema/columns.hpp"
#include "schema/item_row.hpp"
#include "schema/record_columns.hpp"

namespace corvanta::schema {

namespace {

// All three tables have a collection_id column, so these helpers tie each name to its table and
// keep conditions unambiguous.
Column collection(std::string_view name) { return {collections_table, name}; }
Column tab(std::string_view name) { return {tabs_table, name}; }
Column clip(std::string_view name) { return {collection_clips_table, name}; }


// Without a condition the select covers every collection.
Select from_collections(std::optional<Condition> where)
{
    Select select;
    select.columns = collection_columns();
    select.source = quote_identifier(collections_table);
    select.where = std::move(where);
    return select;
}

// Ties an item condition to one collection, so a move or removal leaves the same item's placements
// in other collections alone.
Condition clip_of(std::string_view collection_id, Condition item_condition)
{
    return both(equals(clip("collection_id"), value_of(collection_id)), std::move(item_condition));
}

// The condition is a required reference, so no delete built here can be left without a WHERE
// clause by omission.
Statement delete_from(std::string_view table, const Condition& where) { return render_delete(table, &where); }

}

const std::string& collection_columns()
{
    // Built on the first call; C++ guarantees that initialising a local static is thread-safe, and
    // the returned reference stays valid until the program ends.
    static const std::string list = column_list(collections_table, collection_column_names);
    return list;
}

const std::string& tab_columns()
{
    static const std::string list = column_list(tabs_table, tab_column_names);
    return list;
}

const std::string& collection_clip_item_columns()
{
    // The placement's columns follow the item's, so code that reads rows by index depends on this
    // order. tab_id is taken from the tabs table, which the join makes equal to the placement's
    // own.
    static const std::string list = column_list(items_table, clip_item_column_names) + ", " + qualified(clip("order_number")) + ", "
        + qualified(clip("parent_id")) + ", " + qualified(tab("tab_id"));
    return list;
}

// Starts from the placements and joins items, then tabs. Both are inner joins, so a placement
// whose item or tab row is missing yields no row.
const std::string& collection_clips_join()
{
    static const std::string source = inner_join(
        inner_join(quote_identifier(collection_clips_table), quote_identifier(items_table),
            columns_equal({items_table, "item_id"}, clip("item_id"))),
        quote_identifier(tabs_table), columns_equal(tab("tab_id"), clip("tab_id")));
    return source;
}

Query<models::Collection> select_collection_row_stmt(std::string_view collection_id)
{
    Select select = from_collections(equals(collection("collection_id"), value_of(collection_id)));
    select.limit = 1;
    return render_select(select);
}

// No order is given, so if several rows were marked as selected, the database decides which one
// the limit keeps.
Query<models::Collection> select_selected_collection_stmt()
{
    Select select = from_collections(equals(collection("is_selected"), value_of(true)));
    select.limit = 1;
    return render_select(select);
}

Query<models::Collection> select_all_collections_stmt()
{
    Select select = from_collections(std::nullopt);
    // Newest first.
    select.order_by = descending(collection("created_date"));
    return render_select(select);
}

// Sets no order, and SQL then promises none; callers that need one must sort the tabs themselves.
Query<models::Tab> select_tabs_by_collection_id_stmt(std::string_view collection_id)
{
    Select select;
    select.columns = tab_columns();
    select.source = quote_identifier(tabs_table);
    select.where = equals(tab("collection_id"), value_of(collection_id));
    return render_select(select);
}

// Each row carries its order_number, but the rows are not sorted by it here.
Query<models::CollectionClipItem> select_collection_clips_stmt(std::string_view collection_id)
{
    Select select;
    select.columns = collection_clip_item_columns();
    select.source = collection_clips_join();
    select.where = equals(clip("collection_id"), value_of(collection_id));
    return render_select(select);
}

// A plain INSERT, without OR REPLACE or OR IGNORE, so a row that breaks a unique key makes the
// statement fail instead of overwriting the existing one. The other two inserts work the same way.
Statement insert_collection_stmt(const models::Collection& collection)
{
    return render_insert("INSERT", collections_table, present_columns(collection));
}

Statement insert_tab_stmt(const models::Tab& tab) { return render_insert("INSERT", tabs_table, present_columns(tab)); }

Statement insert_collection_clip_stmt(const models::CollectionClip& clip)
{
    return render_insert("INSERT", collection_clips_table, present_columns(clip));
}

// The id is used twice, once in the changeset and once in the condition, and both come from the
// argument rather than from the payload.
Statement update_collection_stmt(const models::UpdatedCollectionData& data, std::string_view collection_id)
{
    return render_fixed_update(collections_table, single_row_changeset(data, "collection_id", collection_id),
        equals(collection("collection_id"), value_of(collection_id)));
}

Statement update_tab_stmt(const models::UpdatedTabData& data, std::string_view tab_id)
{
    return render_fixed_update(tabs_table, single_row_changeset(data, "tab_id", tab_id), equals(tab("tab_id"), value_of(tab_id)));
}

// Writes all three columns on each move, parent_id included when there is no parent, unlike the
// updates above, which write just the fields present.
Statement move_collection_clip_stmt(std::optional<std::string_view> parent_id, std::string_view tab_id,
    std::int32_t order_number, std::string_view collection_id, std::string_view item_id)
{
    return render_fixed_update(collection_clips_table,
        {{"parent_id", value_of(parent_id)}, {"tab_id", value_of(tab_id)}, {"order_number", value_of(order_number)}},
        clip_of(collection_id, equals(clip("item_id"), value_of(item_id))));
}

Statement move_collection_clip_stmt(const models::UpdatedOnMoveClipData& move)
{
    // The view borrows the string inside move, which outlives the call below.
    auto parent = move.parent_id ? std::optional<std::string_view>(*move.parent_id) : std::nullopt;
    return move_collection_clip_stmt(parent, move.tab_id, move.order_number, move.collection_id, move.item_id);
}

// Targets the collections table alone; tabs and placements have their own deletes by collection id
// below.
Statement delete_collection_by_id_stmt(std::string_view collection_id)
{
    return delete_from(collections_table, equals(collection("collection_id"), value_of(collection_id)));
}

Statement delete_tab_by_id_stmt(std::string_view tab_id) { return delete_from(tabs_table, equals(tab("tab_id"), value_of(tab_id))); }

Statement delete_tabs_by_collection_id_stmt(std::string_view collection_id)
{
    return delete_from(tabs_table, equals(tab("collection_id"), value_of(collection_id)));
}

Statement delete_collection_clips_by_collection_id_stmt(std::string_view collection_id)
{
    return delete_from(collection_clips_table, equals(clip("collection_id"), value_of(collection_id)));
}

Statement delete_collection_clip_stmt(std::string_view collection_id, std::string_view item_id)
{
    return delete_from(collection_clips_table, clip_of(collection_id, equals(clip("item_id"), value_of(item_id))));
}

// One statement covers the whole list, and items placed in other collections do not match.
Statement delete_collection_clips_by_item_ids_stmt(std::string_view collection_id, std::span<const std::string> item_ids)
{
    return delete_from(collection_clips_table, clip_of(collection_id, in_list(clip("item_id"), item_ids)));
}

}
