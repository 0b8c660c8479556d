// The dialect matches through the regex module the program carries: its
// answers are RE2's own, and a module of another version is refused.
#include "services/requests/regex_module.hpp"
#include "support/program_modules.hpp"

#include <re2/re2.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The module image the program carries (made by the build).
extern "C" const unsigned char corvanta_regex_module_image[];
extern "C" const unsigned char corvanta_regex_module_image_end[];

namespace corvanta::requests {
namespace {

// A group as an offset into the text, or -1 when it did not take part.
std::vector<std::pair<long, std::size_t>> spans(std::string_view text, const std::vector<std::string_view>& groups)
{
    std::vector<std::pair<long, std::size_t>> out;
    for (auto group : groups)
        out.emplace_back(group.data() ? group.data() - text.data() : -1, group.size());
    return out;
}

TEST(RegexModule, AnswersAsRe2Does)
{
    const RegexModule* module = *regex_module();
    struct Case {
        std::string pattern;
        std::string text;
        std::size_t from;
    };
    std::string many_groups;
    for (int i = 0; i < 20; ++i)
        many_groups += "(.)";
    for (const auto& c : { Case { "(a)|(b)", "xxb", 0 }, Case { "(?P<word>\\w+)-(\\d*)", "ab- cd-12", 3 },
             Case { "x*", "abc", 3 }, Case { "z", "abc", 0 }, Case { many_groups, "abcdefghijklmnopqrstuvwxyz", 2 } }) {
        RegexEngine* engine = *module->compile(c.pattern);
        re2::RE2 direct(c.pattern);
        ASSERT_EQ(module->group_count(*engine), direct.NumberOfCapturingGroups()) << c.pattern;
        const std::size_t count = 1 + std::size_t(direct.NumberOfCapturingGroups());
        std::vector<std::string_view> through_module(count);
        std::vector<re2::StringPiece> pieces(count);
        bool found = direct.Match(c.text, c.from, c.text.size(), re2::RE2::UNANCHORED, pieces.data(), int(count));
        ASSERT_EQ(module->match(*engine, c.text, c.from, through_module), found) << c.pattern;
        EXPECT_EQ(module->match(*engine, c.text, c.from, {}), found) << c.pattern;
        std::vector<std::string_view> expected;
        for (const auto& piece : pieces)
            expected.emplace_back(piece.data(), piece.size());
        if (found)
            EXPECT_EQ(spans(c.text, through_module), spans(c.text, expected)) << c.pattern;
        for (const auto& [name, index] : direct.NamedCapturingGroups())
            EXPECT_EQ(module->named_group(*engine, name), index) << name;
        EXPECT_EQ(module->named_group(*engine, "absent"), -1);
        module->release(engine);
    }
    for (const char* pattern : { "(a", "a{2,1}", "(?=a)" }) {
        auto compiled = module->compile(pattern);
        ASSERT_FALSE(compiled) << pattern;
        EXPECT_EQ(compiled.error().message, re2::RE2(pattern, re2::RE2::Quiet).error());
    }
}

// The module's entry answers only the version of the table it was built with.
TEST(RegexModule, RefusesAModuleOfAnotherVersion)
{
    std::span<const unsigned char> image(corvanta_regex_module_image, corvanta_regex_module_image_end);
    ProgramModule stale = kRegexModule;
    ++stale.version;
    auto loaded = load_module_table(stale, image, "regular expressions are unavailable");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().message,
        "regular expressions are unavailable: the program module corvanta-regex.so belongs to another version of the program");
}

}
}
