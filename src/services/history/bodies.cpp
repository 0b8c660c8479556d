/*
 * Carries out history commands on top of history_service and settles what a failure looks like to
 * the caller. List reads turn a failed read into an empty list, while counting, the source apps
 * and the clears pass the failure on. The searches check the query length before they read
 * anything. The clears get their span in milliseconds from clear_span, which combines unit_span
 * for the unit name with parse_amount for the amount text.
 */
#include "services/history/bodies.hpp"

#include "services/history/changes.hpp"
#include "services/history/listing.hpp"
#include "support/log.hpp"
#include "support/result_text.hpp"

#include <charconv>

namespace corvanta::history_bodies {

namespace {

using std::chrono::milliseconds;

// amount x unit in milliseconds, or nothing when it leaves 64 bits.
std::optional<milliseconds> span_of(std::int64_t amount, std::chrono::seconds unit)
{
    std::int64_t ms = 0;
    // Plain signed multiplication that overflows is undefined in C++; the builtin returns true
    // instead. An amount of 7 days gives 7 x 86,400 x 1,000 = 604,800,000 ms.
    if (__builtin_mul_overflow(amount, unit.count() * 1000, &ms))
        return std::nullopt;
    return milliseconds(ms);
}

// The span of a clear, or "error" with its console line.
Result<milliseconds> clear_span(const std::string& duration_type, const std::string& amount_text, bool hours_allowed)
{
    auto unit = unit_span(duration_type);
    // Hours where they are not allowed fail just like an unknown name. The details go to the
    // console line only, and the caller gets the bare word "error".
    if (!unit || (!hours_allowed && duration_type == "hour")) {
        log::out("Unsupported duration type: " + duration_type);
        return fail(ErrorKind::Invalid, "error");
    }
    auto span = span_of(parse_amount(amount_text), *unit);
    if (!span) {
        log::out("Duration out of range: " + amount_text + " " + duration_type);
        return fail(ErrorKind::Invalid, "error");
    }
    return *span;
}

schema::KeepFlags keep_flags(bool keep_pinned, bool keep_starred) { return { keep_pinned, keep_starred }; }

template<typename Read>
std::vector<ClipboardHistoryWithLinkMetadata> list_or_nothing(Read&& read)
{
    auto rows = read();
    return rows ? std::move(*rows) : std::vector<ClipboardHistoryWithLinkMetadata> {};
}

Status check_search_query(std::string_view query)
{
    // Counting stops at the limit, so an enormous text costs no more.
    std::size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // as one character. A text of exactly the limit passes; one character more fails.
    for (unsigned char byte : query)
        if ((byte & 0xC0) != 0x80 && ++characters > max_search_query_characters)
            return fail(ErrorKind::Invalid, std::string(search_query_too_long_message));
    return {};
}

}

std::int64_t parse_amount(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    // At least one digit must follow the sign, and nothing but digits: "-", "+-5" and "7 " all
    // give 0. Past this check text cannot be empty, which the call of front below needs.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    // std::from_chars takes a leading minus but no plus, so "+7" is passed on as "7".
    if (text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The names match exactly, in this mix of singular and plural, so "day" and "hours" give nothing.
// Months and years are fixed spans of 30 and 365 days that ignore the calendar: 2 months are 60
// days.
std::optional<std::chrono::seconds> unit_span(std::string_view duration_type)
{
    using std::chrono::seconds;
    if (duration_type == "hour")
        return seconds(3'600);
    if (duration_type == "days")
        return seconds(86'400);
    if (duration_type == "weeks")
        return seconds(604'800);
    if (duration_type == "months")
        return seconds(30 * 86'400);
    if (duration_type == "year")
        return seconds(365 * 86'400);
    return std::nullopt;
}

Status set_history_limit(history_service::History& history, settings::AppSettings& store, std::int32_t limit, const EmitEvent& emit)
{
    std::vector<models::Setting> rows(2);
    rows[0].name = "historyLimit";
    rows[0].value_int = limit;
    rows[1].name = "isHistoryLimitEnabled";
    rows[1].value_bool = true;
    // Both rows go in one call, and the snapshot is taken only after it, so that the limit is
    // applied from the settings just written.
    TRY_STATUS(store.upsert_setting(rows));
    auto removed = history_service::apply_history_limit(history, *store.settings_snapshot());
    // The new setting is already stored at this point, so a failure here is only logged. An empty
    // emit is allowed and tested for, because calling an empty std::function throws.
    if (!removed)
        log::err("Failed to apply the history limit: " + removed.error().message);
    else if (*removed > 0 && emit)
        emit(std::string(history_update_event), std::string(history_update_payload_json));
    return {};
}

std::vector<ClipboardHistoryWithLinkMetadata> get_clipboard_history(history_service::History& history, settings::AppSettings& store, std::optional<std::int64_t> limit,
    std::optional<std::int64_t> offset)
{
    auto words = settings::get_auto_mask_words(*store.settings_snapshot());
    return list_or_nothing([&] { return history_service::get_clipboard_history(history, limit, offset, words); });
}

std::vector<ClipboardHistoryWithLinkMetadata> get_clipboard_history_pinned(const db::Database& database, settings::AppSettings& store)
{
    auto words = settings::get_auto_mask_words(*store.settings_snapshot());
    return list_or_nothing([&] { return history_service::get_clipboard_history_pinned(database, words); });
}

Result<std::vector<ClipboardHistoryWithLinkMetadata>> find_clipboard_histories_by_value_or_filters(const db::Database& database,
    const std::string& query, const Texts& filters, const Texts& code_filters, const Texts& app_filters, settings::AppSettings& store)
{
    TRY_STATUS(check_search_query(query));
    // The snapshot stays in a local until the read has returned, since the lambda only refers to
    // it.
    auto snapshot = store.settings_snapshot();
    return list_or_nothing([&] {
        return history_service::find_clipboard_histories_by_value_or_filters(database, query, filters, code_filters, app_filters, find_row_limit, *snapshot);
    });
}

Result<std::vector<ClipboardHistoryWithLinkMetadata>> search_clipboard_histories_by_value_or_filters(const db::Database& database,
    const std::string& query, const Texts& filters, settings::AppSettings& store)
{
    TRY_STATUS(check_search_query(query));
    auto snapshot = store.settings_snapshot();
    return list_or_nothing([&] {
        // The same lookup as in the find function above, but with no code or app filters and a
        // limit of 300 rows instead of 100.
        return history_service::find_clipboard_histories_by_value_or_filters(database, query, filters, {}, {}, search_row_limit, *snapshot);
    });
}

Result<std::int64_t> count_history_items_over_limit(history_service::History& history, std::int64_t limit, settings::AppSettings& store)
{
    auto count = TRY(history_service::count_history_items_over_limit(history, limit, *store.settings_snapshot()));
    return static_cast<std::int64_t>(count);
}

Result<std::vector<std::optional<std::string>>> get_history_items_source_apps(const db::Database& database)
{
    auto apps = history_service::get_history_items_source_apps(database);
    if (!apps)
        return fail_prefixed("Error fetching source apps: ", std::move(apps).error());
    return std::move(*apps);
}

Status clear_recent_clipboard_history(history_service::History& history, const std::string& duration_type, const std::string& duration, bool keep_pinned,
    bool keep_starred)
{
    // Hours are accepted here, unlike in clear_clipboard_history_older_than. An unsupported unit
    // or an overflowing span returns before anything is deleted.
    auto span = TRY(clear_span(duration_type, duration, true));
    if (auto deleted = history_service::delete_histories_newer_than(history, span, keep_flags(keep_pinned, keep_starred)); !deleted)
        return fail_prefixed("Error clearing recent clipboard history: ", std::move(deleted).error());
    return {};
}

Status clear_clipboard_history_older_than(history_service::History& history, const std::string& duration_type, const std::string& older_than, bool keep_pinned,
    bool keep_starred)
{
    // Zero days asks for the whole history, with the keep flags still passed along, so it goes to
    // the delete-all call and needs no span. A failure of that call is returned without a prefix.
    if (duration_type == "days" && parse_amount(older_than) == 0)
        return history_service::delete_all_clipboard_histories(history, keep_flags(keep_pinned, keep_starred));
    auto span = TRY(clear_span(duration_type, older_than, false));
    if (auto deleted = history_service::delete_histories_older_than(history, span, keep_flags(keep_pinned, keep_starred)); !deleted)
        return fail_prefixed("Error clearing old clipboard history: ", std::move(deleted).error());
    return {};
}

}
