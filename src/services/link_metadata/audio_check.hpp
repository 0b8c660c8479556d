#pragma once
// Whether a path or web address is a usable audio source, with its track tags.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "services/link_metadata/id3_reader.hpp"
#include "services/link_metadata/network.hpp"
#include "support/result.hpp"

namespace corvanta::link_metadata {

struct AudioValidation {
    bool is_valid = false;
    std::optional<std::string> title;
    std::optional<std::string> error;  // only when not valid
    std::string src;                   // the given path, or the final web address
    std::optional<std::string> album;
    std::optional<std::string> year;
    std::optional<std::string> artist;
};

// The reply object: the seven keys in this order, absent values as null.
std::string audio_validation_json(const AudioValidation& validation);

// An existing path (a directory too) is checked on disk; anything else as a
// web address, which must end up https with a ".mp3" last segment. A
// failure carries the text the command rejects with.
Result<AudioValidation> check_audio_source(const std::string& source, const NetworkOptions& network = default_network());

// mp3, wav, ogg or flac by extension, any case; the tag is read from the file
// without loading the audio.
Result<AudioValidation> read_local_audio_metadata(const std::string& path);

// The tag's first TIT2, TALB, TPE1 and TYER frames.
AudioValidation track_metadata_from_id3_tag(const id3::Tag& tag, std::string src);

// A year from TYER text: leading zeros dropped, then a 32-bit integer or nothing.
std::optional<std::string> year_from_text(std::string_view text);

bool is_audio_file_extension(std::string_view path);
bool is_mp3_audio_path(std::string_view url_path);

bool path_exists(const std::string& path);

// The Range values of the tag search for a file of `length` bytes, in order.
std::vector<std::string> tag_search_ranges(std::uint64_t length);

}
