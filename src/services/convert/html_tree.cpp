/*
 * Prepares HTML for the Gumbo parser, owns the parsed result and reads text, attributes and child
 * elements from its nodes. HtmlDocument first passes its input through limit_tag_depth, which
 * returns a plain copy when there are too few start tags to nest too deep and otherwise runs
 * DepthLimiter over it. The limiter makes one pass from front to back, tracking open elements by
 * name and leaving out tags beyond the limit. Node pointers are valid only as long as the
 * HtmlDocument they came from.
 */
#include "services/convert/html_tree.hpp"

#include "services/convert/converter_text.hpp"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvanta::convert {

namespace {

// These have no end tag. Counting them as open would make every br look like one more level of
// nesting.
const std::unordered_set<std::string> void_elements{"area", "base", "br", "col", "embed", "hr", "img", "input",
    "keygen", "link", "meta", "param", "source", "track", "wbr"};

// Their content is text up to their end tag.
const std::unordered_set<std::string> raw_text_elements{"script", "style", "textarea", "title", "xmp", "iframe",
    "noembed", "noframes"};

// A new one closes an open one of the same name instead of nesting, unless an
// element that starts a new scope (a nested table or list) lies between them.
const std::unordered_map<std::string, std::unordered_set<std::string>> sibling_closed_elements{
    {"li", {"ul", "ol", "table"}}, {"dt", {"dl", "table"}}, {"dd", {"dl", "table"}}, {"tr", {"table"}},
    {"td", {"table"}}, {"th", {"table"}}, {"thead", {"table"}}, {"tbody", {"table"}}, {"tfoot", {"table"}},
    {"option", {"select"}}, {"optgroup", {"select"}}, {"rb", {"ruby"}}, {"rt", {"ruby"}}, {"rp", {"ruby"}},
    {"p", {"table", "td", "th", "button", "li", "div", "blockquote", "section", "article"}}};

// The cast is needed because isalpha is undefined for negative values, which bytes of non-ASCII
// text are where char is signed.
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Index just past the ">" that closes the tag, skipping quoted attribute values.
size_t tag_end(std::string_view html, size_t position)
{
    // Holds the quote character that is open, or 0 outside quotes. In <a title="x>y"> the first
    // ">" is therefore passed over. A tag that is not closed runs to the end of the text.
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
size_t raw_text_end(std::string_view html, size_t position, const std::string& name)
{
    for (size_t found = html.find("</", position); found != std::string_view::npos; found = html.find("</", found + 2)) {
        // Near the end of the text the candidate may be shorter than the name; the four-iterator
        // std::equal then answers false instead of reading on. Only the text's side is lowered, so
        // the name has to arrive in lower case.
        std::string_view candidate = html.substr(found + 2, name.size());
        bool same = std::equal(candidate.begin(), candidate.end(), name.begin(), name.end(),
            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
        if (same)
            return found;
    }
    return html.size();
}

// Copies the input to m_out except for the tags it drops. The names in m_open mirror the kept
// elements still open, and there are at most m_max_depth of them, as start_tag pushes only below
// that limit.
class DepthLimiter {
public:
    DepthLimiter(std::string_view html, size_t max_depth) : m_html(html), m_max_depth(max_depth) {}

    std::string run()
    {
        size_t position = 0;
        // Text between tags is copied as it stands. The loop ends because tag always answers with
        // a position beyond the "<" it was given.
        while (position < m_html.size()) {
            size_t next = m_html.find('<', position);
            if (next == std::string_view::npos)
                next = m_html.size();
            m_out.append(m_html.substr(position, next - position));
            position = next < m_html.size() ? tag(next) : next;
        }
        // Moves the result out, so a limiter is good for a single run.
        return std::move(m_out);
    }

private:
    // Handles the markup at `start` (a "<") and answers where to go on.
    size_t tag(size_t start)
    {
        // Tags inside a comment must not count as open elements, so it is copied whole. An
        // unfinished comment takes the rest of the text.
        if (m_html.substr(start).starts_with("<!--")) {
            size_t end = m_html.find("-->", start + 4);
            end = end == std::string_view::npos ? m_html.size() : end + 3;
            m_out.append(m_html.substr(start, end - start));
            return end;
        }
        bool closing = start + 1 < m_html.size() && m_html[start + 1] == '/';
        size_t name_start = start + 1 + (closing ? 1 : 0);
        // A "<" that begins no tag, as in "a < b" or a doctype, is copied alone, and the scan goes
        // on right behind it.
        if (name_start >= m_html.size() || !is_letter(m_html[name_start])) {
            m_out += '<';
            return start + 1;
        }
        size_t name_end = m_html.find_first_of(" \t\r\n\f/>", name_start);
        // Turns npos into the end of the text when nothing follows the name.
        name_end = std::min(name_end, m_html.size());
        std::string name(m_html.substr(name_start, name_end - name_start));
        // Tag names ignore case, and every set, map and stack lookup below compares lower-case
        // names.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        size_t end = tag_end(m_html, name_end);
        bool keep = closing ? end_tag(name) : start_tag(name, m_html.substr(start, end - start).ends_with("/>"));
        if (keep)
            m_out.append(m_html.substr(start, end - start));
        // The content is copied without scanning, so a "<" in a script does not count as a tag.
        // The element's end tag is left for the next turn of the loop.
        if (!closing && raw_text_elements.contains(name)) {
            size_t content_end = raw_text_end(m_html, end, name);
            m_out.append(m_html.substr(end, content_end - end));
            return content_end;
        }
        return end;
    }

    bool start_tag(const std::string& name, bool self_closing)
    {
        if (self_closing || void_elements.contains(name) || raw_text_elements.contains(name))
            return true;
        // Has to come before the depth check: a long run of li elements without end tags then
        // stays at one level instead of reaching the limit.
        close_open_sibling(name);
        if (m_open.size() >= m_max_depth) {
            // Remembered so that end_tag also drops the matching end tag. With a limit of 2,
            // <div><b><i>x</i></b></div> becomes <div><b>x</b></div>.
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
        // Searches from the innermost element outwards and gives up at the first one that starts a
        // new scope.
        for (auto open = m_open.rbegin(); open != m_open.rend() && !rule->second.contains(*open); ++open) {
            if (*open == name) {
                // std::next(open).base() is the forward iterator to the element that open refers
                // to, so that element and all within it go. With ul, li, b open, a new li leaves
                // only ul.
                m_open.erase(std::next(open).base(), m_open.end());
                return;
            }
        }
    }

    bool end_tag(const std::string& name)
    {
        // Dropped elements lie inside the kept ones, so the first end tags of a name are set
        // against its dropped start tags.
        auto dropped = m_dropped.find(name);
        if (dropped != m_dropped.end() && dropped->second > 0) {
            --dropped->second;
            return false;
        }
        // Closing an element also closes whatever is still open inside it. An end tag that matches
        // nothing is kept and leaves the stack alone.
        auto open = std::find(m_open.rbegin(), m_open.rend(), name);
        if (open != m_open.rend())
            m_open.erase(std::next(open).base(), m_open.end());
        return true;
    }

    std::string_view m_html;
    size_t m_max_depth;
    std::string m_out;
    std::vector<std::string> m_open;
    // Per name, the dropped start tags whose end tag has not come yet.
    std::unordered_map<std::string, size_t> m_dropped;
};

// Appends to one shared string during the walk. Comments and other node types add nothing.
void collect_text(const GumboNode* node, std::string& out)
{
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA || node->type == GUMBO_NODE_WHITESPACE) {
        out += node->v.text.text;
        return;
    }
    if (node->type != GUMBO_NODE_ELEMENT)
        return;
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        collect_text(static_cast<const GumboNode*>(children.data[i]), out);
}

size_t count_start_tags(std::string_view html)
{
    // An upper limit for the nesting, since each open element needs a start tag. Tags within
    // comments or scripts are counted too, which at worst causes a scan that was not needed.
    size_t count = 0;
    for (size_t found = html.find('<'); found != std::string_view::npos; found = html.find('<', found + 1)) {
        if (found + 1 < html.size() && is_letter(html[found + 1]))
            ++count;
    }
    return count;
}

}

std::string limit_tag_depth(std::string_view html, size_t max_depth)
{
    if (count_start_tags(html) <= max_depth)
        return std::string(html);
    return DepthLimiter(html, max_depth).run();
}

// The initialisers depend on m_source being declared before m_output, because the parser reads the
// stored copy and not the caller's text.
HtmlDocument::HtmlDocument(std::string_view html)
    : m_source(limit_tag_depth(html, max_nesting_depth))
    , m_output(gumbo_parse_with_options(&kGumboDefaultOptions, m_source.data(), m_source.size()))
{
}

// Uses the same options as the parse, since they carry the functions that allocate and free the
// tree.
HtmlDocument::~HtmlDocument() { gumbo_destroy_output(&kGumboDefaultOptions, m_output); }

std::string_view attribute(const GumboNode* element, const char* name)
{
    // The attributes may be read only from an element; for other node types that part of the union
    // holds something else.
    if (element->type != GUMBO_NODE_ELEMENT)
        return {};
    const GumboAttribute* found = gumbo_get_attribute(&element->v.element.attributes, name);
    return found ? std::string_view(found->value) : std::string_view();
}

std::string text_of(const GumboNode* node)
{
    std::string text;
    collect_text(node, text);
    return text;
}

std::vector<const GumboNode*> child_elements(const GumboNode* node)
{
    std::vector<const GumboNode*> elements;
    // The node has to be an element, as its type is not checked before the union is read. Document
    // nodes are not accepted.
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT)
            elements.push_back(child);
    }
    return elements;
}

}
