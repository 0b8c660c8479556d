/*
 * Turns a parsed HTML tree into plain text or Markdown in a single recursive walk. render_html
 * parses the page and hands its root to an HtmlRenderer, where node picks by node type, element
 * picks by tag, and the specialised methods go back through children for what lies inside. Output
 * collects in one TextBuilder, so the order of calls is the order of the result, and each pushed
 * line prefix has to be popped by the method that pushed it. Table cells are the exception: each
 * is rendered by a renderer of its own and comes back as a string for its row.
 */
#include "services/convert/html_render.hpp"

#include "services/convert/converters.hpp"
#include "services/convert/text_builder.hpp"
#include "services/convert/converter_text.hpp"
#include "services/text/html_document.hpp"

#include <gumbo.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace corvanta::convert {

namespace {

using text::html_child_elements;
using text::html_text;

// The attribute's value, or empty when the element has none.
std::string_view attribute(const GumboNode* element, std::string_view name)
{
    return text::html_attribute(element, name).value_or(std::string_view());
}

// Tested before anything else in element, so the whole subtree is left out, text included.
const std::unordered_set<GumboTag> skipped_tags{GUMBO_TAG_HEAD, GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE, GUMBO_TAG_TEMPLATE,
    GUMBO_TAG_NOSCRIPT, GUMBO_TAG_TITLE};

// Consulted only after the switch in element, so tags with a layout of their own, such as lists,
// pre or dd, are handled there and are not listed here.
const std::unordered_set<GumboTag> block_tags{GUMBO_TAG_P, GUMBO_TAG_DIV, GUMBO_TAG_SECTION, GUMBO_TAG_ARTICLE,
    GUMBO_TAG_HEADER, GUMBO_TAG_FOOTER, GUMBO_TAG_NAV, GUMBO_TAG_ASIDE, GUMBO_TAG_MAIN, GUMBO_TAG_FIGURE,
    GUMBO_TAG_FIGCAPTION, GUMBO_TAG_ADDRESS, GUMBO_TAG_DETAILS, GUMBO_TAG_SUMMARY, GUMBO_TAG_FORM,
    GUMBO_TAG_FIELDSET, GUMBO_TAG_DL, GUMBO_TAG_DT, GUMBO_TAG_CENTER, GUMBO_TAG_HGROUP, GUMBO_TAG_CAPTION};

struct Emphasis {
    GumboTag tag;
    std::string_view markdown;
};

// The same mark opens and closes the element. Tags with the same meaning share a mark, so both b
// and strong give "**".
constexpr Emphasis emphasis_marks[] = {{GUMBO_TAG_STRONG, "**"}, {GUMBO_TAG_B, "**"}, {GUMBO_TAG_EM, "*"},
    {GUMBO_TAG_I, "*"}, {GUMBO_TAG_DEL, "~~"}, {GUMBO_TAG_S, "~~"}, {GUMBO_TAG_STRIKE, "~~"}};

// Punctuation that would start Markdown formatting where it stands.
std::string markdown_escaped(std::string_view text)
{
    // Each listed character gets a backslash in front: "2*3_x" becomes "2\*3\_x".
    std::string out;
    for (char c : text) {
        if (std::string_view("\\`*_[]<").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

// A link destination as Markdown reads it back, spaces and parentheses included.
std::string destination(std::string_view url)
{
    // A space or parenthesis could end a bare destination early, so such an address goes between
    // angle brackets. Inside those only the brackets themselves are special and are
    // percent-encoded: "a (1).html" becomes "<a (1).html>", and "a>b" becomes "<a%3Eb>".
    if (url.find_first_of(" ()<>") == std::string_view::npos)
        return std::string(url);
    return "<" + replace_all(replace_all(url, "<", "%3C"), ">", "%3E") + ">";
}

// Gives 1 to 6 for a heading and 0 for any other tag, which lets element use the result directly
// as its condition.
int heading_level(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_H1: return 1;
    case GUMBO_TAG_H2: return 2;
    case GUMBO_TAG_H3: return 3;
    case GUMBO_TAG_H4: return 4;
    case GUMBO_TAG_H5: return 5;
    case GUMBO_TAG_H6: return 6;
    default: return 0;
    }
}

// Holds the state of one output: the style, the text built so far and where the walk stands. A
// second output, such as a table cell, needs a second renderer.
class HtmlRenderer {
public:
    HtmlRenderer(HtmlStyle style, size_t width) : m_style(style), m_out(width) {}

    std::string render(const GumboNode* root)
    {
        node(root);
        return m_out.finish();
    }

private:
    bool markdown() const { return m_style == HtmlStyle::Markdown; }
    // Writes syntax that exists only in Markdown. In text style it does nothing, so callers need
    // no style check; what both styles show has to go to m_out directly.
    void mark(std::string_view markdown_text) { if (markdown()) m_out.mark(markdown_text); }

    void node(const GumboNode* node);
    void children(const GumboNode* node);
    void element(const GumboNode* node);
    bool inline_element(const GumboNode* node, GumboTag tag);
    void block(const GumboNode* node);
    void heading(const GumboNode* node, int level);
    void list(const GumboNode* node, bool ordered);
    void preformatted(const GumboNode* node);
    void link(const GumboNode* node);
    void image(const GumboNode* node);
    void checkbox(const GumboNode* node);
    void table(const GumboNode* node);
    std::string cell_text(const GumboNode* cell) const;

    HtmlStyle m_style;
    TextBuilder m_out;
    // Zero outside lists. It tells an outermost list, set off as a block, from one inside another
    // list's item.
    int m_list_depth = 0;
    // Inside a table cell everything is one line; a nested table's cells
    // just follow each other, which keeps nested tables linear in size.
    bool m_in_cell = false;
};

void HtmlRenderer::node(const GumboNode* node)
{
    // Node types not named here, such as comments, produce nothing.
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
        children(node);
        break;
    case GUMBO_NODE_ELEMENT:
        element(node);
        break;
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_CDATA:
    case GUMBO_NODE_WHITESPACE:
        // Only Markdown needs the escaping. Code skips this path, because it is read with
        // html_text and would show the backslashes.
        m_out.text(markdown() ? markdown_escaped(node->v.text.text) : std::string(node->v.text.text));
        break;
    default:
        break;
    }
}

void HtmlRenderer::children(const GumboNode* node)
{
    // A document and an element keep their children in different members of the union, so the type
    // decides which may be read. Other node types must not be passed in.
    const GumboVector& list = node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
    for (unsigned i = 0; i < list.length; ++i)
        this->node(static_cast<const GumboNode*>(list.data[i]));
}

void HtmlRenderer::element(const GumboNode* node)
{
    // The order of the tests matters: skipped tags first, then inline elements, headings, tags
    // with their own layout and plain blocks. What is left, such as a span, adds nothing itself
    // and only passes its children on.
    GumboTag tag = node->v.element.tag;
    if (skipped_tags.contains(tag) || inline_element(node, tag))
        return;
    if (int level = heading_level(tag))
        return heading(node, level);
    switch (tag) {
    case GUMBO_TAG_UL: return list(node, false);
    case GUMBO_TAG_OL: return list(node, true);
    case GUMBO_TAG_PRE: return preformatted(node);
    // In a cell, a nested table is walked like any other container. Its rows fall through to
    // children, and its cells each add a space, so cells "a" and "b" come out as "a b " without
    // table syntax.
    case GUMBO_TAG_TABLE: return m_in_cell ? children(node) : table(node);
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
        children(node);
        return m_out.text(" ");
    case GUMBO_TAG_BR:
        // A backslash at the end of a line is Markdown's hard line break. On an empty line it
        // would stand there as a stray character, so it is left out.
        mark(m_out.line_empty() ? "" : "\\");
        return m_out.line_break();
    case GUMBO_TAG_HR:
        m_out.block_break();
        m_out.mark(markdown() ? "* * *" : "---");
        return m_out.block_break();
    case GUMBO_TAG_BLOCKQUOTE:
        // The first break ends the preceding block under the outer prefix, and the last one ends
        // the quote while its own prefix still applies. Moving either across the push or pop would
        // put lines under the wrong prefix.
        m_out.block_break();
        m_out.push_prefix("> ", "> ");
        children(node);
        m_out.block_break();
        return m_out.pop_prefix();
    case GUMBO_TAG_DD:
        m_out.line_break();
        m_out.push_prefix("    ", "    ");
        children(node);
        m_out.line_break();
        return m_out.pop_prefix();
    default:
        break;
    }
    if (block_tags.contains(tag))
        return block(node);
    children(node);
}

// Emphasis, code, links, images and checkboxes; false for other elements.
bool HtmlRenderer::inline_element(const GumboNode* node, GumboTag tag)
{
    // The return value means "handled": true stops element from treating the tag any further, even
    // where nothing was written.
    for (const auto& emphasis : emphasis_marks) {
        if (emphasis.tag == tag) {
            mark(emphasis.markdown);
            children(node);
            mark(emphasis.markdown);
            return true;
        }
    }
    switch (tag) {
    case GUMBO_TAG_CODE: {
        std::string code = html_text(node);
        // A code span stays on one line here, so line breaks in it become spaces.
        std::replace(code.begin(), code.end(), '\n', ' ');
        // A backtick in the code would close a single-backtick span, so a double fence with inner
        // spaces is used: "a`b" is written as "`` a`b ``".
        std::string fence = code.find('`') == std::string::npos ? "`" : "`` ";
        mark(fence);
        // Goes to m_out directly, unlike the fences, because the code itself belongs in both
        // styles.
        m_out.mark(code);
        mark(fence == "`" ? "`" : " ``");
        return true;
    }
    case GUMBO_TAG_A: link(node); return true;
    case GUMBO_TAG_IMG: image(node); return true;
    case GUMBO_TAG_INPUT: checkbox(node); return true;
    default: return false;
    }
}

void HtmlRenderer::block(const GumboNode* node)
{
    m_out.block_break();
    children(node);
    m_out.block_break();
}

void HtmlRenderer::heading(const GumboNode* node, int level)
{
    m_out.block_break();
    // Level 3 gives "### ". In text style the heading is just a block of its own.
    mark(std::string(size_t(level), '#') + " ");
    children(node);
    m_out.block_break();
}

void HtmlRenderer::list(const GumboNode* node, bool ordered)
{
    // A list inside a list item continues right under the item's text.
    if (m_list_depth > 0)
        m_out.line_break();
    else
        m_out.block_break();
    ++m_list_depth;
    std::string_view start = attribute(node, "start");
    // An ordered list with start="5" counts 5, 6, 7. Without the attribute it starts at 1, and
    // atoi gives 0 for a value that does not begin with a number.
    int number = ordered && !start.empty() ? std::atoi(std::string(start).c_str()) : 1;
    for (const GumboNode* item : html_child_elements(node)) {
        if (!m_out.line_empty())
            m_out.line_break();
        std::string bullet = ordered ? std::to_string(number++) + ". " : "* ";
        // The second prefix is as wide as the bullet, so later lines of an item line up under its
        // text: after "10. " they are indented by four spaces.
        m_out.push_prefix(bullet, std::string(bullet.size(), ' '));
        if (item->v.element.tag == GUMBO_TAG_LI)
            children(item);
        else
            this->node(item);
        // The item's last line has to end before its prefix is popped. An item that closed with a
        // nested list has already done so and gets no second break.
        if (!m_out.line_empty())
            m_out.line_break();
        m_out.pop_prefix();
    }
    --m_list_depth;
    if (m_list_depth == 0)
        m_out.block_break();
}

void HtmlRenderer::preformatted(const GumboNode* node)
{
    m_out.block_break();
    std::string language;
    for (const GumboNode* child : html_child_elements(node)) {
        std::string_view kind = attribute(child, "class");
        // "language-" has nine characters, so the class "language-cpp" leaves "cpp". If several
        // code children match, the last one counts.
        if (child->v.element.tag == GUMBO_TAG_CODE && kind.starts_with("language-"))
            language = kind.substr(9);
    }
    std::string code = html_text(node);
    // A line break is written after the code anyway, so keeping this one would add an empty line
    // at the end.
    if (code.ends_with('\n'))
        code.pop_back();
    mark("```" + language);
    if (markdown())
        m_out.line_break();
    m_out.verbatim(code);
    m_out.line_break();
    mark("```");
    m_out.block_break();
}

void HtmlRenderer::link(const GumboNode* node)
{
    std::string_view href = attribute(node, "href");
    if (markdown() && !href.empty()) {
        m_out.mark("[");
        children(node);
        m_out.mark("](" + destination(href) + ")");
        return;
    }
    children(node);
    // Text style adds the target only when the reader cannot already see it: the link text "Home"
    // with target "a.html" gives "Home (a.html)", while a link whose text is its target stays as
    // it is.
    if (!markdown() && !href.empty() && trim_unicode(html_text(node)) != href)
        m_out.text(" (" + std::string(href) + ")");
}

void HtmlRenderer::image(const GumboNode* node)
{
    std::string alt(attribute(node, "alt"));
    if (markdown())
        m_out.mark("![" + markdown_escaped(alt) + "](" + destination(attribute(node, "src")) + ")");
    else
        m_out.text(alt);
}

void HtmlRenderer::checkbox(const GumboNode* node)
{
    // Other kinds of input leave no trace in the output.
    if (attribute(node, "type") != "checkbox")
        return;
    // The mere presence of the attribute counts, even with an empty value. The local attribute
    // helper cannot be used here because it returns the same for empty and absent.
    bool checked = text::html_attribute(node, "checked").has_value();
    m_out.mark(checked ? "[x]" : "[ ]");
    m_out.text(" ");
}

std::string HtmlRenderer::cell_text(const GumboNode* cell) const
{
    // The unlimited width keeps the builder from wrapping, since a row has to stay on one line.
    // Setting m_in_cell makes nested tables flatten in this renderer instead of starting further
    // ones for their cells.
    HtmlRenderer renderer(m_style, std::numeric_limits<size_t>::max());
    renderer.m_in_cell = true;
    renderer.children(cell);
    std::string text(trim_unicode(renderer.m_out.finish()));
    for (auto& c : text)
        c = c == '\n' ? ' ' : c;
    // A bare "|" would end the cell in Markdown, so "a|b" becomes "a\|b".
    return markdown() ? replace_all(text, "|", "\\|") : text;
}

void HtmlRenderer::table(const GumboNode* node)
{
    // Rows are gathered first, whether they stand directly in the table or in a head, body or foot
    // section. Any other child, such as a caption, is written at once and so comes before the rows
    // instead of between them.
    std::vector<const GumboNode*> rows;
    for (const GumboNode* child : html_child_elements(node)) {
        GumboTag tag = child->v.element.tag;
        if (tag == GUMBO_TAG_TR)
            rows.push_back(child);
        else if (tag == GUMBO_TAG_THEAD || tag == GUMBO_TAG_TBODY || tag == GUMBO_TAG_TFOOT)
            for (const GumboNode* row : html_child_elements(child))
                rows.push_back(row);
        else
            this->node(child);
    }
    m_out.block_break();
    size_t columns = 0;
    for (size_t index = 0; index < rows.size(); ++index) {
        std::vector<std::string> cells;
        for (const GumboNode* cell : html_child_elements(rows[index]))
            cells.push_back(cell_text(cell));
        // The first row sets the column count, whether or not it comes from a thead.
        if (index == 0)
            columns = cells.size();
        // Short rows are filled up with empty cells, while longer ones keep their extra cells.
        // With three columns, a row holding only "a" becomes "| a |  |  |".
        if (markdown())
            cells.resize(std::max(cells.size(), columns));
        std::string line = markdown() ? "|" : "";
        for (size_t i = 0; i < cells.size(); ++i)
            line += markdown() ? " " + cells[i] + " |" : (i ? " | " : "") + cells[i];
        m_out.mark(line);
        m_out.line_break();
        // Markdown recognises a table by the line under its header, so the first row always serves
        // as the header. Two columns give "| --- | --- |".
        if (markdown() && index == 0) {
            std::string separator = "|";
            for (size_t i = 0; i < columns; ++i)
                separator += " --- |";
            m_out.mark(separator);
            m_out.line_break();
        }
    }
    m_out.block_break();
}

}

std::string render_html(std::string_view html, HtmlStyle style, size_t width)
{
    // Dropping the deeper tags never refuses a page, and this module links the
    // parser's library itself, so opening it by name finds it loaded.
    auto document = text::HtmlDocument::parse(
        html, {.depth_policy = text::HtmlDepthPolicy::DropDeeperTags, .max_depth = max_nesting_depth});
    // The local document has to live until render returns, because the renderer walks plain
    // pointers into its tree.
    return HtmlRenderer(style, width).render(document.value().root());
}

// Lines wrap only where they would be longer than the whole input.
std::string convert_html_to_text(std::string_view text) { return render_html(text, HtmlStyle::Text, text.size()); }

// Leaves the width at its default, the largest size_t, so Markdown lines are not wrapped.
std::string convert_html_to_markdown(std::string_view text) { return render_html(text, HtmlStyle::Markdown); }

}
