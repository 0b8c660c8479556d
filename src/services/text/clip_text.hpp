#pragma once
// Stateless text functions shared across the program. None fails; the fixed
// patterns are compiled once, on first use, and then shared by all threads.
#include <string>
#include <string_view>

#include "services/text/pattern.hpp"

namespace corvanta::text {

inline constexpr char32_t mask_character = U'\u2022';

// One word masked: first character, then one mask per inner character, then
// the last; a word of one or two characters becomes its first and one mask.
std::string mask_word(std::string_view word, char32_t mask = mask_character);
// Every white-space separated word masked, joined by single spaces.
std::string mask_text(std::string_view text);

// Equal when ASCII letters are compared without regard to case.
bool equals_ignoring_ascii_case(std::string_view left, std::string_view right);

// "https://" in front unless the text begins with "http://" or "https://" (any case).
std::string ensure_https_url(std::string_view text);
// A web address as it is, a mail link for other text with an "@", else a
// web link as ensure_https_url.
std::string ensure_link_scheme(std::string_view text);

// Removes the front end's formatting tags ([copy], [mask], [blank], [hl],
// [h], [b], [i] and their closing forms), keeping what they enclose.
std::string strip_formatting_tags(std::string_view text);

// Decodes HTML character references (named, decimal, hexadecimal) as the
// HTML standard reads them in text; the text as it is when the HTML parser's
// library cannot be opened.
std::string decode_html_entities(std::string_view text);

// An emoji sequence anywhere in the text.
const Pattern& emoji_sequence_re();
// A web address at the start of the text whose path ends in an image extension.
const Pattern& image_url_re();
// A Base64 PNG, JPEG, SVG or GIF data URL header at the start of the text.
const Pattern& base64_image_data_url_re();

bool is_base64_image_data_url(std::string_view text);

}
