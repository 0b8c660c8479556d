#include "services/text/html_document.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvanta::text {

// Two passes over the tags alone, ahead of parsing: a quick estimate for the
// pages that are refused, and a rewrite for those whose deeper tags are dropped.
// They differ on purpose: the estimate counts elements with implied end tags
// as flat, the rewrite closes them by the parser's sibling rules.

namespace {

// Estimate: elements that never hold others, or whose end tags are implied by the next
// sibling, do not deepen the tree.
constexpr std::array<std::string_view, 32> kFlat{
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr", "param",
    "keygen", "p", "li", "dt", "dd", "option", "optgroup", "tr", "td", "th", "thead", "tbody", "tfoot", "colgroup",
    "caption", "html", "head", "body"};

// Estimate: elements whose content is text up to their end tag.
constexpr std::array<std::string_view, 9> kRawText{"script", "style", "textarea", "title", "xmp",
                                                   "noscript", "iframe", "noembed", "noframes"};

bool contains(auto& list, std::string_view name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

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
        if (open[open.size() - 1 - back] == name) {
            open.resize(open.size() - 1 - back);
            return;
        }
    }
}

// Rewrite: elements that hold nothing.
const std::unordered_set<std::string> void_elements{"area", "base", "br", "col", "embed", "hr", "img", "input",
    "keygen", "link", "meta", "param", "source", "track", "wbr"};

// Rewrite: their content is text up to their end tag.
const std::unordered_set<std::string> raw_text_elements{"script", "style", "textarea", "title", "xmp", "iframe",
    "noembed", "noframes"};

// A new one closes an open one of the same name instead of nesting, unless an
// element that starts a new scope (a nested table or list) lies between them.
const std::unordered_map<std::string, std::unordered_set<std::string>> sibling_closed_elements{
    {"li", {"ul", "ol", "table"}}, {"dt", {"dl", "table"}}, {"dd", {"dl", "table"}}, {"tr", {"table"}},
    {"td", {"table"}}, {"th", {"table"}}, {"thead", {"table"}}, {"tbody", {"table"}}, {"tfoot", {"table"}},
    {"option", {"select"}}, {"optgroup", {"select"}}, {"rb", {"ruby"}}, {"rt", {"ruby"}}, {"rp", {"ruby"}},
    {"p", {"table", "td", "th", "button", "li", "div", "blockquote", "section", "article"}}};

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Index just past the ">" that closes the tag, skipping quoted attribute values.
std::size_t tag_end(std::string_view html, std::size_t position)
{
    char quote = 0;
    for (; position < html.size(); ++position) {
        char c = html[position];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return position + 1;
        }
    }
    return html.size();
}

// Index of the "</name" that ends a raw-text element, or the end of the text.
std::size_t raw_text_end(std::string_view html, std::size_t position, const std::string& name)
{
    for (std::size_t found = html.find("</", position); found != std::string_view::npos; found = html.find("</", found + 2)) {
        std::string_view candidate = html.substr(found + 2, name.size());
        bool same = std::equal(candidate.begin(), candidate.end(), name.begin(), name.end(),
            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
        if (same)
            return found;
    }
    return html.size();
}

class DepthLimiter {
public:
    DepthLimiter(std::string_view html, std::size_t max_depth) : m_html(html), m_max_depth(max_depth) {}

    std::string run()
    {
        std::size_t position = 0;
        while (position < m_html.size()) {
            std::size_t next = m_html.find('<', position);
            if (next == std::string_view::npos)
                next = m_html.size();
            m_out.append(m_html.substr(position, next - position));
            position = next < m_html.size() ? tag(next) : next;
        }
        return std::move(m_out);
    }

private:
    // Handles the markup at `start` (a "<") and answers where to go on.
    std::size_t tag(std::size_t start)
    {
        if (m_html.substr(start).starts_with("<!--")) {
            std::size_t end = m_html.find("-->", start + 4);
            end = end == std::string_view::npos ? m_html.size() : end + 3;
            m_out.append(m_html.substr(start, end - start));
            return end;
        }
        bool closing = start + 1 < m_html.size() && m_html[start + 1] == '/';
        std::size_t name_start = start + 1 + (closing ? 1 : 0);
        if (name_start >= m_html.size() || !is_letter(m_html[name_start])) {
            m_out += '<';
            return start + 1;
        }
        std::size_t name_end = m_html.find_first_of(" \t\r\n\f/>", name_start);
        name_end = std::min(name_end, m_html.size());
        std::string name(m_html.substr(name_start, name_end - name_start));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::size_t end = tag_end(m_html, name_end);
        bool keep = closing ? end_tag(name) : start_tag(name, m_html.substr(start, end - start).ends_with("/>"));
        if (keep)
            m_out.append(m_html.substr(start, end - start));
        if (!closing && raw_text_elements.contains(name)) {
            std::size_t content_end = raw_text_end(m_html, end, name);
            m_out.append(m_html.substr(end, content_end - end));
            return content_end;
        }
        return end;
    }

    bool start_tag(const std::string& name, bool self_closing)
    {
        if (self_closing || void_elements.contains(name) || raw_text_elements.contains(name))
            return true;
        close_open_sibling(name);
        if (m_open.size() >= m_max_depth) {
            ++m_dropped[name];
            return false;
        }
        m_open.push_back(name);
        return true;
    }

    void close_open_sibling(const std::string& name)
    {
        auto rule = sibling_closed_elements.find(name);
        if (rule == sibling_closed_elements.end())
            return;
        for (auto open = m_open.rbegin(); open != m_open.rend() && !rule->second.contains(*open); ++open) {
            if (*open == name) {
                m_open.erase(std::next(open).base(), m_open.end());
                return;
            }
        }
    }

    bool end_tag(const std::string& name)
    {
        auto dropped = m_dropped.find(name);
        if (dropped != m_dropped.end() && dropped->second > 0) {
            --dropped->second;
            return false;
        }
        auto open = std::find(m_open.rbegin(), m_open.rend(), name);
        if (open != m_open.rend())
            m_open.erase(std::next(open).base(), m_open.end());
        return true;
    }

    std::string_view m_html;
    std::size_t m_max_depth;
    std::string m_out;
    std::vector<std::string> m_open;
    std::unordered_map<std::string, std::size_t> m_dropped;
};

std::size_t count_start_tags(std::string_view html)
{
    std::size_t count = 0;
    for (std::size_t found = html.find('<'); found != std::string_view::npos; found = html.find('<', found + 1)) {
        if (found + 1 < html.size() && is_letter(html[found + 1]))
            ++count;
    }
    return count;
}

}

bool nests_deeper_than(std::string_view html, std::size_t limit)
{
    std::vector<std::string> open;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        if (html.substr(at).starts_with("<!--")) {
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
        if (open.size() > limit)
            return true;
    }
    return false;
}

std::string limit_tag_depth(std::string_view html, std::size_t max_depth)
{
    if (count_start_tags(html) <= max_depth)
        return std::string(html);
    return DepthLimiter(html, max_depth).run();
}

}
