// The program converts through the conversion module it carries: the module
// loads, and its answers and refusals are the converter's own.
#include "services/conversion/conversion_module.hpp"
#include "services/convert/format_convert.hpp"
#include "support/program_modules.hpp"

#include <gtest/gtest.h>

// The module image the program carries (made by the build).
extern "C" const unsigned char corvanta_conversion_module_image[];
extern "C" const unsigned char corvanta_conversion_module_image_end[];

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

// A module of another version of the program is refused, not called; one
// without the entry point asked for is refused too, and both errors say what
// is unavailable and why.
TEST(ConversionModule, RefusesAStaleOrWrongModule)
{
    std::span<const unsigned char> image(corvanta_conversion_module_image, corvanta_conversion_module_image_end);
    const auto& real = conversion::kConversionModule;
    struct Case {
        ProgramModule module;
        const char* error;
    };
    for (const auto& c : { Case { { real.file, real.entry, real.version + 1 }, "belongs to another version of the program" },
             Case { { real.file, "no_such_entry", real.version }, "it has no entry point no_such_entry" } }) {
        auto loaded = load_module_table(c.module, image, "conversions are unavailable");
        ASSERT_FALSE(loaded) << c.error;
        EXPECT_TRUE(loaded.error().message.starts_with("conversions are unavailable: ")) << loaded.error().message;
        EXPECT_NE(loaded.error().message.find(c.error), std::string::npos) << loaded.error().message;
    }
}

}
}
