// Markdown to HTML (CommonMark with the GitHub extensions) and to plain text.
#include "services/convert/converters.hpp"
#include "services/convert/html_render.hpp"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace corvanta::convert {

namespace {

// Raw HTML passes through; footnotes on; broken UTF-8 becomes U+FFFD.
constexpr int markdown_options = CMARK_OPT_UNSAFE | CMARK_OPT_FOOTNOTES | CMARK_OPT_VALIDATE_UTF8;

constexpr const char* extension_names[] = {"table", "strikethrough", "tasklist"};

struct ParserDeleter {
    void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};

struct NodeDeleter {
    void operator()(cmark_node* node) const { cmark_node_free(node); }
};

void register_extensions()
{
    // The library's registration is not safe to run from two threads at once.
    static std::once_flag once;
    std::call_once(once, [] { cmark_gfm_core_extensions_ensure_registered(); });
}

}

std::string convert_markdown_to_html(std::string_view text)
{
    register_extensions();
    std::unique_ptr<cmark_parser, ParserDeleter> parser(cmark_parser_new(markdown_options));
    for (const char* name : extension_names) {
        if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser.get(), extension);
    }
    cmark_parser_feed(parser.get(), text.data(), text.size());
    std::unique_ptr<cmark_node, NodeDeleter> document(cmark_parser_finish(parser.get()));
    char* rendered = cmark_render_html(document.get(), markdown_options, cmark_parser_get_syntax_extensions(parser.get()));
    std::string html = rendered ? rendered : "";
    std::free(rendered);
    return html;
}

std::string convert_markdown_to_text(std::string_view text)
{
    std::string html = convert_markdown_to_html(text);
    return render_html(html, HtmlStyle::Text, html.size());
}

}
