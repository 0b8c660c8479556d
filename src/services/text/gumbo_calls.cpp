/*
 * Binds gumbo's functions and its default options to a table of pointers by symbol name. The
 * table's holder is a function-local static, constructed on the first call, so later callers get
 * their answer from the same object.
 */
#include "services/text/gumbo_calls.hpp"

#include "support/library_on_demand.hpp"

namespace corvanta::text {

Result<const GumboCalls*> gumbo_calls()
{
    static const LibraryOnDemand<GumboCalls> library("libgumbo.so.1", [](GumboCalls& calls) {
        return std::vector<LibrarySymbol> {
            library_symbol("gumbo_parse_with_options", calls.parse_with_options),
            library_symbol("gumbo_destroy_output", calls.destroy_output),
            library_symbol("gumbo_normalized_tagname", calls.normalized_tagname),
            library_symbol("gumbo_tag_from_original_text", calls.tag_from_original_text),
            library_symbol("kGumboDefaultOptions", calls.default_options),
        };
    });
    return library.calls();
}

}
