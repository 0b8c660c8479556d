/*
 * Tests the single entry point that picks a converter by name. Blank text is refused first, then
 * an unknown name, and a converter's own failure comes back behind a prefix that names the
 * conversion. The expected messages are compared in full, so a change of wording or of the order
 * of names shows up here.
 */
#include "services/convert/format_convert.hpp"

#include <gtest/gtest.h>

namespace corvanta::convert {
namespace {

// Must match the error text exactly, order included. It has fifteen names;
// html_to_react_components also converts but is not listed.
const std::string listed = "csv_to_json, json_to_csv, yaml_to_json, json_to_yaml, markdown_to_html, html_to_markdown, "
                           "html_to_text, markdown_to_text, html_to_react, xml_to_json, json_to_xml, toml_to_json, "
                           "json_to_toml, csv_to_table, json_to_table";

TEST(FormatConvert, RejectsBlankTextBeforeLookingAtTheType)
{
    for (std::string_view type : {"csv_to_json", "no_such_type", ""}) {
        // U+3000 is the ideographic space, so blank means Unicode white space and not just ASCII.
        // Getting the same error for an unknown and an empty type proves that the text is checked
        // first.
        auto result = format_convert(" \n\t\u3000\r\n", type);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message, "Input text cannot be empty");
    }
}

TEST(FormatConvert, RejectsUnknownTypesByTheirExactName)
{
    // Names are case-sensitive, and the message quotes the name as it was given.
    auto result = format_convert("a,b\n1,2", "CSV_TO_JSON");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "Unsupported conversion type: 'CSV_TO_JSON'. Available types: " + listed);
}

TEST(FormatConvert, WrapsConverterMessagesInTheirPrefix)
{
    struct Case {
        const char* type;
        const char* text;
        const char* message;
    };
    // The prefix is added in front of the converter's message, not in place of it, so the TOML row
    // shows two: the conversion's and the converter's "Failed to serialize to TOML".
    for (const Case& c : std::initializer_list<Case>{
             {"json_to_csv", "{}", "JSON to CSV conversion failed: JSON must be an array of objects for CSV conversion"},
             {"json_to_table", "{}", "JSON to Table conversion failed: JSON must be an array of objects for table conversion"},
             {"csv_to_json", "words", "CSV to JSON conversion failed: Input does not appear to be valid CSV format (no delimiters found)"},
             {"json_to_toml", "[1]", "JSON to TOML conversion failed: Failed to serialize to TOML: the top-level value must be a table, not array"},
         }) {
        auto result = format_convert(c.text, c.type);
        ASSERT_FALSE(result) << c.type;
        EXPECT_EQ(result.error().message, c.message);
    }
}

TEST(FormatConvert, ConvertersReceiveTheUntrimmedText)
{
    // The leading blank line reaches the reader, which skips it; the data line
    // keeps its trailing spaces.
    auto result = format_convert("\na,b\n1,2  \n", "csv_to_json");
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(*result, "[\n  {\n    \"a\": \"1\",\n    \"b\": \"2  \"\n  }\n]");
    auto react = format_convert("  <p class=\"x\"></p>\n", "html_to_react");
    ASSERT_TRUE(react);
    EXPECT_EQ(*react, "  <p className=\"x\"></p>\n");
}

TEST(FormatConvert, EveryConversionNameAnswers)
{
    struct Case {
        const char* type;
        const char* text;
    };
    for (const Case& c : std::initializer_list<Case>{{"csv_to_json", "a,b\n1,2"}, {"json_to_csv", "[{\"a\":1}]"},
             {"yaml_to_json", "a: 1"}, {"json_to_yaml", "{\"a\":1}"}, {"markdown_to_html", "# a"},
             {"html_to_markdown", "<b>a</b>"}, {"html_to_text", "<b>a</b>"}, {"markdown_to_text", "*a*"},
             {"html_to_react", "<p class=\"a\"></p>"}, {"xml_to_json", "<a/>"}, {"json_to_xml", "{\"a\":1}"},
             {"toml_to_json", "a = 1"}, {"json_to_toml", "{\"a\":1}"}, {"csv_to_table", "a\n1"},
             {"json_to_table", "[{\"a\":1}]"}, {"html_to_react_components", "<p>Hi</p>"}}) {
        auto result = format_convert(c.text, c.type);
        ASSERT_TRUE(result) << c.type << ": " << result.error().message;
        // Holds even for the XML row, since an empty root element converts to "{}". The exact
        // outputs are not compared here.
        EXPECT_FALSE(result->empty()) << c.type;
    }
}

}
}
