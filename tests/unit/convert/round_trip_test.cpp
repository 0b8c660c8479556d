/*
 * Converts JSON to YAML, TOML, XML and CSV and, where the notation can be read, back again, and
 * compares Markdown, HTML and text conversions with stored results. Round trips parse both ends
 * and compare values, so spacing and key order don't matter, while the stored results must match
 * byte for byte. Test data comes from the folder the build names in CONVERT_TEST_DATA: round trips
 * read its roundtrip folder, the stored comparisons its input and expected folders.
 */
#include "services/convert/converters.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace corvanta::convert {
namespace {

using Converter = Result<std::string> (*)(std::string_view);

const std::filesystem::path data_folder = CONVERT_TEST_DATA;

std::string read_file(const std::filesystem::path& path)
{
    // Binary mode keeps line endings as stored. A file that cannot be opened gives an empty string
    // rather than an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RoundTrip {
    const char* name;
    Converter to;
    Converter back;
    std::vector<std::string> fixtures;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }

class JsonRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(JsonRoundTrip, GivesBackTheSameValue)
{
    for (const auto& fixture : GetParam().fixtures) {
        std::string json = read_file(data_folder / "roundtrip" / fixture);
        // An unreadable fixture is caught here, before its empty text reaches a converter.
        ASSERT_FALSE(json.empty()) << fixture;
        auto written = GetParam().to(json);
        ASSERT_TRUE(written) << fixture << ": " << written.error().message;
        auto back = GetParam().back(*written);
        ASSERT_TRUE(back) << fixture << ": " << back.error().message << "\n" << *written;
        // nlohmann compares numbers across kinds, so 1 equals 1.0, but the number 1 and the string
        // "1" differ.
        EXPECT_EQ(nlohmann::json::parse(*back), nlohmann::json::parse(json)) << fixture << "\n" << *written;
    }
}

// XML gets only the fixture shaped for it: numbers or booleans would come back as strings and
// compare unequal.
INSTANTIATE_TEST_SUITE_P(Notations, JsonRoundTrip, ::testing::Values(
    RoundTrip{"yaml", convert_json_to_yaml, convert_yaml_to_json, {"settings.json", "tricky_strings.json", "xml_shaped.json"}},
    RoundTrip{"toml", convert_json_to_toml, convert_toml_to_json, {"settings.json", "tricky_strings.json", "xml_shaped.json"}},
    RoundTrip{"xml", convert_json_to_xml, convert_xml_to_json, {"xml_shaped.json"}}));

TEST(JsonRoundTrip, YamlKeepsScalarKindsOfEveryJsonValue)
{
    // Written without quotes, many of these strings would be read as something else: "~" and
    // "NULL" as null, "0x1F" as a number, "---" as a document marker.
    std::string json = R"([null,true,false,0,-1,1.5,1e+300,"","0","0x1F","1_000",".5","~","NULL","No","=","<<",)"
                       R"("---","...","-","?","a:","#x","@x","%x","*x","&x","!x","|x",">x","{","}","[","]",",","x\u2028y"])";
    auto yaml = convert_json_to_yaml(json);
    ASSERT_TRUE(yaml);
    auto back = convert_yaml_to_json(*yaml);
    ASSERT_TRUE(back) << back.error().message << "\n" << *yaml;
    EXPECT_EQ(nlohmann::json::parse(*back), nlohmann::json::parse(json)) << *yaml;
}

struct Golden {
    const char* input;
    const char* expected;
    // These converters return a plain string, so there is no failure to check before comparing.
    std::string (*convert)(std::string_view);
};

TEST(GoldenFiles, HtmlPageRendersAsStored)
{
    for (const Golden& golden : {Golden{"page.html", "page.md", convert_html_to_markdown},
             Golden{"page.html", "page.txt", convert_html_to_text}, Golden{"notes.md", "notes.html", convert_markdown_to_html}}) {
        std::string input = read_file(data_folder / "input" / golden.input);
        EXPECT_EQ(golden.convert(input), read_file(data_folder / "expected" / golden.expected)) << golden.expected;
    }
}

TEST(JsonRoundTrip, ExponentsTakeTheirShortestSpellingInEveryNotation)
{
    const std::string json = R"({"small":1.5e-7,"big":1e21,"negative":-2.5e-300})";
    struct Case {
        Converter to;
        Converter back;
    };
    // XML reads its values back as texts, CSV is written only.
    for (auto [to, back] : {Case{convert_json_to_yaml, convert_yaml_to_json}, Case{convert_json_to_toml, convert_toml_to_json},
             Case{convert_json_to_xml, nullptr}, Case{convert_json_to_csv, nullptr}}) {
        // CSV takes an array of records, so the object goes in brackets; the others get a single
        // root key, which the reading check below looks up.
        auto written = to == convert_json_to_csv ? to("[" + json + "]") : to("{\"root\":" + json + "}");
        ASSERT_TRUE(written) << written.error().message;
        for (const char* spelling : {"1.5e-7", "1e21", "-2.5e-300"})
            EXPECT_NE(written->find(spelling), std::string::npos) << *written;
        // Rejects spellings such as 1e+21, and the next check those with a padded exponent such as
        // 1.5e-07.
        EXPECT_EQ(written->find("e+"), std::string::npos) << *written;
        EXPECT_EQ(written->find("e-0"), std::string::npos) << *written;
        if (back) {
            auto read = back(*written);
            ASSERT_TRUE(read) << read.error().message << "\n" << *written;
            // 1e21 is beyond 64-bit integers, so it must come back as a floating-point number.
            EXPECT_EQ(nlohmann::json::parse(*read)["root"]["big"], 1e21) << *read;
        }
    }
    // The reader side shortens too: 1.0e+21 in YAML becomes 1e21 in JSON.
    auto pretty = convert_yaml_to_json("a: 1.5e-7\nb: 1.0e+21\n");
    ASSERT_TRUE(pretty);
    EXPECT_EQ(*pretty, "{\n  \"a\": 1.5e-7,\n  \"b\": 1e21\n}");
}

}
}
