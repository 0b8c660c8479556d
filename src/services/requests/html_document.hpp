#pragma once
// An HTML text parsed by gumbo (the WHATWG algorithm), with its elements listed
// in document order and the sibling facts the selector engine needs.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/result.hpp"

struct GumboInternalNode;
struct GumboInternalOutput;

namespace corvanta::requests {

enum class HtmlParseMode { Document, BodyFragment };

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

// Browsers keep the tree at most this deep; the parser slows down with the
// square of the depth, so deeper pages are refused rather than parsed.
inline constexpr std::size_t kMaxHtmlDepth = 512;

// A quick estimate from the tags alone, ahead of parsing.
bool nests_deeper_than(std::string_view html, std::size_t limit);

class HtmlDocument {
public:
    static Result<HtmlDocument> parse(std::string_view html, HtmlParseMode mode);

    HtmlDocument(HtmlDocument&&) noexcept;
    HtmlDocument& operator=(HtmlDocument&&) noexcept;
    ~HtmlDocument();

    const std::vector<ElementInfo>& elements() const { return m_elements; }

    // All text nodes below the element, joined with one space, then trimmed.
    std::string text_of(int element) const;

    // The attribute of exactly that name (names of parsed HTML are lower case).
    std::optional<std::string_view> attribute(int element, std::string_view name) const;

private:
    HtmlDocument() = default;
    void index_elements();

    struct OutputDeleter {
        void operator()(GumboInternalOutput* output) const;
    };
    std::string m_source;
    std::unique_ptr<GumboInternalOutput, OutputDeleter> m_output;
    std::vector<ElementInfo> m_elements;
};

}
