#pragma once
// Statements of fixed shape on clipboard_history and its join with
// link_metadata. The run-time assembled searches, trims and clears are in
// history_queries.hpp.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "models/clipboard_history.hpp"
#include "schema/select.hpp"

namespace corvanta::schema {

// The 34 history columns (H), the 14 link-metadata columns (L), both joined
// (HL, 48 columns), the trim list (T) and the LEFT OUTER JOIN source (J).
const std::string& history_columns();
const std::string& link_metadata_columns();
const std::string& history_with_link_metadata_columns();
const std::string& history_trim_columns();
const std::string& history_link_metadata_join();

Query<models::ClipboardHistory> select_clipboard_history_by_id_stmt(std::string_view history_id);
Query<models::ClipboardHistory> select_next_pinned_history_stmt(std::int32_t pinned_order_number);
Query<models::ClipboardHistory> select_previous_pinned_history_stmt(std::int32_t pinned_order_number);
Query<models::ClipboardHistory> select_history_by_value_hash_stmt(std::string_view value_hash, std::int64_t limit);
Query<models::ClipboardHistory> select_history_by_image_hash_stmt(std::string_view image_hash, std::int64_t limit);
Query<models::ClipboardHistory> select_recent_history_stmt(std::int64_t limit);
Query<models::ClipboardHistory> select_history_in_date_range_stmt(Timestamp start, Timestamp end);
Query<models::ClipboardHistory> select_history_images_by_ids_stmt(std::span<const std::string> history_ids);
Query<std::string> select_history_image_paths_stmt();
Query<std::optional<std::int32_t>> select_max_history_pinned_order_stmt();
Query<std::optional<std::string>> select_history_source_apps_stmt();
Query<std::int64_t> select_history_count_stmt();
Query<models::ClipboardHistoryWithLinkMetadata> select_history_page_stmt(std::int64_t limit, std::int64_t offset);

// Where a row stands in the page order (newest date first, then newest row id).
struct HistoryPageKey {
    std::string updated_date;
    std::int64_t row_id = 0;
    bool operator==(const HistoryPageKey&) const = default;
};
// The page that starts `skip` rows after the row with `key` (0: at that row).
Query<models::ClipboardHistoryWithLinkMetadata> select_history_page_from_stmt(const HistoryPageKey& key, std::int64_t limit, std::int64_t skip);
// The key of one row, only when its date is stored as text: the form every
// write stores, and the one a bound text compares with as the order does.
Statement select_history_page_key_stmt(std::string_view history_id);
Query<models::ClipboardHistoryWithLinkMetadata> select_pinned_history_stmt(std::int64_t limit);

Statement insert_clipboard_history_stmt(const models::ClipboardHistory& history);

// The present fields of the payload; the single-row form always writes
// history_id with `history_id` first, the id-list form never writes it and
// refuses a payload without any other field.
Result<Statement> update_clipboard_history_by_id_stmt(const models::UpdatedHistoryData& data, std::string_view history_id);
Result<Statement> update_clipboard_history_by_ids_stmt(const models::UpdatedHistoryData& data, std::span<const std::string> history_ids);

Statement reset_history_language_stmt(std::string_view history_id);
Statement reset_history_language_by_ids_stmt(std::span<const std::string> history_ids);
Statement touch_history_entry_stmt(bool is_favorite, std::int64_t updated_at, Timestamp updated_date, std::string_view history_id);
Statement update_history_pin_stmt(bool is_pinned, std::optional<std::int32_t> pinned_order_number, std::string_view history_id);
Statement unpin_all_clipboard_history_stmt();
Statement swap_history_pinned_order_stmt(std::optional<std::int32_t> pinned_order_number, std::string_view history_id);

Statement delete_clipboard_history_by_ids_stmt(std::span<const std::string> history_ids);
Statement delete_all_clipboard_history_stmt();

}
