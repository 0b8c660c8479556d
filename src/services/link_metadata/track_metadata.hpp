#pragma once
// Track tags for an MP3 link, merged into its link metadata record.
#include <optional>
#include <string>

#include "models/link_metadata.hpp"
#include "services/link_metadata/network.hpp"
#include "services/link_metadata/rows.hpp"
#include "support/result.hpp"

namespace corvanta::link_metadata {

// The working record is the item's row (when `item_id` is given), else the
// preview, else the history entry's row, else (preview only) a new record.
Result<models::LinkMetadata> fetch_link_track_metadata(const LinkRows& rows, const std::string& url, std::optional<models::LinkMetadata> preview,
    const std::optional<std::string>& item_id, const std::optional<std::string>& history_id, std::optional<bool> preview_only,
    const NetworkOptions& network = default_network());

// A title from the address's last segment: ".mp3" removed, "_" and "-" as spaces,
// words joined by single spaces.
std::string title_from_segment(std::string segment);

}
