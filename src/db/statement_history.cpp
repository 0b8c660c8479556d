/*
 * Runs the clipboard history statements by joining two halves: a builder in schema makes the
 * statement from the arguments, and a helper from the db layer runs it. Writes go through execute,
 * list reads through load_rows and single-row reads through load_first, the last two with a
 * function that turns a row into a record. The builder and the row function must agree on the
 * selected columns, so a change to one side needs the other checked. Two functions split their id
 * list with for_each_id_chunk and so may run several statements per call. Nothing is kept between
 * calls.
 */
#include "db/statement_history.hpp"

#include "db/row_cursor.hpp"
#include "schema/history_statements.hpp"

namespace corvanta::db {

Result<std::uint64_t> exec_insert_clipboard_history(Connection& connection, const ClipboardHistory& history)
{
    return execute(connection, schema::insert_clipboard_history_stmt(history));
}

Result<std::uint64_t> exec_update_clipboard_history_by_id(Connection& connection, std::string_view history_id, const models::UpdatedHistoryData& data)
{
    return execute(connection, schema::update_clipboard_history_by_id_stmt(data, history_id));
}

// Every listed row gets the same data, and the whole list goes into one statement. Splitting into
// chunks happens only in the delete and in load_history_images_by_ids.
Result<std::uint64_t> exec_update_clipboard_history_by_ids(Connection& connection, Ids history_ids, const models::UpdatedHistoryData& data)
{
    return execute(connection, schema::update_clipboard_history_by_ids_stmt(data, history_ids));
}

Result<std::uint64_t> exec_reset_history_language(Connection& connection, std::string_view history_id)
{
    return execute(connection, schema::reset_history_language_stmt(history_id));
}

Result<std::uint64_t> exec_reset_history_language_by_ids(Connection& connection, Ids history_ids)
{
    return execute(connection, schema::reset_history_language_by_ids_stmt(history_ids));
}

// The id comes first in this signature but last in the statement builder, after the values to
// write. The same reordering occurs in the other updates that take the id first, so keep it in
// mind when adding a parameter.
Result<std::uint64_t> exec_touch_history_entry(Connection& connection, std::string_view history_id, bool is_favorite,
    std::int64_t updated_at, schema::Timestamp updated_date)
{
    return execute(connection, schema::touch_history_entry_stmt(is_favorite, updated_at, updated_date, history_id));
}

Result<std::uint64_t> exec_update_history_pin(Connection& connection, std::string_view history_id, bool is_pinned,
    std::optional<std::int32_t> pinned_order_number)
{
    return execute(connection, schema::update_history_pin_stmt(is_pinned, pinned_order_number, history_id));
}

Result<std::uint64_t> exec_unpin_all_clipboard_history(Connection& connection)
{
    return execute(connection, schema::unpin_all_clipboard_history_stmt());
}

// A swap takes this call and exec_swap_history_pinned_order_second, which build the same
// statement. With A at 2 and B at 3, the first call gives A the number 3 and the second gives B
// the number 2. Both old numbers must be read before the first write, and in between both rows
// hold 3, so run the pair in one transaction.
Result<std::uint64_t> exec_swap_history_pinned_order_first(Connection& connection, std::optional<std::int32_t> pinned_order_number, std::string_view history_id)
{
    return execute(connection, schema::swap_history_pinned_order_stmt(pinned_order_number, history_id));
}

Result<std::uint64_t> exec_swap_history_pinned_order_second(Connection& connection, std::optional<std::int32_t> pinned_order_number, std::string_view history_id)
{
    return execute(connection, schema::swap_history_pinned_order_stmt(pinned_order_number, history_id));
}

// Each chunk is a statement of its own: 1200 ids become deletes of 500, 500 and 200. Without a
// surrounding transaction, a failure in the third chunk leaves the first 1000 ids already deleted.
Result<std::uint64_t> exec_delete_clipboard_history_by_ids(Connection& connection, Ids history_ids)
{
    return for_each_id_chunk(history_ids,
        [&](Ids chunk) { return execute(connection, schema::delete_clipboard_history_by_ids_stmt(chunk)); });
}

Result<std::uint64_t> exec_delete_all_clipboard_history(Connection& connection)
{
    return execute(connection, schema::delete_all_clipboard_history_stmt());
}

// Limit and offset have the same type, so a swapped pair compiles. With a limit of 100, the third
// page starts at offset 200.
Result<std::vector<ClipboardHistoryWithLinkMetadata>> load_history_page(Connection& connection, std::int64_t limit, std::int64_t offset)
{
    return load_rows(connection, schema::select_history_page_stmt(limit, offset), build_history_with_link_metadata_row);
}

Result<std::vector<ClipboardHistoryWithLinkMetadata>> load_pinned_history(Connection& connection, std::int64_t limit)
{
    return load_rows(connection, schema::select_pinned_history_stmt(limit), build_history_with_link_metadata_row);
}

Result<std::vector<ClipboardHistoryWithLinkMetadata>> load_history_with_link_metadata_boxed(Connection& connection, const schema::HistorySearch& search)
{
    return load_rows(connection, schema::select_history_with_link_metadata_boxed_stmt(search), build_history_with_link_metadata_row);
}

Result<std::vector<ClipboardHistory>> load_recent_history(Connection& connection, std::int64_t limit)
{
    return load_rows(connection, schema::select_recent_history_stmt(limit), build_history_row);
}

Result<std::vector<ClipboardHistory>> load_history_by_value_hash(Connection& connection, std::string_view value_hash, std::int64_t limit)
{
    return load_rows(connection, schema::select_history_by_value_hash_stmt(value_hash, limit), build_history_row);
}

Result<std::vector<ClipboardHistory>> load_history_by_image_hash(Connection& connection, std::string_view image_hash, std::int64_t limit)
{
    return load_rows(connection, schema::select_history_by_image_hash_stmt(image_hash, limit), build_history_row);
}

Result<std::vector<ClipboardHistory>> load_history_in_date_range(Connection& connection, schema::Timestamp start, schema::Timestamp end)
{
    return load_rows(connection, schema::select_history_in_date_range_stmt(start, end), build_history_row);
}

// Rows come back grouped by chunk, so the result as a whole does not follow any single sort order
// from the query. An id repeated in two different chunks is read twice and appears twice.
Result<std::vector<ClipboardHistory>> load_history_images_by_ids(Connection& connection, Ids history_ids)
{
    // Declared outside the lambda and captured by reference so that it gathers the rows of all
    // chunks. If a chunk fails, the function returns the failure and the rows gathered so far are
    // dropped.
    std::vector<ClipboardHistory> rows;
    // The return type is spelled out because the lambda has to return both a plain size and a
    // failure from the inner TRY. The total from for_each_id_chunk is not used here.
    TRY(for_each_id_chunk(history_ids, [&](Ids chunk) -> Result<std::uint64_t> {
        auto chunk_rows = TRY(load_rows(connection, schema::select_history_images_by_ids_stmt(chunk), build_history_row));
        // Moves the records instead of copying them, which matters because image rows can carry
        // long strings.
        rows.insert(rows.end(), std::make_move_iterator(chunk_rows.begin()), std::make_move_iterator(chunk_rows.end()));
        // Still the right count after the move: moving the elements out leaves chunk_rows at its
        // old length, only with emptied records.
        return chunk_rows.size();
    }));
    return rows;
}

Result<std::vector<ClipboardHistory>> load_histories_filtered(Connection& connection, schema::KeepFlags keep)
{
    return load_rows(connection, schema::select_history_to_clear_stmt(keep), build_history_row);
}

// Takes the statement by value and moves it on, so a caller that passes a named statement must
// move or copy it in. The statement has to select the columns that build_history_trim_row reads.
Result<std::vector<HistoryTrimRow>> load_history_trim_candidates(Connection& connection, schema::Statement statement)
{
    return load_rows(connection, std::move(statement), build_history_trim_row);
}

Result<std::vector<HistoryTrimRow>> select_history_over_limit(Connection& connection, std::int64_t limit, schema::KeepFlags keep)
{
    return load_history_trim_candidates(connection, schema::select_history_over_limit_stmt(limit, keep));
}

// The optional element type keeps a NULL source app as an empty entry in the list, so callers must
// check each element before using it.
Result<std::vector<std::optional<std::string>>> load_history_source_apps(Connection& connection)
{
    return load_rows(connection, schema::select_history_source_apps_stmt(), read_first_column<std::optional<std::string>>);
}

Result<std::vector<std::string>> load_history_image_paths(Connection& connection)
{
    return load_rows(connection, schema::select_history_image_paths_stmt(), read_first_column<std::string>);
}

Result<ClipboardHistory> load_clipboard_history_by_id(Connection& connection, std::string_view history_id)
{
    return load_first(connection, schema::select_clipboard_history_by_id_stmt(history_id), build_history_row);
}

// Only another name for the read by id, so a change to load_clipboard_history_by_id reaches the
// callers of both.
Result<ClipboardHistory> load_moved_history_entry(Connection& connection, std::string_view history_id)
{
    return load_clipboard_history_by_id(connection, history_id);
}

Result<ClipboardHistory> load_next_pinned_history(Connection& connection, std::int32_t pinned_order_number)
{
    return load_first(connection, schema::select_next_pinned_history_stmt(pinned_order_number), build_history_row);
}

Result<ClipboardHistory> load_previous_pinned_history(Connection& connection, std::int32_t pinned_order_number)
{
    return load_first(connection, schema::select_previous_pinned_history_stmt(pinned_order_number), build_history_row);
}

// Uses the same statement as load_recent_history with a limit of 1, so both agree on which row is
// newest. An empty table gives NotFound here.
Result<ClipboardHistory> load_newest_history(Connection& connection)
{
    return load_first(connection, schema::select_recent_history_stmt(1), build_history_row);
}

Result<std::optional<std::int32_t>> load_max_history_pinned_order(Connection& connection)
{
    return load_first(connection, schema::select_max_history_pinned_order_stmt(), read_first_column<std::optional<std::int32_t>>);
}

Result<std::int64_t> load_history_count(Connection& connection)
{
    return load_first(connection, schema::select_history_count_stmt(), read_first_column<std::int64_t>);
}

}
