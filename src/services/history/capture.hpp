#pragma once
// Storing what the clipboard monitor captured: texts (classified, moved to
// the top when already stored, or skipped as a reformatted second copy) and
// images (preview, perceptual hash, PNG file and row). What the capture
// remembers between copies is kept by the History.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/clipboard_history.hpp"
#include "services/history/history.hpp"
#include "services/images/image.hpp"
#include "support/result.hpp"

namespace corvanta::history_service {

// What a capture did: stored a new row or moved the stored one to the top,
// left out a reformatted second copy, or refused an image it cannot store.
enum class Captured { Stored, Skipped, Refused };

struct HistoryCaptureSettings {
    std::vector<std::string> detect_languages_enabled;
    std::vector<std::string> detect_languages_prioritized;
    std::vector<std::string> masked_words;
    std::int64_t detect_min_lines = 3;
    bool is_detect_enabled = true;
};

enum class AutoFavorite { Off, On };
enum class SkipSameText { Off, On };

// Skipped when the text is a reformatted copy of the one captured just
// before from the same application, otherwise Stored once the row is stored
// or moved; the error when the database refused the write (after waiting up
// to the write window for a locked database).
Result<Captured> add_text_to_history(History& history, std::string text, HistoryCaptureSettings settings, AutoFavorite auto_favorite,
    SkipSameText skip_same_text, std::optional<std::string> source_app);

// Stored after a stored or moved entry; Refused for an image without
// pixels to store (too few pixel bytes, an empty size). The error when the
// image file or the row could not be written.
Result<Captured> add_image_to_history(History& history, const images::RgbaImage& image, AutoFavorite auto_favorite, std::optional<std::string> source_app);

// The newest entry by updated_date; absent when there is none or the read fails.
std::optional<models::ClipboardHistory> get_newest_clipboard_history(const db::Database& database);

// Inserts one row, or fails with "Error inserting clipboard history: {}".
// A locked database is tried again until the deadline; without one, only the
// pool's busy timeout is waited (the command runs on the main thread).
Status insert_clipboard_history(const db::Database& database, const models::ClipboardHistory& row);
Status insert_clipboard_history(const db::Database& database, const models::ClipboardHistory& row,
    std::chrono::steady_clock::time_point deadline);

// Moves a repeated entry to the top (and favours it by the double-copy rule).
Status touch_history_entry(const History& history, const models::ClipboardHistory& duplicate, AutoFavorite auto_favorite,
    const std::optional<models::ClipboardHistory>& newest, std::chrono::steady_clock::time_point deadline);

// Creates the folder and its parents, reporting the outcome on the console.
void ensure_directory(const std::filesystem::path& path);

// The 40 lower-case hexadecimal digits of the SHA-1 of the bytes.
std::string sha1_hex(std::string_view bytes);

// The favourite-on-double-copy rule for a repeated capture of `duplicate`.
bool favorite_after_repeat(const models::ClipboardHistory& duplicate, AutoFavorite auto_favorite,
    const std::optional<models::ClipboardHistory>& newest, std::int64_t now);

}
