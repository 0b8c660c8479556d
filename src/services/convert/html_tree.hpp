#pragma once
// Parsed HTML documents. Tags nested deeper than the parser copes with in
// bounded time are dropped beforehand; their text stays.
#include <gumbo.h>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::convert {

// The HTML with start tags beyond `max_depth` open elements (and their end
// tags) removed; the input itself when it never nests that deep.
std::string limit_tag_depth(std::string_view html, size_t max_depth);

class HtmlDocument {
public:
    explicit HtmlDocument(std::string_view html);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    const GumboNode* root() const { return m_output->root; }

private:
    std::string m_source; // the parser's nodes point into it
    GumboOutput* m_output;
};

// All text below a node, as written.
std::string text_of(const GumboNode* node);

// The children of an element that are elements themselves.
std::vector<const GumboNode*> child_elements(const GumboNode* node);

// The value of an attribute, or empty.
std::string_view attribute(const GumboNode* element, const char* name);

}
