/*
 * Builds the SQL text and bound values of fixed reads and writes on the history table; nothing
 * here runs a statement. Reads fill a Select, through small helpers where the shape repeats, and
 * hand it to render_select; writes go through the insert, update and delete renderers. Full-row
 * reads share column lists that are built once, and their order has to stay that of the records.
 * Paging from a known row takes two steps: select_history_page_key_stmt reads the row's key, then
 * select_history_page_from_stmt starts at that key.
 */
#include "schema/history_statements.hpp"

#include "schema/columns.hpp"
#include "schema/record_columns.hpp"

namespace corvanta::schema {

namespace {

Column history(std::string_view name) { return {history_table, name}; }

// Leaves order and limit unset, so a caller that cares which rows come first has to add them
// before rendering.
Select from_history(Condition where)
{
    Select select;
    select.columns = history_columns();
    select.source = quote_identifier(history_table);
    select.where = std::move(where);
    return select;
}

// The default empty order suits a lookup by id; where several rows can match, the order decides
// which one the limit of 1 keeps.
Statement first_history_row(Condition where, std::string order_by = {})
{
    Select select = from_history(std::move(where));
    select.order_by = std::move(order_by);
    select.limit = 1;
    return render_select(select);
}

Select joined_history()
{
    Select select;
    select.columns = history_with_link_metadata_columns();
    select.source = history_link_metadata_join();
    return select;
}

}

const std::string& history_columns()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference;
    // the language makes this first initialisation thread-safe.
    static const std::string list = column_list(history_table, history_column_names);
    return list;
}

const std::string& link_metadata_columns()
{
    static const std::string list = column_list(link_metadata_table, link_metadata_column_names);
    return list;
}

const std::string& history_with_link_metadata_columns()
{
    // History columns come first and link columns after them; swapping the halves would put values
    // into the wrong fields of the joined record.
    static const std::string list = history_columns() + ", " + link_metadata_columns();
    return list;
}

const std::string& history_trim_columns()
{
    static constexpr std::array<std::string_view, 3> names = {"history_id", "is_link", "image_path_full_res"};
    static const std::string list = column_list(history_table, names);
    return list;
}

const std::string& history_link_metadata_join()
{
    // The outer join keeps history rows that have no link metadata, with NULL in the link columns.
    // A history row matched by two metadata rows would come out twice.
    static const std::string source = left_outer_join(quote_identifier(history_table), quote_identifier(link_metadata_table),
        columns_equal({link_metadata_table, "history_id"}, history("history_id")));
    return source;
}

Query<models::ClipboardHistory> select_clipboard_history_by_id_stmt(std::string_view history_id)
{
    return first_history_row(equals(history("history_id"), value_of(history_id)));
}

Query<models::ClipboardHistory> select_next_pinned_history_stmt(std::int32_t pinned_order_number)
{
    // Ascending order makes the nearest higher number win: with numbers 1, 3 and 7, asking from 3
    // gives 7 and asking from 7 gives no row. A NULL number never passes the comparison.
    return first_history_row(compare(history("pinned_order_number"), ">", value_of(pinned_order_number)),
        ascending(history("pinned_order_number")));
}

Query<models::ClipboardHistory> select_previous_pinned_history_stmt(std::int32_t pinned_order_number)
{
    // Mirror of the next-row lookup: with 1, 3 and 7, asking from 7 gives 3, where ascending order
    // would wrongly give 1.
    return first_history_row(compare(history("pinned_order_number"), "<", value_of(pinned_order_number)),
        descending(history("pinned_order_number")));
}

Query<models::ClipboardHistory> select_history_by_value_hash_stmt(std::string_view value_hash, std::int64_t limit)
{
    Select select = from_history(equals(history("value_hash"), value_of(value_hash)));
    select.order_by = descending(history("updated_date"));
    select.limit = limit;
    return render_select(select);
}

Query<models::ClipboardHistory> select_history_by_image_hash_stmt(std::string_view image_hash, std::int64_t limit)
{
    Select select = from_history(equals(history("image_hash"), value_of(image_hash)));
    select.order_by = descending(history("updated_date"));
    select.limit = limit;
    return render_select(select);
}

Query<models::ClipboardHistory> select_recent_history_stmt(std::int64_t limit)
{
    Select select;
    select.columns = history_columns();
    select.source = quote_identifier(history_table);
    select.order_by = descending(history("updated_date"));
    select.limit = limit;
    return render_select(select);
}

