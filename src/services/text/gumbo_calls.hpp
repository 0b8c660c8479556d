#pragma once
// gumbo's calls that the program makes, through a table opened on first use
// instead of a link (support/library_on_demand.hpp): a run that reads no HTML
// never maps the parser.
#include "support/result.hpp"

#include <gumbo.h>

namespace corvanta::text {

struct GumboCalls {
    decltype(&::gumbo_parse_with_options) parse_with_options = nullptr;
    decltype(&::gumbo_destroy_output) destroy_output = nullptr;
    decltype(&::gumbo_normalized_tagname) normalized_tagname = nullptr;
    decltype(&::gumbo_tag_from_original_text) tag_from_original_text = nullptr;
    const GumboOptions* default_options = nullptr;  // kGumboDefaultOptions
};

// The table, or why gumbo is unavailable (LibraryOnDemand::calls).
Result<const GumboCalls*> gumbo_calls();

}
