/*
 * Parses HTML with gumbo and flattens the resulting tree into a list of elements in document
 * order. parse() obtains the parser's table, applies the depth policy, parses the document's own
 * copy of the text and then indexes it. index_elements() walks the tree and add_element() links
 * each entry to its parent and earlier siblings by list index; the sibling totals are filled in
 * last, by count_siblings(). Callers then address an element by that index, or walk the nodes with
 * the free helpers. The nodes belong to the parser's output and last only as long as it does.
 */
#include "services/text/html_document.hpp"

#include <algorithm>

#include "services/text/gumbo_calls.hpp"
#include "services/text/unicode.hpp"

namespace corvanta::text {

namespace {

// A template node keeps its data in the same v.element member as an ordinary element, so both can
// be read alike.
bool is_element(const GumboNode* node)
{
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

bool is_text(const GumboNode* node)
{
    return node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA || node->type == GUMBO_NODE_WHITESPACE;
}

// Only for document, element and template nodes: a text node has no child vector, and asking for
// one would read the wrong member of the union.
const GumboVector& children_of(const GumboNode* node)
{
    return node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
}

std::string tag_name(const GumboCalls& gumbo, const GumboNode* node)
{
    const GumboElement& element = node->v.element;
    // Known tags come from the parser's own table; for an unknown one only the spelling in the
    // source is left to go by.
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return gumbo.normalized_tagname(element.tag);
    GumboStringPiece original = element.original_tag;
    // Narrows the piece in place from the whole tag to its name, so it works on a copy and leaves
    // the node alone. "<My-Tag a=1>" becomes "My-Tag" here and "my-tag" after the loop.
    gumbo.tag_from_original_text(&original);
    std::string name(original.data ? original.data : "", original.length);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return name;
}

// The parent's bookkeeping while its children are being listed. Siblings use
// few distinct tag names, so a short list beats a hash map per element.
struct OpenParent {
    int index = -1;
    int last_child = -1;
    std::vector<int> last_of_type;  // the latest child of each tag name so far
};

// Lists an element under its open parent, with its place among its siblings.
int add_element(const GumboCalls& gumbo, std::vector<ElementInfo>& elements, OpenParent& parent, const GumboNode* node)
{
    ElementInfo info;
    info.node = const_cast<GumboNode*>(node);
    info.name = tag_name(gumbo, node);
    info.parent = parent.index;
    info.previous_sibling = parent.last_child;
    // A first child keeps the default position 1. For the children li, p, li, the last li gets
    // child_position 3 and type_position 2, and its previous_same_type is the first li.
    if (parent.last_child >= 0)
        info.child_position = elements[std::size_t(parent.last_child)].child_position + 1;
    int index = int(elements.size());
    elements.push_back(std::move(info));
    // Taken after the push_back, which may move the whole list; nothing is appended while the
    // reference is in use.
    ElementInfo& added = elements.back();
    auto same = std::find_if(parent.last_of_type.begin(), parent.last_of_type.end(),
                             [&](int other) { return elements[std::size_t(other)].name == added.name; });
    if (same != parent.last_of_type.end()) {
        added.previous_same_type = *same;
        added.type_position = elements[std::size_t(*same)].type_position + 1;
        *same = index;
    } else {
        parent.last_of_type.push_back(index);
    }
    parent.last_child = index;
    return index;
}

// Later siblings come later in document order, so walking backwards meets
// the last of each sibling chain first and can hand its count down the chain.
void count_siblings(std::vector<ElementInfo>& elements)
{
    for (std::size_t i = elements.size(); i-- > 0;) {
        ElementInfo& info = elements[i];
        // Zero means not counted yet, since positions start at 1. The last sibling's own position
        // is the total: of three siblings the one at position 3 is met first and writes 3 into
        // itself and the two before it, which are then skipped.
        if (info.sibling_count == 0)
            for (int at = int(i), total = info.child_position; at >= 0; at = elements[std::size_t(at)].previous_sibling)
                elements[std::size_t(at)].sibling_count = total;
        if (info.type_count == 0)
            for (int at = int(i), total = info.type_position; at >= 0; at = elements[std::size_t(at)].previous_same_type)
                elements[std::size_t(at)].type_count = total;
    }
}

}

// Freeing needs options with the allocator used for parsing. parse() copies the defaults and
// changes only the error limit and the fragment fields, so the defaults still match.
void HtmlDocument::OutputDeleter::operator()(GumboInternalOutput* output) const
{
    gumbo->destroy_output(gumbo->default_options, output);
}

HtmlDocument::HtmlDocument(HtmlDocument&&) noexcept = default;
HtmlDocument& HtmlDocument::operator=(HtmlDocument&&) noexcept = default;
HtmlDocument::~HtmlDocument() = default;

Result<HtmlDocument> HtmlDocument::parse(std::string_view html, HtmlParseOptions options)
{
    auto library = gumbo_calls();
    if (!library)
        return fail("HTML cannot be read: " + library.error().message);
    const GumboCalls& calls = **library;
    HtmlDocument document;
    if (options.depth_policy == HtmlDepthPolicy::DropDeeperTags)
        document.m_source = limit_tag_depth(html, options.max_depth);
    else if (nests_deeper_than(html, options.max_depth))
        return fail("the page nests its elements more than " + std::to_string(options.max_depth) + " levels deep");
    else
        document.m_source = std::string(html);
    GumboOptions gumbo = *calls.default_options;
    gumbo.max_errors = 0;  // the tree is all we read; recording errors only costs memory
    // A fragment is parsed as though it stood inside a body element, not as a page of its own.
    if (options.input == HtmlInput::BodyFragment) {
        gumbo.fragment_context = GUMBO_TAG_BODY;
        gumbo.fragment_namespace = GUMBO_NAMESPACE_HTML;
    }
    // m_source must be filled before this, as the parser reads that buffer and not the caller's.
    // The deleter takes the table along because it needs it to free the output.
    document.m_output = {calls.parse_with_options(&gumbo, document.m_source.data(), document.m_source.size()), OutputDeleter{&calls}};
    document.index_elements(calls);
    return document;
}

const GumboNode* HtmlDocument::root() const { return m_output->root; }

// Walks the tree without recursion (pages can nest deeply): an entry with a
// null node closes the parent opened before it.
void HtmlDocument::index_elements(const GumboCalls& gumbo)
{
    std::vector<OpenParent> open{OpenParent{}};
    std::vector<const GumboNode*> pending{m_output->document};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (!node) {
            open.pop_back();
            continue;
        }
        if (node->type != GUMBO_NODE_DOCUMENT) {
            OpenParent& parent = open.back();
            // A comment node leaves has_content false, while a text node holding a single space
            // sets it.
            if (parent.index >= 0 && (is_element(node) || (is_text(node) && node->v.text.text[0])))
                m_elements[std::size_t(parent.index)].has_content = true;
            if (!is_element(node))
                continue;
            int index = add_element(gumbo, m_elements, parent, node);
            // This may move the entries of `open`, so `parent` must not be used after it.
            open.push_back(OpenParent{index, -1, {}});
        } else {
            // The document's entry keeps index -1, which gives its child elements the parent -1
            // and marks no entry as having content.
            open.push_back(OpenParent{});
        }
        // Lies beneath the children on the stack, so it comes up only once the whole subtree has
        // been listed. The children go on in reverse so that the first is taken first, which gives
        // document order.
        pending.push_back(nullptr);
        const GumboVector& children = children_of(node);
        for (unsigned i = children.length; i-- > 0;)
            pending.push_back(static_cast<const GumboNode*>(children.data[i]));
    }
    count_siblings(m_elements);
}

// `element` is an index into elements() and is not checked. The space goes between any two text
// nodes, even inside a word: "<b>a</b>b" reads "a b". White space between tags is a text node too,
// so longer runs of spaces can occur inside the result.
std::string HtmlDocument::text_of(int element) const
{
    std::string text;
    bool first = true;
    std::vector<const GumboNode*> pending{m_elements[std::size_t(element)].node};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (is_text(node)) {
            if (!first)
                text += ' ';
            text += node->v.text.text;
            first = false;
        } else if (is_element(node)) {
            const GumboVector& children = node->v.element.children;
            for (unsigned i = children.length; i-- > 0;)
                pending.push_back(static_cast<const GumboNode*>(children.data[i]));
        }
    }
    return std::string(trim_white_space(text));
}

