// Inputs meant to exhaust the stack, the clock or memory: each conversion
// must answer or refuse cleanly.
#include "services/convert/converters.hpp"
#include "services/convert/format_convert.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace corvanta::convert {
namespace {

// A lower bound for the inputs built below: they end with the first piece that reaches it.
constexpr size_t ten_megabytes = 10 * 1024 * 1024;

std::string repeat(std::string_view piece, size_t count)
{
    // The final size is known, so one reservation serves all the copies.
    std::string text;
    text.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// `head`, then `piece` until the text reaches ten megabytes, then `tail`.
std::string ten_megabytes_of(std::string_view head, std::string_view piece, std::string_view tail,
    std::string_view separator = "")
{
    std::string text(head);
    // The spare 1024 bytes take the piece that crosses the limit, so the loop does not reallocate.
    text.reserve(ten_megabytes + 1024);
    // The size is tested before a piece is added, so no piece is cut in half and the text stays
    // well formed.
    for (bool first = true; text.size() < ten_megabytes; first = false)
        (text += first ? "" : separator) += piece;
    return text + std::string(tail);
}

bool is_valid_utf8(const std::string& text)
{
    // The JSON library checks the encoding when it writes, not when a value is made: dump throws
    // on invalid bytes under its default error handling. Making the value without dumping it would
    // prove nothing.
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

TEST(DeepNesting, JsonReadersRefuse)
{
    // The brackets balance, so depth is the only reason to refuse, and the message is checked for
    // it.
    std::string deep = repeat("[", 100000) + repeat("]", 100000);
    for (auto convert : {convert_json_to_csv, convert_json_to_table, convert_json_to_yaml, convert_json_to_xml,
             convert_json_to_toml}) {
        auto result = convert(deep);
        ASSERT_FALSE(result);
        EXPECT_NE(result.error().message.find("nesting deeper than"), std::string::npos) << result.error().message;
    }
}

TEST(DeepNesting, DocumentReadersRefuse)
{
    // Flow lists and block lists reach the same depth by different syntax, so both are tried.
    EXPECT_FALSE(convert_yaml_to_json(repeat("[", 100000) + repeat("]", 100000)));
    EXPECT_FALSE(convert_yaml_to_json(repeat("- ", 100000) + "x"));
    EXPECT_FALSE(convert_xml_to_json(repeat("<a>", 100000) + repeat("</a>", 100000)));
    EXPECT_FALSE(convert_toml_to_json("a = " + repeat("[", 100000) + repeat("]", 100000)));
    // Here the depth comes from a header of 100001 dotted key parts, without any nested brackets.
    auto dotted = convert_toml_to_json("[" + repeat("a.", 100000) + "a]\nx = 1\n");
    EXPECT_FALSE(dotted);
}

TEST(DeepNesting, JustBelowTheLimitsConverts)
{
    // The object around 510 arrays makes 511 levels. The CSV and table converters are left out
    // because they need an array at the top.
    std::string deep_json = "{\"a\":" + repeat("[", 510) + "1" + repeat("]", 510) + "}";
    for (auto convert : {convert_json_to_yaml, convert_json_to_xml, convert_json_to_toml})
        EXPECT_TRUE(convert(deep_json));
    EXPECT_TRUE(convert_yaml_to_json(repeat("[", 400) + repeat("]", 400)));
    EXPECT_TRUE(convert_xml_to_json(repeat("<a>", 500) + repeat("</a>", 500)));
    EXPECT_TRUE(convert_toml_to_json("a = " + repeat("[", 200) + repeat("]", 200)));
    // YAML's limit thus lies between 400 levels, which convert, and 1900, which do not.
    EXPECT_FALSE(convert_yaml_to_json(repeat("[", 1900) + repeat("]", 1900)));
    EXPECT_NE(convert_html_to_markdown(repeat("<div><blockquote>", 300) + "x").find("x"), std::string::npos);
}

TEST(DeepNesting, MarkupStillRenders)
{
    // Unlike the data formats, markup is not refused for its depth: the tags are left open and the
    // innermost text must still come out.
    std::string text = convert_html_to_text(repeat("<div>", 200000) + "deep");
    EXPECT_NE(text.find("deep"), std::string::npos);
    text = convert_html_to_markdown(repeat("<table><tr><td>", 50000) + "cell");
    EXPECT_NE(text.find("cell"), std::string::npos);
    text = convert_markdown_to_text(repeat(">", 200000) + " quoted");
    EXPECT_NE(text.find("quoted"), std::string::npos);
    // Most of these pieces open a link, emphasis, tag or list item that is not closed, which
    // tempts a parser to rescan the rest of the text for each one. No time limit is asserted, only
    // that an answer comes.
    for (std::string_view piece : {"[", "*", "_", "![", "<", "- ", "1. "})
        EXPECT_FALSE(convert_markdown_to_html(repeat(piece, 200000) + "x").empty()) << piece;
    EXPECT_FALSE(convert_html_to_react(repeat("<p style='a:b' class=", 200000)).empty());
}

TEST(LargeInput, EveryConversionAnswersTenMegabytes)
{
    std::string item = R"({"id":1234,"name":"Ann","tags":["a","b"],"ok":true})";
    // The CSV and table converters get the bare array, the other JSON ones the object, since TOML
    // needs a table at the top.
    std::string array = ten_megabytes_of("[", item, "]", ",");
    std::string object = ten_megabytes_of("{\"items\":[", item, "]}", ",");
    std::string csv = ten_megabytes_of("id,name,note\n", "1234,Ann,\"quoted, text\"\n", "");
    std::string html = ten_megabytes_of("<html><body>", "<p>Some <b>text</b> <a href=\"x\" class=\"c\">link</a></p>\n",
        "</body></html>");
    std::string markdown = ten_megabytes_of("", "# Head\n\nSome *text* with [a link](http://x.org).\n\n- a\n- b\n\n", "");
    // The text is held by reference, so the rows share the big strings without copying them; those
    // strings must outlive the rows.
    struct Case {
        const char* type;
        const std::string& text;
    };
    for (const Case& c : std::initializer_list<Case>{{"csv_to_json", csv}, {"csv_to_table", csv},
             {"json_to_csv", array}, {"json_to_table", array}, {"json_to_yaml", object}, {"json_to_xml", object},
             {"json_to_toml", object}, {"markdown_to_html", markdown}, {"markdown_to_text", markdown},
             {"html_to_markdown", html}, {"html_to_text", html}, {"html_to_react", html},
             {"html_to_react_components", html}}) {
        auto result = format_convert(c.text, c.type);
        // Cut short because an error may quote its input, as the TOML one does with the offending
        // line.
        ASSERT_TRUE(result) << c.type << ": " << result.error().message.substr(0, 300);
        // Guards against a truncated answer, yet leaves room for output that is shorter than its
        // markup.
        EXPECT_GT(result->size(), ten_megabytes / 4) << c.type;
    }
    std::string yaml = ten_megabytes_of("", "- id: 1234\n  name: Ann\n  tags: [a, b]\n", "");
    std::string toml = ten_megabytes_of("", "[[items]]\nid = 1234\nname = \"Ann\"\ntags = [\"a\", \"b\"]\n", "");
    std::string xml = ten_megabytes_of("<r>", "<item id=\"1\"><name>Ann</name></item>\n", "</r>");
    // The output size is not checked here: XML keeps only the last of several children with the
    // same name, so its answer is one item however long the input is.
    for (const Case& c : std::initializer_list<Case>{{"yaml_to_json", yaml}, {"toml_to_json", toml}, {"xml_to_json", xml}}) {
        auto result = format_convert(c.text, c.type);
        ASSERT_TRUE(result) << c.type << ": " << result.error().message.substr(0, 300);
    }
}

TEST(InvalidUtf8, EveryConversionAnswersValidUtf8)
{
    // 0xff and 0xfe occur nowhere in UTF-8, and 0xc3 starts a two-byte sequence that is not
    // completed.
    const std::string bad = "\xff\xfe\xc3";
    struct Case {
        const char* type;
        std::string text;
    };
    // The last row puts the bad bytes in the type name, which the error message quotes.
    for (const Case& c : std::initializer_list<Case>{{"csv_to_json", "a,b\n1," + bad}, {"csv_to_table", "a,b\n1," + bad},
             {"json_to_csv", "[{\"a\":\"" + bad + "\"}]"}, {"json_to_table", "[\"" + bad + "\"]"},
             {"json_to_yaml", bad}, {"json_to_xml", "{\"" + bad + "\":1}"}, {"json_to_toml", "{\"a\":" + bad + "}"},
             {"yaml_to_json", "a: " + bad}, {"toml_to_json", "a = \"" + bad + "\""}, {"xml_to_json", "<a>" + bad + "</a>"},
             {"markdown_to_html", "# " + bad}, {"markdown_to_text", "# " + bad}, {"html_to_markdown", "<b>" + bad + "</b>"},
             {"html_to_text", "<b>" + bad + "</b>"}, {"html_to_react", "<b class=\"" + bad + "\">"},
             {"html_to_react_components", "<b>" + bad + "</b>"}, {bad.c_str(), "text"}}) {
        auto result = format_convert(c.text, c.type);
        // Success and refusal are both accepted; whichever text comes back must be valid.
        const std::string& answer = result ? *result : result.error().message;
        EXPECT_TRUE(is_valid_utf8(answer)) << c.type << ": " << answer;
    }
}

TEST(ExpansionBombs, XmlEntitiesStayUnexpanded)
{
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    // Every level names the one below ten times, so lol9 stands for 10^9 copies of a three-letter
    // word, about 3 GB if expanded. Level 1 refers to plain lol, which has no number.
    for (int level = 1; level <= 9; ++level) {
        bomb += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            bomb += "&lol" + (level == 1 ? std::string() : std::to_string(level - 1)) + ";";
        bomb += "\">\n";
    }
    bomb += "]>\n<lolz>&lol9;</lolz>";
    auto result = convert_xml_to_json(bomb);
    ASSERT_TRUE(result) << result.error().message;
    // The document converts, and only expansion could push the answer past this size.
    EXPECT_LT(result->size(), 1000u) << *result;
}

TEST(ExpansionBombs, YamlAliasesAreBounded)
{
    std::string bomb = "a: &a [x, x, x, x, x, x, x, x, x]\n";
    // Writes lines such as b: &b [*a, *a, ...] with nine aliases each. The list a holds 9 values
    // and b 81, so j would hold 9^10, about 3.5 billion. Aliases are expanded, unlike the XML
    // entities, so a bound on the number of values has to stop them.
    for (char level = 'b'; level <= 'j'; ++level) {
        std::string previous(1, char(level - 1));
        bomb += std::string(1, level) + ": &" + level + " [";
        for (int i = 0; i < 9; ++i)
            bomb += (i ? ", *" : "*") + previous;
        bomb += "]\n";
    }
    auto result = convert_yaml_to_json(bomb);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message.find("too many values"), std::string::npos) << result.error().message;
}

}
}