Query<models::ClipboardHistory> select_history_in_date_range_stmt(Timestamp start, Timestamp end)
{
    // Filters on the creation date, while the recent list and the pages go by updated_date. No
    // order is requested, so callers can't rely on one.
    return render_select(from_history(between(history("created_date"), value_of(start), value_of(end))));
}

Query<models::ClipboardHistory> select_history_images_by_ids_stmt(std::span<const std::string> history_ids)
{
    // Ids of rows that aren't images drop out, also where is_image is NULL, so fewer rows than ids
    // may come back, and not in the order of the ids.
    return render_select(from_history(both(in_list(history("history_id"), history_ids), equals(history("is_image"), value_of(true)))));
}

Query<std::string> select_history_image_paths_stmt()
{
    Select select;
    select.columns = qualified(history("image_path_full_res"));
    select.source = quote_identifier(history_table);
    // The result type is a plain string with no room for NULL, so rows without a path must be left
    // out here.
    select.where = is_not_null(history("image_path_full_res"));
    return render_select(select);
}

Query<std::optional<std::int32_t>> select_max_history_pinned_order_stmt()
{
    Select select;
    // An aggregate without grouping gives one row even on an empty table. Numbers 2, NULL and 5
    // give 5; with no number at all the row holds NULL, hence the optional result.
    select.columns = "max(" + qualified(history("pinned_order_number")) + ")";
    select.source = quote_identifier(history_table);
    select.limit = 1;
    return render_select(select);
}

Query<std::optional<std::string>> select_history_source_apps_stmt()
{
    Select select;
    // DISTINCT treats NULLs as one value, so entries without a source app add a single NULL to the
    // list, hence the optional.
    select.distinct = true;
    select.columns = qualified(history("copied_from_app"));
    select.source = quote_identifier(history_table);
    return render_select(select);
}

Query<std::int64_t> select_history_count_stmt()
{
    Select select;
    select.columns = "COUNT(*)";
    select.source = quote_identifier(history_table);
    return render_select(select);
}

namespace {

// The page's rows are picked on the date index alone (it covers the row id),
// so a deep offset skips index entries instead of joined rows: 500,000 rows
// down costs tens of milliseconds, not half a second. Ties on the date keep
// the index order (newest row id first), which is what the plain scan gives.
Statement history_page(std::optional<Condition> from, std::int64_t limit, std::int64_t offset)
{
    const auto newest_first = descending(history("updated_date")) + ", " + descending(history("rowid"));
    Select page;
    page.columns = qualified(history("rowid"));
    page.source = quote_identifier(history_table);
    page.where = std::move(from);
    page.order_by = newest_first;
    // Limit and offset count history rows before the join, so extra metadata rows can't shift a
    // page. Limit 50 with offset 100 skips 100 entries and picks the next 50 row ids.
    page.limit = limit;
    page.offset = offset;
    auto picked = render_select(page);

    Select select = joined_history();
    // The inner select's binds move along with its text, so its placeholders keep their values.
    select.where = Condition{"(" + qualified(history("rowid")) + " IN (" + picked.sql + "))", std::move(picked.binds)};
    // IN only tests membership and passes on no order, so the outer select has to sort the picked
    // rows again.
    select.order_by = newest_first;
    return render_select(select);
}

}

Query<models::ClipboardHistoryWithLinkMetadata> select_history_page_stmt(std::int64_t limit, std::int64_t offset) { return history_page(std::nullopt, limit, offset); }

// A row value seeks on the date index to the key and walks on from there.
Query<models::ClipboardHistoryWithLinkMetadata> select_history_page_from_stmt(const HistoryPageKey& key, std::int64_t limit, std::int64_t skip)
{
    // Row values compare by date first and by row id on equal dates. For a key with row id 7, rows
    // 7 and 5 of that date and rows of earlier dates pass, but row 9 of that date doesn't. Because
    // of <= the key's own row is included, so a skip of 1 starts just after it.
    Condition from{"((" + qualified(history("updated_date")) + ", " + qualified(history("rowid")) + ") <= (?, ?))",
        {value_of(key.updated_date), value_of(key.row_id)}};
    return history_page(std::move(from), limit, skip);
}

