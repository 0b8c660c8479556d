#pragma once
// Saving one history entry as a file the user chooses: its text, its image
// (the history image file, image data kept in the entry, or a downloaded
// link) or the audio behind a link.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "db/database.hpp"
#include "support/result.hpp"

namespace corvanta::history_service {

// The shell's save dialog: the chosen path, or nothing when it was dismissed.
// The shell registers one as managed state.
struct SaveFileDialog {
    std::function<std::optional<std::filesystem::path>(const std::string& suggested_name)> choose;
};

// Fetches a link's body; a failure carries the client's text.
using Downloader = std::function<Result<std::string>(const std::string& url)>;

// An http or https GET whose status must be 2xx.
Result<std::string> download_body(const std::string& url);

// Answers "saved", "cancel", "History item not found" or "History item value
// is missing"; every other failure is an error with its text.
Result<std::string> save_to_file_history_item(const db::Database& database, const std::string& history_id, bool as_image, bool as_mp3,
    const SaveFileDialog& dialog, const Downloader& download = download_body);

// Shared with saving saved clips: the local time stamp of default names
// ("%Y-%m-%d-%H%M%S"), writing a chosen file, asking for a path and writing
// ("saved", or "cancel" when the dialog was dismissed), and the bytes of a
// Base64 image data URL.
std::string local_time_stamp();
Status write_bytes(const std::filesystem::path& path, std::string_view bytes);
Result<std::string> save_chosen(const SaveFileDialog& dialog, const std::string& suggested, std::string_view bytes);
Result<std::string> data_url_bytes(const std::string& value);

// The last segment of a URL's path, when it has a non-empty one.
std::optional<std::string> last_path_segment(std::string_view url);

}
