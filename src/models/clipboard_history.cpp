#include "models/clipboard_history.hpp"

#include "models/record_fields.hpp"

namespace corvanta::models {

using H = ClipboardHistory;
using U = UpdatedHistoryData;

CORVANTA_DEFINE_SCHEMA(ClipboardHistory, "ClipboardHistory",
    CORVANTA_COLUMN(H, history_id, "historyId"),
    CORVANTA_COLUMN(H, title, "title"),
    CORVANTA_COLUMN(H, value, "value"),
    CORVANTA_COLUMN(H, value_preview, "valuePreview"),
    CORVANTA_COLUMN(H, value_more_preview_lines, "valueMorePreviewLines"),
    CORVANTA_COLUMN(H, value_more_preview_chars, "valueMorePreviewChars"),
    CORVANTA_COLUMN(H, value_hash, "valueHash"),
    CORVANTA_COLUMN(H, is_image, "isImage"),
    CORVANTA_COLUMN(H, image_path_full_res, "imagePathFullRes"),
    CORVANTA_COLUMN(H, image_data_low_res, "imageDataLowRes"),
    CORVANTA_COLUMN(H, image_preview_height, "imagePreviewHeight"),
    CORVANTA_COLUMN(H, image_height, "imageHeight"),
    CORVANTA_COLUMN(H, image_width, "imageWidth"),
    CORVANTA_COLUMN(H, image_data_url, "imageDataUrl"),
    CORVANTA_COLUMN(H, image_hash, "imageHash"),
    CORVANTA_COLUMN(H, is_image_data, "isImageData"),
    CORVANTA_COLUMN(H, is_masked, "isMasked"),
    CORVANTA_COLUMN(H, is_text, "isText"),
    CORVANTA_COLUMN(H, is_code, "isCode"),
    CORVANTA_COLUMN(H, is_link, "isLink"),
    CORVANTA_COLUMN(H, is_video, "isVideo"),
    CORVANTA_COLUMN(H, has_emoji, "hasEmoji"),
    CORVANTA_COLUMN(H, has_masked_words, "hasMaskedWords"),
    CORVANTA_COLUMN(H, is_pinned, "isPinned"),
    CORVANTA_COLUMN(H, is_favorite, "isFavorite"),
    CORVANTA_COLUMN(H, links, "links"),
    CORVANTA_COLUMN(H, detected_language, "detectedLanguage"),
    CORVANTA_COLUMN(H, pinned_order_number, "pinnedOrderNumber"),
    CORVANTA_COLUMN(H, created_at, "createdAt"),
    CORVANTA_COLUMN(H, updated_at, "updatedAt"),
    CORVANTA_COLUMN(H, created_date, "createdDate"),
    CORVANTA_COLUMN(H, updated_date, "updatedDate"),
    CORVANTA_COLUMN(H, history_options, "historyOptions"),
    CORVANTA_COLUMN(H, copied_from_app, "copiedFromApp"))

CORVANTA_DEFINE_SCHEMA(UpdatedHistoryData, "UpdatedHistoryData",
    CORVANTA_COLUMN(U, history_id, "historyId"),
    CORVANTA_COLUMN(U, history_options, "historyOptions"),
    CORVANTA_COLUMN(U, copied_from_app, "copiedFromApp"),
    CORVANTA_COLUMN(U, title, "title"),
    CORVANTA_COLUMN(U, value, "value"),
    CORVANTA_COLUMN(U, is_text, "isText"),
    CORVANTA_COLUMN(U, is_code, "isCode"),
    CORVANTA_COLUMN(U, is_masked, "isMasked"),
    CORVANTA_COLUMN(U, detected_language, "detectedLanguage"),
    CORVANTA_COLUMN(U, is_link, "isLink"),
    CORVANTA_COLUMN(U, is_video, "isVideo"),
    CORVANTA_COLUMN(U, has_emoji, "hasEmoji"),
    CORVANTA_COLUMN(U, has_masked_words, "hasMaskedWords"),
    CORVANTA_COLUMN(U, is_pinned, "isPinned"),
    CORVANTA_COLUMN(U, is_favorite, "isFavorite"),
    CORVANTA_COLUMN(U, pinned_order_number, "pinnedOrderNumber"))

void Codec<ClipboardHistoryWithLinkMetadata>::write(JsonWriter& writer, const ClipboardHistoryWithLinkMetadata& entry)
{
    // Positions in the ClipboardHistory table: the identifier, the two
    // options texts, title to pinnedOrderNumber, then the four time stamps.
    static constexpr std::size_t leading[] = { 0, 32, 33 };
    static constexpr std::size_t first_middle = 1, end_middle = 28, end_stamps = 32;
    auto fields = schema_of<ClipboardHistory>().fields;
    auto write_field = [&](std::size_t index) {
        writer.key(fields[index].key);
        fields[index].write(&entry.history, writer);
    };
    writer.begin_object();
    for (std::size_t index : leading)
        write_field(index);
    for (std::size_t index = first_middle; index < end_middle; ++index)
        write_field(index);
    writer.key("linkMetadata");
    Codec<std::optional<LinkMetadata>>::write(writer, entry.link_metadata);
    for (std::size_t index = end_middle; index < end_stamps; ++index)
        write_field(index);
    writer.end_object();
}

std::string PageType<ClipboardHistoryWithLinkMetadata>::name(PageTypes& types)
{
    return PageType<ClipboardHistory>::name(types) + " & { linkMetadata: " + PageType<std::optional<LinkMetadata>>::name(types) + " }";
}

}
