/*
 * Masks words, completes links, strips tags and supplies shared patterns for emoji and image
 * addresses. mask_text applies mask_word to each word, and ensure_link_scheme falls back on
 * ensure_https_url, both links resting on the same scheme test. Masking counts characters through
 * the Unicode helpers instead of counting bytes.
 */
#include "services/text/clip_text.hpp"

#include "services/text/unicode.hpp"

#include <array>

namespace corvanta::text {

namespace {

constexpr std::string_view emoji_suffix = R"((\p{EMod}|\x{FE0F}\x{20E3}?|[\x{E0020}-\x{E007E}]+\x{E007F})?)";

std::string emoji_sequence_pattern()
{
    std::string suffix(emoji_suffix);
    // The alternation splits the whole pattern: a pair of regional indicators matches by itself,
    // while the suffix and the repeats belong to the second branch. The repeat takes in emoji
    // linked by U+200D, so a joined group is one match.
    return R"(\p{RI}\p{RI}|\p{Emoji_Presentation})" + suffix + R"((\x{200D}[\p{Emoji_Presentation}--\p{Ascii}])" + suffix + ")*";
}

// Schemes are case-insensitive: "HTTPS://host" is already a web address.
bool starts_with_web_scheme(std::string_view text)
{
    // substr stops at the end of a short text, and the differing lengths then compare unequal.
    auto starts_with = [&](std::string_view prefix) { return equals_ignoring_ascii_case(text.substr(0, prefix.size()), prefix); };
    return starts_with("http://") || starts_with("https://");
}

}

bool equals_ignoring_ascii_case(std::string_view left, std::string_view right)
{
    // Changes A to Z only, so bytes of multi-byte characters are compared exactly.
    auto lower = [](char character) { return character >= 'A' && character <= 'Z' ? char(character - 'A' + 'a') : character; };
    if (left.size() != right.size())
        return false;
    for (size_t index = 0; index < left.size(); ++index)
        if (lower(left[index]) != lower(right[index]))
            return false;
    return true;
}

std::string mask_word(std::string_view word, char32_t mask)
{
    std::string out;
    std::size_t count = char_count(word);
    if (count == 0)
        return out;
    auto first = first_chars(word, 1);
    out.append(first);
    if (count <= 2) {
        append_utf8(out, mask);
        return out;
    }
    // Starts at 2 because the first and last characters are kept: "hello" has 5, giving 3 masks.
    for (std::size_t index = 2; index < count; ++index)
        append_utf8(out, mask);
    // The size of the first count - 1 characters is the byte offset of the last one.
    out.append(word.substr(first_chars(word, count - 1).size()));
    return out;
}

std::string mask_text(std::string_view text)
{
    std::string out;
    for (auto word : split_white_space(text)) {
        if (!out.empty())
            out.push_back(' ');
        out += mask_word(word);
    }
    return out;
}

std::string ensure_https_url(std::string_view text)
{
    if (starts_with_web_scheme(text))
        return std::string(text);
    return "https://" + std::string(text);
}

std::string ensure_link_scheme(std::string_view text)
{
    // A web address stays one even when its path holds an at-sign ("https://host/@user").
    if (text.starts_with("mailto:") || starts_with_web_scheme(text))
        return std::string(text);
    if (text.find('@') != std::string_view::npos)
        return "mailto:" + std::string(text);
    return ensure_https_url(text);
}

std::string strip_formatting_tags(std::string_view text)
{
    static constexpr std::array<std::string_view, 7> tags = { "copy", "mask", "blank", "hl", "h", "b", "i" };
    static const auto patterns = [] {
        std::vector<Pattern> built;
        for (auto tag : tags)
            built.push_back(Pattern::fixed("\\[" + std::string(tag) + "\\](.+?)\\[/" + std::string(tag) + "\\]", UnixLines));
        return built;
    }();
    std::string out(text);
    // Each pass works on the result of the one before, so different tags may be nested:
    // "[b][i]x[/i][/b]" becomes "[i]x[/i]", then "x".
    for (const auto& pattern : patterns)
        out = pattern.replace_all(out, "$1");
    return out;
}

const Pattern& emoji_sequence_re()
{
    static const Pattern pattern = Pattern::fixed(emoji_sequence_pattern());
    return pattern;
}

const Pattern& image_url_re()
{
    // There is no end anchor, so an address with a query after the extension, as in "a.png?w=2",
    // still matches.
    static const Pattern pattern = Pattern::fixed(R"(^https?://(\S+?\.(?:jpe?g|png|gif|svg)))");
    return pattern;
}

const Pattern& base64_image_data_url_re()
{
    static const Pattern pattern = Pattern::fixed(R"(^data:image/(png|jpeg|jpg|svg\+xml|svg|gif);base64)");
    return pattern;
}

// Looks at the header only; the data after it is not checked.
bool is_base64_image_data_url(std::string_view text) { return base64_image_data_url_re().find_in(text); }

}
