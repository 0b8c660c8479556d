/*
 * Stores a copied text, or moves the entry that already holds it. The text is first compared with
 * the previous capture if that is asked for, then hashed and looked up; only a text without a
 * stored match is classified and inserted. One deadline taken by the capture is passed to the
 * lookup and to the write that follows. The touch, insert and newest-entry functions serve the
 * image capture as well, so a change to them affects both kinds of entry.
 */
#include "services/history/capture.hpp"

#include "db/busy_retry.hpp"
#include "db/pool.hpp"
#include "db/row_cursor.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"
#include "services/history/classify.hpp"
#include "services/history/clock.hpp"
#include "support/ids.hpp"
#include "support/result_text.hpp"

#include <glib.h>

namespace corvanta::history_service {

namespace {

std::vector<models::ClipboardHistory> load_duplicates(const db::Database& database, const std::string& value_hash,
    std::chrono::steady_clock::time_point deadline)
{
    auto rows = db::retry_while_busy(database, deadline, [&](db::Connection& connection) {
        return db::load_rows(connection, schema::select_history_by_value_hash_stmt(value_hash, 10));
    });
    // A failed lookup looks the same as no match, so the text is then classified and inserted as
    // new.
    return rows ? std::move(*rows) : std::vector<models::ClipboardHistory> {};
}

}

Status touch_history_entry(const History& history, const models::ClipboardHistory& duplicate, AutoFavorite auto_favorite,
    const std::optional<models::ClipboardHistory>& newest, std::chrono::steady_clock::time_point deadline)
{
    // Read once, before any waiting for a locked database, so a slow write cannot push a double
    // copy out of its time window, and both time columns get the same instant.
    std::int64_t now = history.now_ms();
    bool favorite = favorite_after_repeat(duplicate, auto_favorite, newest, now);
    auto touched = db::retry_while_busy(history.database(), deadline, [&](db::Connection& connection) {
        return db::execute(connection, schema::touch_history_entry_stmt(favorite, now, to_date_time(now), duplicate.history_id));
    });
    if (!touched)
        return fail_prefixed("Error updating clipboard history: ", std::move(touched).error());
    return {};
}

namespace {

models::ClipboardHistory new_text_row(std::int64_t now_ms, TextClassification classified, std::string value_hash,
    std::optional<std::string> source_app)
{
    models::ClipboardHistory row;
    row.history_id = new_id();
    row.value = std::move(classified.value);
    // The hash belongs to the text as captured, while the value may be pretty JSON: {"a":1} is
    // stored indented, yet copying {"a":1} again still finds the row.
    row.value_hash = std::move(value_hash);
    row.is_image = classified.is_image;
    row.is_image_data = classified.is_image_data;
    row.is_text = classified.is_text;
    row.is_code = classified.is_code;
    row.is_link = classified.is_link;
    row.is_video = classified.is_video;
    row.has_emoji = classified.has_emoji;
    row.has_masked_words = classified.has_masked_words;
    row.links = std::move(classified.links);
    row.detected_language = std::move(classified.detected_language);
    row.created_at = row.updated_at = now_ms;
    row.created_date = row.updated_date = to_date_time(row.created_at);
    row.copied_from_app = std::move(source_app);
    return row;
}

}

bool favorite_after_repeat(const models::ClipboardHistory& duplicate, AutoFavorite auto_favorite,
    const std::optional<models::ClipboardHistory>& newest, std::int64_t now)
{
    bool already = duplicate.is_favorite.value_or(false);
    if (auto_favorite == AutoFavorite::Off || already)
        return already;
    // Another entry captured in between ends the double copy, even when the time would still fit.
    if (!newest || newest->history_id != duplicate.history_id)
        return false;
    std::int64_t elapsed = now - newest->updated_at;
    // Both ends count. With the last update at 10000, a repeat at 10201 or 11199 makes a
    // favourite, one at 10200 or 11200 does not; a clock set back gives a negative span and no
    // favourite.
    return elapsed >= 201 && elapsed <= 1199;
}

Result<Captured> add_text_to_history(History& history, std::string text, HistoryCaptureSettings settings, AutoFavorite auto_favorite,
    SkipSameText skip_same_text, std::optional<std::string> source_app)
{
    if (skip_same_text == SkipSameText::On && history.skip_as_same_text(text, source_app))
        return Captured::Skipped;
    auto deadline = history.write_deadline();
    auto value_hash = sha1_hex(text);
    // A repeat only moves the stored entry, so it needs no classification.
    auto duplicates = load_duplicates(history.database(), value_hash, deadline);
    if (!duplicates.empty()) {
        // The newest entry is read as an argument, before the touch overwrites updated_at, since
        // the double-copy rule needs the time of the previous copy.
        TRY_STATUS(touch_history_entry(history, duplicates.front(), auto_favorite, get_newest_clipboard_history(history.database()), deadline));
        return Captured::Stored;
    }
    auto classified = classify_text(text, settings);
    TRY_STATUS(insert_clipboard_history(history.database(), new_text_row(history.now_ms(), std::move(classified), std::move(value_hash), std::move(source_app)), deadline));
    return Captured::Stored;
}

std::optional<models::ClipboardHistory> get_newest_clipboard_history(const db::Database& database)
{
    auto connection = database.connection();
    if (!connection)
        return std::nullopt;
    // A single attempt outside the retry loop, so a failed read costs the caller at most a new
    // favourite, not the capture.
    auto rows = db::load_rows(**connection, schema::select_recent_history_stmt(1));
    if (!rows || rows->empty())
        return std::nullopt;
    return std::move(rows->front());
}

Status insert_clipboard_history(const db::Database& database, const models::ClipboardHistory& row)
{
    return insert_clipboard_history(database, row, std::chrono::steady_clock::now());
}

Status insert_clipboard_history(const db::Database& database, const models::ClipboardHistory& row,
    std::chrono::steady_clock::time_point deadline)
{
    auto inserted = db::retry_while_busy(database, deadline, [&](db::Connection& connection) {
        return db::execute(connection, schema::insert_clipboard_history_stmt(row));
    });
    if (!inserted)
        return fail_prefixed("Error inserting clipboard history: ", std::move(inserted).error());
    return {};
}

std::string sha1_hex(std::string_view bytes)
{
    // The length is passed along, so zero bytes inside the text are hashed too. GLib hands back a
    // string the caller owns, hence the copy and the g_free.
    gchar* hex = g_compute_checksum_for_data(G_CHECKSUM_SHA1, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string out(hex);
    g_free(hex);
    return out;
}

}
