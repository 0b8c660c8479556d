/*
 * Turns pasted text into an absolute address and picks a title, a description and an image out of
 * a page's HTML. parse_link_metadata_html parses the page once, finds elements by CSS selector
 * through first_match, and tries a fixed list of image sources through resolve_image_url. That
 * function makes an address absolute and drops it unless looks_like_picture accepts it.
 */
#include "services/link_metadata/page_parse.hpp"

#include "services/link_metadata/web_address.hpp"
#include "services/requests/css_selector.hpp"
#include "services/text/html_document.hpp"
#include "services/text/link_finder.hpp"
#include "services/text/clip_text.hpp"
#include "services/text/unicode.hpp"

#include <gumbo.h>

#include <array>
#include <cctype>

namespace corvanta::link_metadata {

namespace {

using text::HtmlDocument;

constexpr std::array<std::string_view, 5> kPictureExtensions { ".jpg", ".jpeg", ".png", ".gif", ".webp" };

// Changes ASCII letters only, so UTF-8 bytes pass through and the locale has no effect.
std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return out;
}

bool is_web_address(std::string_view text)
{
    return starts_with_ignoring_case(text, "http://") || starts_with_ignoring_case(text, "https://");
}

// "scheme://": an address of its own with a host, whatever the scheme.
bool has_authority_scheme(std::string_view value)
{
    auto separator = value.find("://");
    if (separator == 0 || separator == std::string_view::npos || !std::isalpha(static_cast<unsigned char>(value[0])))
        return false;
    for (char c : value.substr(0, separator))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

// Collects the text of the whole subtree in page order with nothing put between the pieces;
// comments are skipped.
void append_text_nodes(const GumboNode* node, std::string& out)
{
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
        out += node->v.text.text;
        return;
    }
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
        return;
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        append_text_nodes(static_cast<const GumboNode*>(children.data[i]), out);
}

// A selector that does not parse is an error, while one that matches nothing succeeds with an
// empty value. The number is an index into document.elements().
Result<std::optional<int>> first_match(const HtmlDocument& document, std::string_view selector)
{
    auto parsed = requests::css::parse_selector_list(selector);
    if (!parsed)
        return fail(parsed.error().message);
    auto matches = requests::css::select(document, *parsed);
    if (matches.empty())
        return std::optional<int> {};
    return std::optional<int>(matches.front());
}

std::optional<std::string> attribute_text(const HtmlDocument& document, std::optional<int> element, std::string_view name)
{
    if (!element)
        return std::nullopt;
    auto value = document.attribute(*element, name);
    return value ? non_empty_text(*value) : std::nullopt;
}

// Kept when the value stands on its own as an address with a host; other
// values join the site root.
std::optional<std::string> absolute_image_address(std::string_view value, std::string_view base)
{
    // Must come before the leading-slash case at the end, or "//cdn.org/a.png" would be joined to
    // the site root as a path.
    if (value.starts_with("//"))
        return "https:" + std::string(value);
    if (is_web_address(value) || starts_with_ignoring_case(value, "data:"))
        return std::string(value);
    if (has_authority_scheme(value))
        return std::nullopt;  // another scheme with a host (file:, ftp:, javascript://...) is never shown
    // The root loses its trailing slashes so that exactly one joins the parts: "img/a.png" and
    // "/img/a.png" give the same address. The folder of the page itself plays no part.
    std::string root = text::ensure_https_url(base);
    while (root.ends_with('/'))
        root.pop_back();
    return value.starts_with('/') ? root + std::string(value) : root + "/" + std::string(value);
}

}

std::optional<std::string> non_empty_text(std::string_view text)
{
    if (text::trim_white_space(text).empty())
        return std::nullopt;
    return std::string(text);
}

std::string normalize_link_url(std::string_view text)
{
    auto links = text::find_links(text);
    if (links.empty())
        return std::string(text);
    std::string link(text::trim_white_space(links.front()));
    if (is_web_address(link))
        return link;
    if (link.starts_with("//"))
        return "https:" + link.substr(2);
    if (link.starts_with("://"))
        return "https" + link;
    if (link.starts_with(":"))
        return "https:" + link.substr(1);
    return "https://" + link;
}

bool looks_like_picture(std::string_view address)
{
    auto parsed = parse_web_address(address);
    if (parsed && !parsed->host.empty()) {
        std::string segment = lower(last_segment(parsed->path));
        for (auto extension : kPictureExtensions)
            if (segment.ends_with(extension))
                return true;
        return false;
    }
    std::string whole = lower(address);
    for (auto extension : kPictureExtensions)
        if (whole.find(extension) != std::string::npos)
            return true;
    return false;
}

std::optional<std::string> resolve_image_url(const HtmlDocument& document, std::string_view base, std::string_view selector,
    std::string_view attribute)
{
    auto element = first_match(document, selector);
    // Every failure in this function reads as absent, even a selector that does not parse, so the
    // caller can simply try its next source.
    if (!element)
        return std::nullopt;
    auto value = attribute_text(document, *element, attribute);
    if (!value)
        return std::nullopt;
    auto address = absolute_image_address(*value, base);
    if (!address || !looks_like_picture(*address))
        return std::nullopt;
    return address;
}

Result<PageMetadata> parse_link_metadata_html(std::string_view html, std::string_view base)
{
    auto document = TRY(HtmlDocument::parse(html));
    auto title_element = TRY(first_match(document, "title"));
    auto og_title = TRY(first_match(document, "meta[property='og:title']"));
    auto description = TRY(first_match(document, "meta[name=description]"));
    PageMetadata page;
    if (title_element) {
        std::string title;
        append_text_nodes(static_cast<const GumboNode*>(static_cast<void*>(document.elements()[std::size_t(*title_element)].node)), title);
        page.title = non_empty_text(title);
    }
    // Replaces the title element's text only when og:title has content that is not blank.
    if (auto open_graph = attribute_text(document, og_title, "content"))
        page.title = open_graph;
    page.description = attribute_text(document, description, "content");
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kImageSources { {
        { "meta[property='og:image']", "content" },
        { "meta[property='og:image:secure_url']", "content" },
        { "meta[name='twitter:image']", "content" },
        { "link[rel='apple-touch-icon']", "href" },
        { "img", "src" },
    } };
    // Order is priority: once an image is set, later sources cannot replace it. Only the first
    // match of each selector is tried, so a page whose first img is an .svg gets no image from a
    // .png further down.
    for (const auto& [selector, attribute] : kImageSources)
        if (auto image = resolve_image_url(document, base, selector, attribute); image && !page.image)
            page.image = image;
    return page;
}

}
