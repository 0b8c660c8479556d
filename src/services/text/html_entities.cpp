// HTML character references decoded by the HTML parser itself, so named,
// numeric and malformed references follow the standard's table and rules.
#include "services/text/clip_text.hpp"

#include "services/text/gumbo_calls.hpp"

namespace corvanta::text {

namespace {

void collect_text(const GumboNode* node, std::string& out)
{
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
        out += node->v.text.text;
        return;
    }
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT)
        return;
    const GumboVector& children = node->type == GUMBO_NODE_ELEMENT ? node->v.element.children : node->v.document.children;
    for (unsigned index = 0; index < children.length; ++index)
        collect_text(static_cast<const GumboNode*>(children.data[index]), out);
}

}

std::string decode_html_entities(std::string_view text)
{
    if (text.find('&') == std::string_view::npos)
        return std::string(text);
    // Without the parser's library the references stay as written: the text
    // is still whole and readable.
    auto library = gumbo_calls();
    if (!library)
        return std::string(text);
    const GumboCalls& gumbo = **library;
    // Markup must stay text: only the references are to be read.
    std::string source;
    source.reserve(text.size());
    for (char character : text) {
        if (character == '<')
            source += "&lt;";
        else
            source.push_back(character);
    }
    GumboOptions options = *gumbo.default_options;
    options.fragment_context = GUMBO_TAG_TEXTAREA;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    GumboOutput* output = gumbo.parse_with_options(&options, source.data(), source.size());
    std::string out;
    collect_text(output->root, out);
    gumbo.destroy_output(&options, output);
    return out;
}

}
