/*
 * Estimates from the tags alone whether an HTML text nests deeper than a limit, without building a
 * tree. One forward scan moves from '<' to '<', keeps the names of the open elements on a stack,
 * and answers true as soon as the stack outgrows the limit. Start tags push, end tags pop through
 * close_element, and comments and raw-text content are jumped over so that markup inside them does
 * not count.
 */
#include "services/requests/html_document.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace corvanta::requests {

namespace {

// Elements that never hold others, or whose end tags are implied by the next
// sibling, do not deepen the tree.
constexpr std::array<std::string_view, 32> kFlat{
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr", "param",
    "keygen", "p", "li", "dt", "dd", "option", "optgroup", "tr", "td", "th", "thead", "tbody", "tfoot", "colgroup",
    "caption", "html", "head", "body"};

// Elements whose content is text up to their end tag.
constexpr std::array<std::string_view, 9> kRawText{"script", "style", "textarea", "title", "xmp",
                                                   "noscript", "iframe", "noembed", "noframes"};

bool contains(auto& list, std::string_view name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Only the text is lowered, so needle must already be lower case, and from must not exceed
// text.size().
std::size_t find_ignoring_case(std::string_view text, std::string_view needle, std::size_t from)
{
    auto found = std::search(text.begin() + std::ptrdiff_t(from), text.end(), needle.begin(), needle.end(),
                             [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return found == text.end() ? std::string_view::npos : std::size_t(found - text.begin());
}

// An end tag closes the matching open element when it is near the top;
// stray end tags change nothing.
void close_element(std::vector<std::string>& open, const std::string& name)
{
    for (std::size_t back = 0; back < open.size() && back < 8; ++back) {
        // Names above the match go with it: with div, span and b open, an end tag for div matches
        // at back 2 and empties the stack.
        if (open[open.size() - 1 - back] == name) {
            open.resize(open.size() - 1 - back);
            return;
        }
    }
}

}

bool nests_deeper_than(std::string_view html, std::size_t limit)
{
    std::vector<std::string> open;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        if (html.substr(at).starts_with("<!--")) {
            // The search resumes at the comment's closing mark, which holds no '<'; an unclosed
            // comment ends the scan.
            at = html.find("-->", at + 4);
            if (at == std::string_view::npos)
                break;
            continue;
        }
        bool closing = at + 1 < html.size() && html[at + 1] == '/';
        std::size_t start = at + (closing ? 2 : 1), end = start;
        while (end < html.size() && (std::isalnum(static_cast<unsigned char>(html[end])) || html[end] == '-'))
            ++end;
        std::size_t close = html.find('>', end);
        // A '<' with no name after it, as in "a < b" or a doctype, is passed over by one
        // character.
        if (end == start || close == std::string_view::npos) {
            ++at;
            continue;
        }
        std::string name(html.substr(start, end - start));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        at = close + 1;
        if (closing)
            close_element(open, name);
        else if (contains(kRawText, name))
            at = std::min(html.size(), find_ignoring_case(html, "</" + name, at));
        else if (!contains(kFlat, name) && html[close - 1] != '/')
            open.push_back(std::move(name));
        // A depth equal to the limit passes: with limit 2, the third nested div gives true.
        if (open.size() > limit)
            return true;
    }
    return false;
}

}
