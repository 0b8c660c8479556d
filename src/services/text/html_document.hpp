#pragma once
// An HTML text parsed by gumbo (the WHATWG algorithm), with its elements listed
// in document order and the sibling facts the selector engine needs, plus
// node-level reading helpers for code that walks the tree itself.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/result.hpp"

struct GumboInternalNode;
struct GumboInternalOutput;

namespace corvanta::text {

struct GumboCalls;

enum class HtmlInput { Document, BodyFragment };

// What a page nesting deeper than the limit gets. The parser slows down with
// the square of the depth, so neither policy hands it such a page.
enum class HtmlDepthPolicy {
    Refuse,          // the parse fails with a reason (pages fetched for rules and previews)
    DropDeeperTags,  // tags beyond the limit are removed first; their text stays (conversions)
};

// Browsers keep the tree at most this deep.
inline constexpr std::size_t kMaxHtmlDepth = 512;

struct HtmlParseOptions {
    HtmlInput input = HtmlInput::Document;
    HtmlDepthPolicy depth_policy = HtmlDepthPolicy::Refuse;
    std::size_t max_depth = kMaxHtmlDepth;
};

struct ElementInfo {
    GumboInternalNode* node = nullptr;
    std::string name;  // lower-case tag name
    int parent = -1;   // index of the parent element; -1 under the document
    int previous_sibling = -1;
    int previous_same_type = -1;
    int child_position = 1;  // 1-based among element siblings
    int sibling_count = 0;
    int type_position = 1;  // 1-based among element siblings of the same name
    int type_count = 0;
    bool has_content = false;  // any element or non-empty text child
};

class HtmlDocument {
public:
    // Fails under HtmlDepthPolicy::Refuse for a page nesting too deep, and
    // when the parser's library cannot be opened (gumbo_calls.hpp).
    static Result<HtmlDocument> parse(std::string_view html, HtmlParseOptions options = {});

    HtmlDocument(HtmlDocument&&) noexcept;
    HtmlDocument& operator=(HtmlDocument&&) noexcept;
    ~HtmlDocument();

    // The <html> element.
    const GumboInternalNode* root() const;

    const std::vector<ElementInfo>& elements() const { return m_elements; }

    // All text nodes below the element, joined with one space, then trimmed.
    std::string text_of(int element) const;

    // The attribute of exactly that name (names of parsed HTML are lower case).
    std::optional<std::string_view> attribute(int element, std::string_view name) const;

private:
    HtmlDocument() = default;
    void index_elements(const GumboCalls& gumbo);

    struct OutputDeleter {
        const GumboCalls* gumbo;  // set with the output it frees
        void operator()(GumboInternalOutput* output) const;
    };
    std::string m_source;  // the parser's nodes point into it
    std::unique_ptr<GumboInternalOutput, OutputDeleter> m_output;
    std::vector<ElementInfo> m_elements;
};

// All text below a node, as written (no separators, nothing trimmed).
std::string html_text(const GumboInternalNode* node);

// The children of an element that are elements themselves.
std::vector<const GumboInternalNode*> html_child_elements(const GumboInternalNode* element);

// The attribute of exactly that name on an element; absent on other nodes.
std::optional<std::string_view> html_attribute(const GumboInternalNode* node, std::string_view name);

// The depth limits ahead of parsing, from the tags alone. A quick estimate
// whether the page opens more than `limit` elements at once.
bool nests_deeper_than(std::string_view html, std::size_t limit);

// The HTML with start tags beyond `max_depth` open elements (and their end
// tags) removed; the input itself when it never nests that deep.
std::string limit_tag_depth(std::string_view html, std::size_t max_depth);

}