Statement select_history_page_key_stmt(std::string_view history_id)
{
    Select select;
    // Same column order as the fields of HistoryPageKey. An unknown id, or a date not stored as
    // text, gives no row and so no key to page from.
    select.columns = qualified(history("updated_date")) + ", " + qualified(history("rowid"));
    select.source = quote_identifier(history_table);
    select.where = both(equals(history("history_id"), value_of(history_id)),
        Condition{"(typeof(" + qualified(history("updated_date")) + ") = 'text')", {}});
    return render_select(select);
}

Query<models::ClipboardHistoryWithLinkMetadata> select_pinned_history_stmt(std::int64_t limit)
{
    Select select = joined_history();
    select.where = equals(history("is_pinned"), value_of(true));
    select.limit = limit;
    return render_select(select);
}

Statement insert_clipboard_history_stmt(const models::ClipboardHistory& history)
{
    // A plain INSERT: a row that breaks a unique constraint fails instead of replacing the stored
    // one. The parameter hides the history() column helper inside this function.
    return render_insert("INSERT", history_table, present_columns(history));
}

Result<Statement> update_clipboard_history_by_id_stmt(const models::UpdatedHistoryData& data, std::string_view history_id)
{
    // The id goes into the changeset as well as the condition, so a payload without other fields
    // still has something to assign.
    return render_update(history_table, single_row_changeset(data, "history_id", history_id),
        equals(history("history_id"), value_of(history_id)));
}

Result<Statement> update_clipboard_history_by_ids_stmt(const models::UpdatedHistoryData& data, std::span<const std::string> history_ids)
{
    // Leaving out history_id matters here: writing it would give all the listed rows the same id.
    return render_update(history_table, present_columns(data, "history_id"), in_list(history("history_id"), history_ids));
}

Statement reset_history_language_stmt(std::string_view history_id)
{
    // Both columns are cleared together, so the row no longer matches the code filter or a
    // language list of the search until they are set again.
    return render_fixed_update(history_table, {{"detected_language", null_value()}, {"is_code", null_value()}},
        equals(history("history_id"), value_of(history_id)));
}

Statement reset_history_language_by_ids_stmt(std::span<const std::string> history_ids)
{
    return render_fixed_update(history_table, {{"detected_language", null_value()}, {"is_code", null_value()}},
        in_list(history("history_id"), history_ids));
}

Statement touch_history_entry_stmt(bool is_favorite, std::int64_t updated_at, Timestamp updated_date, std::string_view history_id)
{
    // Pages order by updated_date while date clears compare updated_at, so both arguments should
    // describe the same moment. The favourite flag is overwritten too; pass the current value to
    // keep it.
    return render_fixed_update(history_table,
        {{"is_favorite", value_of(is_favorite)}, {"updated_at", value_of(updated_at)}, {"updated_date", value_of(updated_date)}},
        equals(history("history_id"), value_of(history_id)));
}

Statement update_history_pin_stmt(bool is_pinned, std::optional<std::int32_t> pinned_order_number, std::string_view history_id)
{
    // The order number is assigned even when the optional is empty, so the old number never
    // outlives a pin change.
    return render_fixed_update(history_table,
        {{"is_pinned", value_of(is_pinned)}, {"pinned_order_number", value_of(pinned_order_number)}},
        equals(history("history_id"), value_of(history_id)));
}

Statement unpin_all_clipboard_history_stmt()
{
    // Only pinned rows are touched; the others keep whatever order number they have.
    return render_fixed_update(history_table,
        {{"is_pinned", value_of(false)}, {"pinned_order_number", value_of(std::int32_t{0})}},
        equals(history("is_pinned"), value_of(true)));
}

Statement swap_history_pinned_order_stmt(std::optional<std::int32_t> pinned_order_number, std::string_view history_id)
{
    // Sets one row, so a swap takes two of these statements. With numbers 2 and 5, both rows hold
    // the same number after the first, so read both beforehand.
    Assignments set;
    set.push_back({"pinned_order_number", value_of(pinned_order_number)});
    return render_fixed_update(history_table, set, equals(history("history_id"), value_of(history_id)));
}

Statement delete_clipboard_history_by_ids_stmt(std::span<const std::string> history_ids)
{
    // Needs a name because render_delete takes the condition by address; a null pointer there
    // means no condition, as in the delete of the whole table below.
    auto where = in_list(history("history_id"), history_ids);
    auto statement = render_delete(history_table, &where);
    return statement;
}

// Pinned and starred entries go too; a clear that spares them uses the conditions from
// history_queries.hpp.
Statement delete_all_clipboard_history_stmt() { return render_delete(history_table, nullptr); }

}
