#pragma once
// One clipboard history entry (a row of `clipboard_history`), the payload
// that changes entries, and the element of the history lists.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/date_time.hpp"
#include "models/field_table.hpp"
#include "models/link_metadata.hpp"

namespace corvanta::models {

// Fields in the column order of `clipboard_history`.
struct ClipboardHistory {
    std::string history_id;
    std::optional<std::string> title;
    std::optional<std::string> value;
    std::optional<std::string> value_preview;
    std::optional<std::int32_t> value_more_preview_lines;
    std::optional<std::int32_t> value_more_preview_chars;
    std::optional<std::string> value_hash;
    std::optional<bool> is_image;
    std::optional<std::string> image_path_full_res; // stored with the "{{base_folder}}" prefix
    std::optional<std::vector<std::uint8_t>> image_data_low_res;
    std::optional<std::int32_t> image_preview_height;
    std::optional<std::int32_t> image_height;
    std::optional<std::int32_t> image_width;
    std::optional<std::string> image_data_url;
    std::optional<std::string> image_hash;
    std::optional<bool> is_image_data;
    std::optional<bool> is_masked;
    std::optional<bool> is_text;
    std::optional<bool> is_code;
    std::optional<bool> is_link;
    std::optional<bool> is_video;
    std::optional<bool> has_emoji;
    std::optional<bool> has_masked_words;
    std::optional<bool> is_pinned;
    std::optional<bool> is_favorite;
    std::optional<std::string> links; // JSON array text
    std::optional<std::string> detected_language;
    std::optional<std::int32_t> pinned_order_number;
    std::int64_t created_at = 0; // milliseconds since the Unix epoch
    std::int64_t updated_at = 0;
    DateTime created_date;
    DateTime updated_date;
    std::optional<std::string> history_options; // JSON object text kept for the front end
    std::optional<std::string> copied_from_app;
};

// Changes stored entries: a present field is written, an absent one (or null)
// leaves its column alone. The target rows come from the command, never from
// `history_id`.
struct UpdatedHistoryData {
    std::optional<std::string> history_id;
    std::optional<std::string> history_options;
    std::optional<std::string> copied_from_app;
    std::optional<std::string> title;
    std::optional<std::string> value;
    std::optional<bool> is_text;
    std::optional<bool> is_code;
    std::optional<bool> is_masked;
    std::optional<std::string> detected_language;
    std::optional<bool> is_link;
    std::optional<bool> is_video;
    std::optional<bool> has_emoji;
    std::optional<bool> has_masked_words;
    std::optional<bool> is_pinned;
    std::optional<bool> is_favorite;
    std::optional<std::int32_t> pinned_order_number;
};

// The element of the history lists: the entry with its link metadata, written
// with its own key order (identifier and options first, time stamps last).
struct ClipboardHistoryWithLinkMetadata {
    ClipboardHistory history;
    std::optional<LinkMetadata> link_metadata;
};

CORVANTA_RECORD_SCHEMA(ClipboardHistory);
CORVANTA_RECORD_SCHEMA(UpdatedHistoryData);

// Write-only: the 35 keys historyId, historyOptions, copiedFromApp, title to
// pinnedOrderNumber, linkMetadata, createdAt, updatedAt, createdDate, updatedDate.
template<>
struct Codec<ClipboardHistoryWithLinkMetadata> {
    static void write(JsonWriter& writer, const ClipboardHistoryWithLinkMetadata& entry);
};
template<>
struct PageType<ClipboardHistoryWithLinkMetadata> {
    static std::string name(PageTypes& types);
};

}
