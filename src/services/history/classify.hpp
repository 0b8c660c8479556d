#pragma once
// What a new text entry is: image data, pretty JSON, code of a detected
// language, links (videos, an image link), emoji, masked words.
#include <optional>
#include <string>
#include <string_view>

#include "services/history/capture.hpp"

namespace corvanta::history_service {

struct TextClassification {
    std::string value;  // the pretty JSON form, or the text as captured
    std::optional<std::string> detected_language;
    bool is_image_data = false;
    bool is_code = false;
    bool is_link = false;
    bool is_video = false;
    bool is_image = false;
    bool is_text = false;
    bool has_emoji = false;
    bool has_masked_words = false;
    std::optional<std::string> links;  // compact JSON array of the link texts
};

// The two addresses of the video service the video flag looks for.
inline constexpr std::string_view video_host_domains[] = { "youtube.com", "youtu.be" };

// The pretty JSON form of an object or array text; nothing for anything else.
std::optional<std::string> pretty_json(std::string_view text);

TextClassification classify_text(std::string_view text, const HistoryCaptureSettings& settings);

}
