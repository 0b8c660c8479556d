#pragma once
// Saving a clip to a file the user chooses: its text, its image, or the
// audio its value points to.
#include <string>

#include "services/history/save_to_file.hpp"

namespace corvanta::items_service {

// "saved", "cancel" or "History item value is missing"; every other failure
// is an error with its text ("Failed to find item" for an unknown item).
// `as_mp3` wins over `as_image`.
Result<std::string> save_to_file_clip_item(const std::string& item_id, bool as_image, bool as_mp3,
    const history_service::SaveFileDialog& dialog, const history_service::Downloader& download = history_service::download_body);

}
