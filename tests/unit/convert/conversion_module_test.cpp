// The program converts through the conversion module it carries: the module
// loads, and its answers and refusals are the converter's own.
#include "services/conversion/conversion_module.hpp"
#include "services/convert/format_convert.hpp"

#include <gtest/gtest.h>

namespace corvanta {
namespace {

TEST(ConversionModule, AnswersAsTheConverterItCarries)
{
    struct Case {
        const char* text;
        const char* type;
    };
    for (const auto& c : { Case { "a = 1\n[b]\nc = \"x\"", "toml_to_json" }, Case { "<a><b>1</b></a>", "xml_to_json" },
             Case { "# T\n\n*x*", "markdown_to_html" }, Case { "x", "no_such_conversion" }, Case { " \n", "csv_to_json" } }) {
        auto through_module = conversion::format_convert(c.text, c.type);
        auto direct = convert::format_convert(c.text, c.type);
        ASSERT_EQ(through_module.has_value(), direct.has_value()) << c.type;
        if (direct)
            EXPECT_EQ(*through_module, *direct) << c.type;
        else
            EXPECT_EQ(through_module.error().message, direct.error().message) << c.type;
    }
}

}
}
