/*
 * Loads history rows from the database and turns them into what a list can show. The pinned list
 * and the search send their rows through prepare_rows, which masks text, cuts previews, encodes
 * thumbnails and resolves image paths; the other reads return rows without masking or previews.
 * Failures travel as a Result, apart from one lookup that turns them into an empty optional. A
 * prepared row may no longer hold its stored text or path, so it is a copy for display.
 */
#include "services/history/listing.hpp"

#include "services/history/text_index.hpp"
#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"

#include "storage/data_folder.hpp"
#include "db/pool.hpp"
#include "services/text/base64.hpp"
#include "services/text/clip_text.hpp"
#include "services/text/unicode.hpp"

#include <algorithm>

namespace corvanta::history_service {

namespace {

// Newlines end lines, and a last line without one still counts: "a\nb" gives 2, "a\n" gives 1, and
// empty text gives 0.
std::size_t line_count(std::string_view value)
{
    auto breaks = static_cast<std::size_t>(std::count(value.begin(), value.end(), '\n'));
    return breaks + (!value.empty() && value.back() != '\n' ? 1 : 0);
}

// Works on rows already flagged has_masked_words and then corrects the flag: it ends false when
// none of the given words occurs. With an empty word list the row, flag included, stays as it was.
void mask_listed_words(ClipboardHistory& row, const Words& masked_words)
{
    if (masked_words.empty() || row.has_masked_words != true)
        return;
    // Lowered once, before any replacement, so a word that overlaps one masked earlier in the loop
    // still counts as found.
    auto haystack = text::to_lower(row.value.value_or(""));
    bool found = false;
    for (auto& [word, pattern] : compile_mask_word_regexes(masked_words)) {
        if (haystack.find(text::to_lower(word)) == std::string::npos)
            continue;
        found = true;
        if (row.value)
            row.value = pattern.replace_all_literal(*row.value, text::mask_text(word));
    }
    row.has_masked_words = found;
}

// Expects masking to be done, since the preview is copied from `value` as it stands. The old
// preview fields are cleared first, so a row without a value ends with none of them.
void set_preview(ClipboardHistory& row)
{
    row.value_preview.reset();
    row.value_more_preview_lines.reset();
    row.value_more_preview_chars.reset();
    if (!row.value)
        return;
    // Counted in characters by the text helpers, not in bytes, so it is comparable with
    // preview_chars.
    std::size_t count = text::char_count(*row.value);
    if (count <= preview_chars) {
        row.value_preview = row.value;
        return;
    }
    auto preview = text::first_chars(*row.value, preview_chars);
    row.value_preview = std::string(preview);
    // The preview is a prefix of the value, so it cannot have more lines and the subtraction below
    // cannot wrap. At most one counter is set. For 200 characters on one line both counts are 1,
    // and the row reports 200 - 160 = 40 more characters; with 5 lines of which 2 are shown, it
    // reports 3 more lines instead.
    std::size_t all_lines = line_count(*row.value), shown_lines = line_count(preview);
    if (all_lines != shown_lines)
        row.value_more_preview_lines = static_cast<std::int32_t>(all_lines - shown_lines);
    else if (row.is_image_data != true)
        row.value_more_preview_chars = static_cast<std::int32_t>(std::min<std::size_t>(count - preview_chars, INT32_MAX));
}

void set_image_preview(ClipboardHistory& row)
{
    if (row.is_image != true || !row.image_data_low_res)
        return;
    // The thumbnail bytes are dropped once encoded, so the row carries the picture once, as the
    // URL.
    row.image_data_url = "data:image/png;base64," + text::base64_encode(*row.image_data_low_res, text::Padding::Without);
    row.image_data_low_res.reset();
}

void resolve_image_path(ClipboardHistory& row)
{
    if (row.image_path_full_res)
        row.image_path_full_res = storage::to_absolute_path(*row.image_path_full_res);
}

}

std::vector<ClipboardHistoryWithLinkMetadata> prepare_rows(std::vector<ClipboardHistoryWithLinkMetadata> rows, const Words& masked_words)
{
    // The parts are moved out into by-value parameters before the result is assigned over the same
    // entry, so the vector is reused and the order of the rows is kept.
    for (auto& entry : rows)
        entry = prepare_history_row_for_list(std::move(entry.history), std::move(entry.link_metadata), masked_words);
    return rows;
}

// The word stays beside its pattern because mask_listed_words needs it for the search and for the
// mask text. Order and duplicates are kept.
std::vector<std::pair<std::string, text::Pattern>> compile_mask_word_regexes(const Words& words)
{
    std::vector<std::pair<std::string, text::Pattern>> patterns;
    for (const auto& word : words) {
        // An empty word would match everywhere and mask nothing.
        if (word.empty())
            continue;
        // Literal makes special characters match themselves: "a.b" does not match "axb". A word
        // that fails to compile is skipped without an error.
        if (auto pattern = text::Pattern::compile(word, text::CaseInsensitive | text::Literal))
            patterns.emplace_back(word, std::move(*pattern));
    }
    return patterns;
}

// The order matters: both maskings come before set_preview, or the preview would show the unmasked
// text. In a fully masked row the listed words are looked for in the masked text.
ClipboardHistoryWithLinkMetadata prepare_history_row_for_list(ClipboardHistory row, std::optional<models::LinkMetadata> link_metadata,
    const Words& masked_words)
{
    if (row.is_masked == true && row.value)
        row.value = text::mask_text(*row.value);
    mask_listed_words(row, masked_words);
    set_preview(row);
    set_image_preview(row);
    resolve_image_path(row);
    return { std::move(row), std::move(link_metadata) };
}

Result<std::vector<ClipboardHistoryWithLinkMetadata>> get_clipboard_history_pinned(const db::Database& database, const Words& masked_words)
{
    auto connection = TRY(database.connection());
    auto rows = TRY(db::load_rows(*connection, schema::select_pinned_history_stmt(20)));
    return prepare_rows(std::move(rows), masked_words);
}

Result<std::vector<ClipboardHistory>> get_recent_clipboard_histories(const db::Database& database, std::int64_t limit)
{
    auto connection = TRY(database.connection());
    return db::load_rows(*connection, schema::select_recent_history_stmt(limit));
}

// A failed connection, a failed query and a missing row all come back as nullopt;
// find_clipboard_history_by_id keeps the error for callers that must tell them apart.
std::optional<ClipboardHistory> get_clipboard_history_by_id(const db::Database& database, const std::string& history_id)
{
    auto connection = database.connection();
    if (!connection)
        return std::nullopt;
    auto row = db::load_first(**connection, schema::select_clipboard_history_by_id_stmt(history_id));
    if (!row)
        return std::nullopt;
    resolve_image_path(*row);
    return std::move(*row);
}

Result<ClipboardHistory> find_clipboard_history_by_id(const db::Database& database, const std::string& history_id)
{
    auto connection = TRY(database.connection());
    return db::load_first(*connection, schema::select_clipboard_history_by_id_stmt(history_id));
}

Result<std::int64_t> count_clipboard_histories(const db::Database& database)
{
    auto connection = TRY(database.connection());
    return db::load_first(*connection, schema::select_history_count_stmt());
}

// An element is empty where the row has no source application stored.
Result<std::vector<std::optional<std::string>>> get_history_items_source_apps(const db::Database& database)
{
    auto connection = TRY(database.connection());
    return db::load_rows(*connection, schema::select_history_source_apps_stmt());
}

Result<std::vector<ClipboardHistory>> get_clipboard_histories_within_date_range(const db::Database& database, const models::DateTime& start, const models::DateTime& end)
{
    auto connection = TRY(database.connection());
    return db::load_rows(*connection, schema::select_history_in_date_range_stmt(start, end));
}

Result<std::vector<ClipboardHistoryWithLinkMetadata>> find_clipboard_histories_by_value_or_filters(const db::Database& database, const std::string& query,
    const std::vector<std::string>& filters, const std::vector<std::string>& code_filters,
    const std::vector<std::string>& app_filters, std::int64_t row_limit, const settings::SettingsMap& settings)
{
    auto connection = TRY(database.connection());
    schema::HistorySearch search { query, filters, code_filters, app_filters, row_limit };
    // One snapshot for the index's state and the search: a clear that
    // rebuilds the index cannot come between them.
    auto rows = db::run_in_transaction(*connection, [&] {
        // May set through_text_index or found_rows in `search`, which the statement built next
        // takes into account; that is why it has to run first.
        narrow_value_search(*connection, search);
        auto found = db::load_rows(*connection, schema::select_history_with_link_metadata_boxed_stmt(search));
        if (!found && (search.through_text_index || search.found_rows)) {
            // A database put in place without the index still answers, plainly.
            search.through_text_index = false;
            // With both narrowings cleared, the retry is built from the query and filters alone. A
            // failure without any narrowing is not retried, since the same statement would run
            // again.
            search.found_rows.reset();
            found = db::load_rows(*connection, schema::select_history_with_link_metadata_boxed_stmt(search));
        }
        return found;
    }, db::begin_read);
    if (!rows)
        return std::unexpected(std::move(rows).error());
    // Masking and previews are done after the transaction has ended, so the snapshot is not held
    // open for them.
    return prepare_rows(std::move(*rows), settings::get_auto_mask_words(settings));
}

}
