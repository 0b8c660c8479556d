#pragma once
// Changes of single aspects of items: pins, images and refreshing from a
// history entry.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "services/items/store.hpp"

namespace corvanta::items_service {

// Pins the listed items after the highest number in use (in list order), or
// unpins them (number NULL). Fails with "Failed to pin items: {}".
Status update_pinned_items_by_ids(Ids item_ids, bool is_pinned);
// Swaps the item's pin number with its nearest neighbour among all rows;
// `move_up` wins. Fails with "Error loading target item: {}" or "Failed to
// move the pinned item: {}".
Status move_pinned_clip_item_up_down(const std::string& item_id, bool move_up, bool move_down);
// Unpins every pinned item (number 0). Fails with "Failed to unpin items: {}".
Status unpin_all_items_clips();

// Attaches an image file from disk; failures carry the rejection text. The
// file is read and decoded before anything is written.
Status add_image_to_item_id(const Clock& clock, const std::string& item_id, const std::filesystem::path& image_path);
inline constexpr std::size_t max_upload_image_bytes = 10u << 20;
inline constexpr std::string_view upload_too_large_message = "Image file is too large (max 10 MB)";
// The bytes of an upload sent as base64 text (the pages' form); a text too
// long for max_upload_image_bytes is refused before it is decoded.
Result<std::vector<std::uint8_t>> decode_uploaded_image(std::string_view base64);
// Stores image bytes sent by the page under the extension of `file_type`,
// after checking their size and type and decoding them.
Status upload_image_file_to_item_id(const Clock& clock, std::span<const std::uint8_t> buffer, const std::string& file_type,
    const std::string& item_id);
// Fails with "Error loading item: {}" or "Failed to delete the image: {}".
Status delete_image_by_item_by_id(const std::string& item_id);

// Fails with "History item not found", "Invalid item id" or "Error updating
// image: {}" (and "Failed to update item: {}" for a failed write).
Status update_item_value_by_history_id(const Clock& clock, const std::string& history_id, const std::string& item_id);

}