std::optional<std::string_view> HtmlDocument::attribute(int element, std::string_view name) const
{
    return html_attribute(m_elements[std::size_t(element)].node, name);
}

// Goes into ordinary elements only, so text inside a template is left out here, though text_of()
// includes it.
std::string html_text(const GumboNode* node)
{
    std::string text;
    std::vector<const GumboNode*> pending{node};
    while (!pending.empty()) {
        node = pending.back();
        pending.pop_back();
        if (is_text(node)) {
            text += node->v.text.text;
        } else if (node->type == GUMBO_NODE_ELEMENT) {
            const GumboVector& children = node->v.element.children;
            for (unsigned i = children.length; i-- > 0;)
                pending.push_back(static_cast<const GumboNode*>(children.data[i]));
        }
    }
    return text;
}

// The argument must be an element, as its children are read without a check. Template children are
// left out.
std::vector<const GumboNode*> html_child_elements(const GumboNode* element)
{
    std::vector<const GumboNode*> elements;
    const GumboVector& children = element->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT)
            elements.push_back(child);
    }
    return elements;
}

// The view points into the parser's tree and must not outlive the document. An attribute written
// without a value gives an empty view, not nullopt.
std::optional<std::string_view> html_attribute(const GumboNode* node, std::string_view name)
{
    if (!is_element(node))
        return std::nullopt;
    const GumboVector& attributes = node->v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
        if (name == attribute->name)
            return std::string_view(attribute->value);
    }
    return std::nullopt;
}

}
