#pragma once
// Link addresses as the user pasted them, and what a web page says of itself
// for a preview card. Pure functions: no network, no database.
#include <optional>
#include <string>
#include <string_view>

#include "support/result.hpp"

namespace corvanta::text {
class HtmlDocument;
}

namespace corvanta::link_metadata {

struct PageMetadata {
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::string> image;  // absolute address
};

// The first link found in the text, trimmed and made absolute ("//x" and
// e-mail addresses become https); the text unchanged when it holds no link.
std::string normalize_link_url(std::string_view text);

// Title (og:title, else <title>), description and image of a page. `base` is
// the page's domain; relative images resolve against the site root. Values
// are as the page has them: untrimmed, entities not decoded.
Result<PageMetadata> parse_link_metadata_html(std::string_view html, std::string_view base);

// Absent for an empty or blank text, else the text itself.
std::optional<std::string> non_empty_text(std::string_view text);

// The image of the first element matching the selector, made absolute; absent
// unless it is an http(s) or data: address that looks like a picture.
std::optional<std::string> resolve_image_url(const text::HtmlDocument& document, std::string_view base,
    std::string_view selector, std::string_view attribute);

// Whether an absolute address names a picture (.jpg .jpeg .png .gif .webp).
bool looks_like_picture(std::string_view address);

}
