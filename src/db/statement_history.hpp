/*
 * Offers the reads and writes on clipboard history as free functions that take the connection
 * first and return a Result. Pinning, trimming and clearing are built from several of these calls:
 * one call reads the rows or order numbers concerned, and others then write the change. Since
 * another write could fall between those steps, the caller should put them in one transaction when
 * they depend on each other. The default limits are set only here, because C++ does not allow the
 * definitions to repeat them.
 */
#pragma once
// The operations on clipboard_history: one statement each, run on the
// caller's connection in autocommit. Id lists are handled in chunks of 500.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/row_records.hpp"
#include "db/statement.hpp"
#include "schema/history_queries.hpp"

namespace corvanta::db {

using models::ClipboardHistory;
using models::ClipboardHistoryWithLinkMetadata;
using Ids = std::span<const std::string>;

Result<std::uint64_t> exec_insert_clipboard_history(Connection& connection, const ClipboardHistory& history);
// An id that matches no row is not a failure for an update; it shows up as a row count of zero.
// Callers that need the row to exist must check the count.
Result<std::uint64_t> exec_update_clipboard_history_by_id(Connection& connection, std::string_view history_id, const models::UpdatedHistoryData& data);
Result<std::uint64_t> exec_update_clipboard_history_by_ids(Connection& connection, Ids history_ids, const models::UpdatedHistoryData& data);
Result<std::uint64_t> exec_reset_history_language(Connection& connection, std::string_view history_id);
Result<std::uint64_t> exec_reset_history_language_by_ids(Connection& connection, Ids history_ids);
Result<std::uint64_t> exec_touch_history_entry(Connection& connection, std::string_view history_id, bool is_favorite,
    std::int64_t updated_at, schema::Timestamp updated_date);
// The order number is optional, so an unpinned row can be written without one. Nothing here checks
// that the flag and the number agree.
Result<std::uint64_t> exec_update_history_pin(Connection& connection, std::string_view history_id, bool is_pinned,
    std::optional<std::int32_t> pinned_order_number);
Result<std::uint64_t> exec_unpin_all_clipboard_history(Connection& connection);
// Takes the number before the id, the reverse of exec_update_history_pin.
Result<std::uint64_t> exec_swap_history_pinned_order_first(Connection& connection, std::optional<std::int32_t> pinned_order_number, std::string_view history_id);
Result<std::uint64_t> exec_swap_history_pinned_order_second(Connection& connection, std::optional<std::int32_t> pinned_order_number, std::string_view history_id);
Result<std::uint64_t> exec_delete_clipboard_history_by_ids(Connection& connection, Ids history_ids);
Result<std::uint64_t> exec_delete_all_clipboard_history(Connection& connection);

// Lists, newest first where an order is given.
Result<std::vector<ClipboardHistoryWithLinkMetadata>> load_history_page(Connection& connection, std::int64_t limit = 100, std::int64_t offset = 0);
// Pinned rows past the twentieth are left out unless the caller passes a larger limit.
Result<std::vector<ClipboardHistoryWithLinkMetadata>> load_pinned_history(Connection& connection, std::int64_t limit = 20);
Result<std::vector<ClipboardHistoryWithLinkMetadata>> load_history_with_link_metadata_boxed(Connection& connection, const schema::HistorySearch& search);
Result<std::vector<ClipboardHistory>> load_recent_history(Connection& connection, std::int64_t limit);
// Different contents can share a hash, so treat the rows as candidates and compare the values
// themselves before calling them duplicates.
Result<std::vector<ClipboardHistory>> load_history_by_value_hash(Connection& connection, std::string_view value_hash, std::int64_t limit = 10);
Result<std::vector<ClipboardHistory>> load_history_by_image_hash(Connection& connection, std::string_view image_hash, std::int64_t limit = 1000);
Result<std::vector<ClipboardHistory>> load_history_in_date_range(Connection& connection, schema::Timestamp start, schema::Timestamp end);
Result<std::vector<ClipboardHistory>> load_history_images_by_ids(Connection& connection, Ids history_ids);
// The rows a clear-all with keep flags removes.
Result<std::vector<ClipboardHistory>> load_histories_filtered(Connection& connection, schema::KeepFlags keep);
// Runs an assembled trim or date-clear candidate read.
Result<std::vector<HistoryTrimRow>> load_history_trim_candidates(Connection& connection, schema::Statement statement);
// Builds its own statement from the limit and keep flags and runs it through
// load_history_trim_candidates, so both give rows of the same shape. It only reads; removing the
// rows is a separate call.
Result<std::vector<HistoryTrimRow>> select_history_over_limit(Connection& connection, std::int64_t limit, schema::KeepFlags keep);
Result<std::vector<std::optional<std::string>>> load_history_source_apps(Connection& connection);
Result<std::vector<std::string>> load_history_image_paths(Connection& connection);

// First rows: a missing row is the NotFound failure "Record not found".
Result<ClipboardHistory> load_clipboard_history_by_id(Connection& connection, std::string_view history_id);
Result<ClipboardHistory> load_moved_history_entry(Connection& connection, std::string_view history_id);
// At the end of the pinned list there is no neighbour, and the answer is NotFound. Treat that as
// nothing to swap with, not as a database error.
Result<ClipboardHistory> load_next_pinned_history(Connection& connection, std::int32_t pinned_order_number);
Result<ClipboardHistory> load_previous_pinned_history(Connection& connection, std::int32_t pinned_order_number);
Result<ClipboardHistory> load_newest_history(Connection& connection);
// Absent when no row has a number (never NotFound).
Result<std::optional<std::int32_t>> load_max_history_pinned_order(Connection& connection);
Result<std::int64_t> load_history_count(Connection& connection);

}
