#pragma once
// The bodies of the audio commands: checking a source for the player,
// downloading a track to a file the user picks, and the track tags of an
// MP3 file item.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "models/link_metadata.hpp"
#include "services/link_metadata/audio_check.hpp"
#include "services/link_metadata/network.hpp"
#include "services/link_metadata/rows.hpp"
#include "support/result.hpp"

namespace corvanta::link_metadata {

// Lets the pages load one local file (the audio player plays what it was answered).
using GrantLocalFile = std::function<void(const std::filesystem::path&)>;

// The save dialog: the chosen path, or nothing when it was dismissed.
using ChooseSavePath = std::function<std::optional<std::filesystem::path>(const std::string& suggested_name)>;

// The check's result as the reply JSON; an accepted local file is granted.
Result<std::string> validate_audio(const std::string& url_or_path, const GrantLocalFile& grant,
    const NetworkOptions& network = default_network());

// "saved" or "cancel". The track is fetched (or copied) into a temporary file
// before the dialog opens; a web source must answer 2xx.
Result<std::string> download_audio(const std::string& url_or_path, const ChooseSavePath& choose,
    const NetworkOptions& network = default_network());

// "audio_%Y-%m-%d-%H%M%S.mp3" in local time.
std::string default_audio_file_name();

// The item's stored row unless `force_update`; else the file's tags stored as the item's row.
Result<models::LinkMetadata> fetch_path_metadata(const LinkRows& rows, const std::string& file_path, const std::string& item_id,
    std::optional<bool> force_update, const GrantLocalFile& grant);

}
