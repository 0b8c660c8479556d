#pragma once
// The bodies of the history commands that do more than call the service:
// they read the settings store, choose limits, turn duration names and amount
// texts into spans, decide which failures reach the caller, and announce
// entries that disappeared.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "events/events.hpp"
#include "models/clipboard_history.hpp"
#include "services/history/history.hpp"
#include "services/settings/app_settings.hpp"
#include "support/result.hpp"

namespace corvanta::history_bodies {

using models::ClipboardHistoryWithLinkMetadata;
using Texts = std::vector<std::string>;
using EmitEvent = std::function<void(const std::string& event, const std::string& payload_json)>;

inline constexpr std::string_view history_update_event = events::clipboard_update;
inline constexpr std::string_view history_update_payload_json = events::clipboard_update_payload;

inline constexpr std::int64_t find_row_limit = 100;
inline constexpr std::int64_t search_row_limit = 300;

// Writes "historyLimit" and "isHistoryLimitEnabled", applies the limit and
// announces removed entries; fails only when the settings cannot be written.
Status set_history_limit(history_service::History& history, settings::AppSettings& store, std::int32_t limit, const EmitEvent& emit);

// The lists never fail: a failing read lists nothing.
std::vector<ClipboardHistoryWithLinkMetadata> get_clipboard_history(history_service::History& history, settings::AppSettings& store, std::optional<std::int64_t> limit,
    std::optional<std::int64_t> offset);
std::vector<ClipboardHistoryWithLinkMetadata> get_clipboard_history_pinned(const db::Database& database, settings::AppSettings& store);

// The longest search text taken, in characters. A search box never needs
// more, and each character more makes every compared row slower (a text of
// megabytes took a minute and gigabytes of memory).
inline constexpr std::size_t max_search_query_characters = 2'000;
inline constexpr std::string_view search_query_too_long_message =
    "The search text is too long: at most 2000 characters can be searched for";

// The searches fail only for a text longer than the limit; a failing read
// lists nothing.
Result<std::vector<ClipboardHistoryWithLinkMetadata>> find_clipboard_histories_by_value_or_filters(const db::Database& database,
    const std::string& query, const Texts& filters, const Texts& code_filters, const Texts& app_filters, settings::AppSettings& store);
Result<std::vector<ClipboardHistoryWithLinkMetadata>> search_clipboard_histories_by_value_or_filters(const db::Database& database,
    const std::string& query, const Texts& filters, settings::AppSettings& store);

Result<std::int64_t> count_history_items_over_limit(history_service::History& history, std::int64_t limit, settings::AppSettings& store);
Result<std::vector<std::optional<std::string>>> get_history_items_source_apps(const db::Database& database);

// Fails with "error" for an unsupported type or an amount out of range, or
// with the failure text of the deletion.
Status clear_recent_clipboard_history(history_service::History& history, const std::string& duration_type, const std::string& duration, bool keep_pinned,
    bool keep_starred);
Status clear_clipboard_history_older_than(history_service::History& history, const std::string& duration_type, const std::string& older_than, bool keep_pinned,
    bool keep_starred);

// A signed decimal amount ("+7", "-1", "12"); anything else, or out of range, is 0.
std::int64_t parse_amount(std::string_view text);
// One unit of a duration type, or nothing for an unknown type.
std::optional<std::chrono::seconds> unit_span(std::string_view duration_type);

}
