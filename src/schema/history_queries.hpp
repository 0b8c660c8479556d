#pragma once
// History reads assembled at run time: the search with its filters, the rows
// beyond the history limit, the rows of a date clear, and the rows of a
// clear-all that keeps pinned or starred entries.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "models/clipboard_history.hpp"
#include "schema/partial_rows.hpp"
#include "schema/select.hpp"

namespace corvanta::schema {

// Which entries a trim or clear leaves alone. A NULL flag counts as not set.
struct KeepFlags {
    bool pinned = false;
    bool starred = false;
};

struct HistorySearch {
    std::string query;                     // matched with LIKE %query%, wildcards kept
    std::vector<std::string> filters;      // "starred", "pinned", "text", "image", "link", "audio", …
    std::vector<std::string> languages;    // detected_language IN (…)
    std::vector<std::string> source_apps;  // copied_from_app IN (…)
    std::int64_t limit = 100;
    // Narrow the value match through the history's trigram index first; the
    // exact condition still decides, so the rows are the same.
    bool through_text_index = false;
    // Instead, the ids of the rows that the index's candidates, read newest
    // row id first, gave: every row that meets the search, or only its first
    // `limit` (`rows_below`). Then the rows below the lowest of those ids
    // that the date index lists no later than the oldest of them are read
    // too: no other row can come before the rows found in the order.
    std::optional<std::vector<std::int64_t>> found_rows {};
    bool rows_below = false;
};

// The query as one phrase of the trigram index: the consecutive trigrams of
// its case-folded text, so it matches every row whose value holds the query
// in any letter case, a superset of what LIKE matches.
std::string text_index_phrase(std::string_view query);

// The search, newest first, joined with link metadata.
Query<models::ClipboardHistoryWithLinkMetadata> select_history_with_link_metadata_boxed_stmt(const HistorySearch& search);
// (row id, whether the row meets the search) of every candidate the index
// finds for the query, newest row id first: a walk that can stop early.
Statement select_history_text_candidates_stmt(const HistorySearch& search);

// The date conditions of a clear: updated_at later or earlier than the cutoff
// (milliseconds since the epoch); a row exactly at the cutoff stays.
Condition history_newer_than(std::int64_t cutoff_ms);
Condition history_older_than(std::int64_t cutoff_ms);

// (history_id, is_link, image_path_full_res) of every row after the newest
// `limit` rows that are not kept, newest first.
Query<HistoryTrimRow> select_history_over_limit_stmt(std::int64_t limit, KeepFlags keep);
// How many rows the keep flags keep (at least one flag set), counted through
// the partial indexes below without reading the history.
Query<std::int64_t> select_history_kept_count_stmt(KeepFlags keep);
// Indexes of the few rows that are pinned, starred, or have an image file:
// the limit counts the kept rows, and deletions find the image files of the
// rows they remove, without reading the whole history.
inline constexpr std::string_view create_history_partial_indexes =
    "CREATE INDEX IF NOT EXISTS idx_history_pinned ON clipboard_history(is_pinned) WHERE is_pinned = 1;"
    "CREATE INDEX IF NOT EXISTS idx_history_starred ON clipboard_history(is_favorite) WHERE is_favorite = 1;"
    "CREATE INDEX IF NOT EXISTS idx_history_image_paths ON clipboard_history(image_path_full_res)"
    " WHERE image_path_full_res IS NOT NULL;";
// The `rows` oldest rows that are not kept, oldest first by updated_date then
// updated_at: the same rows as those after the newest (count - rows) in the
// order above, found through the date index without sorting the history.
Condition history_oldest_unkept(std::int64_t rows, KeepFlags keep);
// The conditions of the history deletions: the rows meeting `date` that are
// not kept, every row not kept, and the rows whose ids this connection put
// in its table history_ids_to_delete (insert_history_ids_to_delete_stmt).
Condition history_date_and_keep(Condition date, KeepFlags keep);
Condition history_unkept(KeepFlags keep);
Condition history_ids_to_delete();
Statement insert_history_ids_to_delete_stmt(std::span<const std::string> ids);
// (history_id, is_link, image_path_full_res) of the rows meeting `date` that are not kept.
Query<HistoryTrimRow> select_history_by_date_stmt(Condition date, KeepFlags keep);
// Every column of the rows that a clear-all with keep flags removes.
Query<models::ClipboardHistory> select_history_to_clear_stmt(KeepFlags keep);

}
