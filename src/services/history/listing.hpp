#pragma once
// The read side of the history: the paged and pinned lists, the newest
// entries, lookups by id, the count, the source applications, a date range
// and the search, with the preparation every listed row goes through.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/clipboard_history.hpp"
#include "services/history/history.hpp"
#include "services/settings/app_settings.hpp"
#include "services/text/pattern.hpp"
#include "support/result.hpp"

namespace corvanta::history_service {

using models::ClipboardHistory;
using models::ClipboardHistoryWithLinkMetadata;
using Words = std::vector<std::string>;

inline constexpr std::size_t preview_chars = 160;

// Newest first. Read from a known row at or above the offset, whose place
// holds or was carried along the history's changes, which gives the offset
// form's page.
Result<std::vector<ClipboardHistoryWithLinkMetadata>> get_clipboard_history(History& history, std::optional<std::int64_t> limit,
    std::optional<std::int64_t> offset, const Words& masked_words);
// Walks the date index once for anchors `spacing` rows apart (tests; the
// background walk below).
Status walk_page_anchors(History& history, std::int64_t spacing);
// The same off the calling thread, unless a walk is running: after the
// database opens, and when a page finds no anchor near its offset.
void walk_page_anchors_in_background(History& history);
Result<std::vector<ClipboardHistoryWithLinkMetadata>> get_clipboard_history_pinned(const db::Database& database, const Words& masked_words);
Result<std::vector<ClipboardHistory>> get_recent_clipboard_histories(const db::Database& database, std::int64_t limit);
// With the image path made absolute; nothing when missing or unreadable.
std::optional<ClipboardHistory> get_clipboard_history_by_id(const db::Database& database, const std::string& history_id);
// Exactly as stored; a missing row is the "Record not found" failure.
Result<ClipboardHistory> find_clipboard_history_by_id(const db::Database& database, const std::string& history_id);
Result<std::int64_t> count_clipboard_histories(const db::Database& database);
Result<std::vector<std::optional<std::string>>> get_history_items_source_apps(const db::Database& database);
Result<std::vector<ClipboardHistory>> get_clipboard_histories_within_date_range(const db::Database& database, const models::DateTime& start, const models::DateTime& end);

// The search: named filters, the query as LIKE %query%, languages and
// applications, newest first, at most `row_limit` rows.
Result<std::vector<ClipboardHistoryWithLinkMetadata>> find_clipboard_histories_by_value_or_filters(const db::Database& database, const std::string& query,
    const std::vector<std::string>& filters, const std::vector<std::string>& code_filters,
    const std::vector<std::string>& app_filters, std::int64_t row_limit, const settings::SettingsMap& settings);

// Each row prepared as below.
std::vector<ClipboardHistoryWithLinkMetadata> prepare_rows(std::vector<ClipboardHistoryWithLinkMetadata> rows, const Words& masked_words);

// Masking, the value preview with its counters, the thumbnail as a data URL.
ClipboardHistoryWithLinkMetadata prepare_history_row_for_list(ClipboardHistory row, std::optional<models::LinkMetadata> link_metadata,
    const Words& masked_words);

// One case-insensitive literal pattern per non-empty word that compiles.
std::vector<std::pair<std::string, text::Pattern>> compile_mask_word_regexes(const Words& words);

}
