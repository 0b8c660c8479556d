// The program detects through the language detection module it carries: its
// answers are the detector's own, and a module of another version is refused.
#include "services/language_detection/language_detection_module.hpp"
#include "lang_detect/detector.hpp"
#include "support/program_modules.hpp"

#include <gtest/gtest.h>

// The module image the program carries (made by the build).
extern "C" const unsigned char corvanta_language_detection_module_image[];
extern "C" const unsigned char corvanta_language_detection_module_image_end[];

namespace corvanta {
namespace {

TEST(LanguageDetectionModule, AnswersAsTheDetectorItCarries)
{
    struct Case {
        const char* text;
        std::vector<std::string> languages;
        std::vector<std::string> priority;
    };
    const std::vector<std::string> usual { "javascript", "css", "jsx", "json", "rust", "html", "markdown" };
    for (const auto& c : { Case { "{\n  \"a\": 1,\n  \"b\": [true, null]\n}", usual, {} },
             Case { "fn main() {\n    let x = 5;\n    println!(\"{}\", x);\n}", usual, {} },
             Case { ".a {\n  color: red;\n}\n", usual, { "css" } },
             Case { "const x = 1;\nlet y = x + 2;\nconsole.log(y);", { "javascript", "jsx" }, { "jsx" } },
             Case { "just some words\non a few\nplain lines", usual, {} } }) {
        lang_detect::DetectOptions options;
        options.languages = c.languages;
        options.priority = c.priority;
        auto through_module = language_detection::detect_language(c.text, c.languages, c.priority);
        ASSERT_TRUE(through_module) << through_module.error().message;
        EXPECT_EQ(*through_module, lang_detect::detect_language(c.text, options).language) << c.text;
    }
}

// The module's entry answers only the version of the table it was built with.
TEST(LanguageDetectionModule, RefusesAModuleOfAnotherVersion)
{
    std::span<const unsigned char> image(corvanta_language_detection_module_image, corvanta_language_detection_module_image_end);
    ProgramModule stale = language_detection::kLanguageDetectionModule;
    ++stale.version;
    auto loaded = load_module_table(stale, image, "language detection is unavailable");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().message, "language detection is unavailable: the program module corvanta-lang-detect.so "
                                      "belongs to another version of the program");
}

}
}
