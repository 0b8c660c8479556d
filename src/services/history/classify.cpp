/*
 * Decides what a new text is, in a fixed order where the first match wins: JSON, then code of a
 * detected language, then links, then plain text. Image data skips the first two tests. The
 * results gather in one TextClassification, and an early return leaves the flags of later kinds at
 * their defaults, so moving a test changes which flags an entry gets.
 */
#include "services/history/classify.hpp"

#include "detectable_languages/detectable_languages.hpp"
#include "services/language_detection/language_detection_module.hpp"
#include "services/text/link_finder.hpp"
#include "services/text/clip_text.hpp"
#include "services/text/unicode.hpp"

#include <nlohmann/json.hpp>

namespace corvanta::history_service {

namespace {

bool opens_container(std::string_view text)
{
    // Spares ordinary text a parse. Blank text gives npos, and a bare 42 or "abc" is turned away
    // although it is valid JSON.
    auto first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
}

std::optional<std::string> detect_code_language(std::string_view text, const HistoryCaptureSettings& settings)
{
    if (settings.detect_min_lines < 0 || settings.detect_languages_enabled.empty())
        return std::nullopt;
    // With a minimum of 3, a text of two lines gets no language.
    if (text::split_lines(text).size() < static_cast<std::uint64_t>(settings.detect_min_lines))
        return std::nullopt;
    auto language = language_detection::detect_language(text, settings.detect_languages_enabled,
        settings.detect_languages_prioritized);
    // Without the module a text is stored without a language, as with detection off.
    if (!language || *language == lang_detect::UNKNOWN_LANGUAGE)
        return std::nullopt;
    return *language;
}

bool holds_masked_word(std::string_view value, const std::vector<std::string>& words)
{
    if (words.empty())
        return false;
    // A substring search without regard to case: the word "pass" is found in "Compass".
    auto haystack = text::to_lower(value);
    for (const auto& word : words)
        if (haystack.find(text::to_lower(word)) != std::string::npos)
            return true;
    return false;
}

void classify_links(TextClassification& out, std::string_view text, std::vector<std::string> links)
{
    out.is_link = true;
    for (const auto& link : links)
        for (auto domain : video_host_domains)
            if (link.find(domain) != std::string::npos)
                out.is_video = true;
    out.is_image = text::image_url_re().find_in(text);
    // Moves the links away, so it has to follow the loop that reads them.
    out.links = nlohmann::json(std::move(links)).dump();
}

}

std::optional<std::string> pretty_json(std::string_view text)
{
    if (!opens_container(text))
        return std::nullopt;
    // Parses without exceptions: broken input comes back as a discarded value.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !(parsed.is_object() || parsed.is_array()))
        return std::nullopt;
    // Indents by two spaces, keeps non-ASCII characters as they are, and replaces invalid UTF-8
    // instead of throwing. Keys come out sorted, so {"b":1,"a":2} starts with a.
    return parsed.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

TextClassification classify_text(std::string_view text, const HistoryCaptureSettings& settings)
{
    TextClassification out;
    out.value = std::string(text);
    out.is_image_data = text::is_base64_image_data_url(text);
    if (!out.is_image_data) {
        if (auto pretty = pretty_json(text)) {
            out.value = std::move(*pretty);
            out.detected_language = "json";
        }
    }
    // The setting governs detection only; JSON already has its language here, even with detection
    // off.
    if (!out.detected_language && settings.is_detect_enabled && !out.is_image_data)
        out.detected_language = detect_code_language(text, settings);
    if (out.detected_language) {
        out.is_code = true;
        out.has_masked_words = holds_masked_word(out.value, settings.masked_words);
        return out;
    }
    auto links = text::find_links(text);
    if (!links.empty()) {
        classify_links(out, text, std::move(links));
        return out;
    }
    out.is_text = true;
    out.has_emoji = text::emoji_sequence_re().find_in(text);
    out.has_masked_words = holds_masked_word(out.value, settings.masked_words);
    return out;
}

}
