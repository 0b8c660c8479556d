#include "services/history/capture.hpp"

#include "db/busy_retry.hpp"
#include "db/pool.hpp"
#include "db/row_cursor.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"
#include "services/history/classify.hpp"
#include "services/history/clock.hpp"
#include "services/history/text_forms.hpp"
#include "support/ids.hpp"

#include <openssl/evp.h>

#include <atomic>
#include <mutex>

namespace corvanta::history_service {

namespace {

struct LastCopiedText {
    std::string text;
    std::optional<std::string> app;
    std::int64_t copied_at_ms = 0;
};

std::mutex last_copied_mutex;
std::optional<LastCopiedText> last_copied;

std::mutex capture_counter_mutex;
std::uint32_t capture_counter = 0;

// How long one capture waits in all for a database that another connection
// or process holds locked; the monitor thread waits meanwhile.
std::atomic<std::chrono::milliseconds::rep> write_window_ms { 10'000 };

bool same_text_rule_applies(const LastCopiedText& stored, const LastCopiedText& candidate)
{
    if (!candidate.app || candidate.app->empty() || candidate.app->starts_with("Corvanta"))
        return false;
    if (stored.app != candidate.app)
        return false;
    std::int64_t elapsed = candidate.copied_at_ms - stored.copied_at_ms;
    return elapsed >= 0 && elapsed <= 999;
}

bool is_reformatted_copy(const LastCopiedText& stored, std::string_view text)
{
    auto plain = collapse_whitespace(stored.text);
    if (plain.empty() || plain == collapse_whitespace(text))
        return false;
    return plain == normalize_for_same_copy_check(text);
}

// True when the text is to be skipped; otherwise it becomes the last copied text.
bool skip_as_same_text(const std::string& text, const std::optional<std::string>& app)
{
    LastCopiedText candidate { text, app, now_ms() };
    std::lock_guard lock(last_copied_mutex);
    if (last_copied && same_text_rule_applies(*last_copied, candidate) && is_reformatted_copy(*last_copied, text))
        return true;
    last_copied = std::move(candidate);
    return false;
}

std::vector<models::ClipboardHistory> load_duplicates(const std::string& value_hash, std::chrono::steady_clock::time_point deadline)
{
    auto rows = db::retry_while_busy(deadline, [&](db::Connection& connection) {
        return db::load_rows(connection, schema::select_history_by_value_hash_stmt(value_hash, 10));
    });
    return rows ? std::move(*rows) : std::vector<models::ClipboardHistory> {};
}

}

Status touch_history_entry(const models::ClipboardHistory& duplicate, AutoFavorite auto_favorite,
    const std::optional<models::ClipboardHistory>& newest, std::chrono::steady_clock::time_point deadline)
{
    std::int64_t now = now_ms();
    bool favorite = favorite_after_repeat(duplicate, auto_favorite, newest, now);
    auto touched = db::retry_while_busy(deadline, [&](db::Connection& connection) {
        return db::execute(connection, schema::touch_history_entry_stmt(favorite, now, to_date_time(now), duplicate.history_id));
    });
    if (!touched)
        return fail(ErrorKind::Database, "Error updating clipboard history: " + touched.error().message);
    return {};
}

namespace {

models::ClipboardHistory new_text_row(TextClassification classified, std::string value_hash, std::optional<std::string> source_app)
{
    models::ClipboardHistory row;
    row.history_id = new_id();
    row.value = std::move(classified.value);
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
    row.created_at = row.updated_at = now_ms();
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
    if (!newest || newest->history_id != duplicate.history_id)
        return false;
    std::int64_t elapsed = now - newest->updated_at;
    return elapsed >= 201 && elapsed <= 1199;
}

Result<Captured> add_text_to_history(std::string text, HistoryCaptureSettings settings, AutoFavorite auto_favorite,
    SkipSameText skip_same_text, std::optional<std::string> source_app)
{
    if (skip_same_text == SkipSameText::On && skip_as_same_text(text, source_app))
        return Captured::Skipped;
    auto deadline = write_deadline();
    auto value_hash = sha1_hex(text);
    // A repeat only moves the stored entry, so it needs no classification.
    auto duplicates = load_duplicates(value_hash, deadline);
    if (!duplicates.empty()) {
        TRY_STATUS(touch_history_entry(duplicates.front(), auto_favorite, get_newest_clipboard_history(), deadline));
        return Captured::Stored;
    }
    auto classified = classify_text(text, settings);
    TRY_STATUS(insert_clipboard_history(new_text_row(std::move(classified), std::move(value_hash), std::move(source_app)), deadline));
    return Captured::Stored;
}

void clear_last_copied_text()
{
    std::lock_guard lock(last_copied_mutex);
    last_copied.reset();
}

std::optional<models::ClipboardHistory> get_newest_clipboard_history()
{
    auto connection = db::get_db_connection();
    auto rows = db::load_rows(*connection, schema::select_recent_history_stmt(1));
    if (!rows || rows->empty())
        return std::nullopt;
    return std::move(rows->front());
}

Status insert_clipboard_history(const models::ClipboardHistory& row)
{
    return insert_clipboard_history(row, std::chrono::steady_clock::now());
}

Status insert_clipboard_history(const models::ClipboardHistory& row, std::chrono::steady_clock::time_point deadline)
{
    auto inserted = db::retry_while_busy(deadline, [&](db::Connection& connection) {
        return db::execute(connection, schema::insert_clipboard_history_stmt(row));
    });
    if (!inserted)
        return fail(ErrorKind::Database, "Error inserting clipboard history: " + inserted.error().message);
    return {};
}

std::chrono::steady_clock::time_point write_deadline()
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(write_window_ms.load());
}

void set_write_window_for_testing(std::chrono::milliseconds window) { write_window_ms.store(window.count()); }

void increment_capture_counter()
{
    std::lock_guard lock(capture_counter_mutex);
    ++capture_counter;
}

void reset_capture_counter()
{
    std::lock_guard lock(capture_counter_mutex);
    capture_counter = 0;
}

std::int32_t read_capture_counter()
{
    std::lock_guard lock(capture_counter_mutex);
    return static_cast<std::int32_t>(capture_counter);
}

std::string sha1_hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr);
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned int index = 0; index < length; ++index) {
        out.push_back(digits[digest[index] >> 4]);
        out.push_back(digits[digest[index] & 15]);
    }
    return out;
}

}
