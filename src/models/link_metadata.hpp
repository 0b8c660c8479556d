#pragma once
// The link preview or audio-track tags of one history entry or item: one row
// of `link_metadata`.
#include <optional>
#include <string>

#include "models/field_table.hpp"

namespace corvanta::models {

struct LinkMetadata {
    std::string metadata_id;
    std::optional<std::string> history_id;
    std::optional<std::string> item_id;
    std::optional<std::string> link_url;
    std::optional<std::string> link_title;
    std::optional<std::string> link_description;
    std::optional<std::string> link_image;
    std::optional<std::string> link_domain;
    std::optional<std::string> link_favicon; // "data:image/png;base64,..."
    std::optional<std::string> link_track_artist;
    std::optional<std::string> link_track_title;
    std::optional<std::string> link_track_album;
    std::optional<std::string> link_track_year;
    std::optional<bool> link_is_track;
};

CORVANTA_RECORD_SCHEMA(LinkMetadata);

}
