/*
 * Reads the tags of an MP3 link and merges them into one link metadata record. The record is
 * settled first, so a missing id or row fails before the audio source is contacted. The normalized
 * address must then end in .mp3, and the tags found there overwrite the record's track fields. The
 * row is stored last, and only when the caller did not ask for a preview.
 */
#include "services/link_metadata/track_metadata.hpp"

#include "services/link_metadata/audio_check.hpp"
#include "services/link_metadata/page_parse.hpp"
#include "services/link_metadata/rows.hpp"
#include "services/link_metadata/web_address.hpp"
#include "support/ids.hpp"
#include "support/log.hpp"
#include "support/result_text.hpp"

#include <sstream>

namespace corvanta::link_metadata {

namespace {

Result<models::LinkMetadata> working_record(const LinkRows& rows, const std::string& url, std::optional<models::LinkMetadata> preview,
    const std::optional<std::string>& item_id, const std::optional<std::string>& history_id, bool preview_only)
{
    std::optional<models::LinkMetadata> record;
    // With an item id the preview is ignored, even when the item has no row; the history entry's
    // row is then the next choice.
    if (item_id) {
        record = rows.get_link_metadata_by_item_id(*item_id);
    } else {
        if (!history_id && !preview_only)
            return fail("Item ID or History ID is required");
        record = std::move(preview);
    }
    if (!record && history_id)
        record = rows.get_link_metadata_by_history_id(*history_id);
    if (record)
        return std::move(*record);
    // Only a preview may start from a new record; a call that stores must build on existing
    // metadata.
    if (!preview_only)
        return fail("No existing metadata found for the provided item ID or history ID");
    models::LinkMetadata fresh;
    fresh.metadata_id = new_id();
    fresh.history_id = history_id;
    fresh.item_id = item_id;
    fresh.link_url = url;
    return fresh;
}

}

std::string title_from_segment(std::string segment)
{
    // Each search restarts at the front, so text that closes up into a new ".mp3" goes too:
    // "a.m.mp3p3" becomes "a.mp3", then "a".
    for (auto at = segment.find(".mp3"); at != std::string::npos; at = segment.find(".mp3"))
        segment.erase(at, 4);
    for (char& c : segment)
        if (c == '_' || c == '-')
            c = ' ';
    std::istringstream words(segment);
    std::string word, title;
    while (words >> word)
        title += (title.empty() ? "" : " ") + word;
    return title;
}

Result<models::LinkMetadata> fetch_link_track_metadata(const LinkRows& rows, const std::string& url, std::optional<models::LinkMetadata> preview,
    const std::optional<std::string>& item_id, const std::optional<std::string>& history_id, std::optional<bool> preview_only,
    const NetworkOptions& network)
{
    if (url.empty())
        return fail("URL is empty");
    const bool only_preview = preview_only.value_or(false);
    auto record = TRY(working_record(rows, url, std::move(preview), item_id, history_id, only_preview));
    std::string address = normalize_link_url(url);
    // Case-sensitive and made on the whole normalized text, so anything left after ".mp3" fails.
    if (!address.ends_with(".mp3"))
        return fail("The URL is not an MP3 file");
    auto check = check_audio_source(address, network);
    if (!check) {
        log::out("Error checking audio file: " + check.error().message);
        return fail("Failed to fetch MP3 metadata");
    }
    std::optional<std::string> title = check->title;
    if (!title) {
        auto parsed = TRY(parse_web_address(address));
        title = title_from_segment(last_segment(parsed.path));
    }
    // Assigned unconditionally, so track values from an earlier record do not survive.
    record.link_track_artist = check->artist;
    record.link_track_title = title;
    record.link_track_album = check->album;
    record.link_track_year = check->year;
    record.link_is_track = true;
    if (!only_preview)
        if (auto stored = rows.insert_link_metadata(record); !stored)
            return fail_prefixed("Failed to save link metadata: ", std::move(stored).error());
    return record;
}

}
