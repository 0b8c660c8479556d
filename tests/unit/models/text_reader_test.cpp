// Records read from stored JSON text: written order, duplicate fields,
// positions, syntax errors and the nesting limit.
#include <gtest/gtest.h>

#include "models/form_options.hpp"
#include "models/other_records.hpp"
#include "models/setting.hpp"
#include "models/web_request_options.hpp"
#include "read_helpers.hpp"

namespace corvanta::models {
namespace {

using testing::read_text;
using testing::text_error;

// An empty error means that the text must be read successfully. Both members are C strings, so a
// case cannot contain a NUL byte: the text would end there.
struct Case {
    const char* text;
    const char* error;
};

class SettingText : public ::testing::TestWithParam<Case> { };

TEST_P(SettingText, ReadsOrRejectsWithPosition)
{
    EXPECT_EQ(text_error<Setting>(GetParam().text), GetParam().error) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingText, ::testing::Values(
    Case { R"({"name":"a","valueInt":-5} )", "" },
    Case { "[\"a\",null,true,null]\n\n", "" },
    Case { "", "EOF while parsing a value at line 1 column 0" },
    Case { "  \n ", "EOF while parsing a value at line 2 column 1" },
    Case { R"({})", "missing field `name` at line 1 column 2" },
    Case { R"({"name":"a","name":"b"})", "duplicate field `name` at line 1 column 18" },
    Case { R"({"name":null,"name":"b"})", "invalid type: null, expected a string at line 1 column 12" },
    Case { R"({"valueInt":1,"valueInt":2,"name":"n"})", "duplicate field `valueInt` at line 1 column 24" },
    Case { R"({"name":"a"} x)", "trailing characters at line 1 column 14" },
    Case { R"({"name":"a",})", "trailing comma at line 1 column 13" },
    Case { R"({"name":"a" "x":1})", "expected `,` or `}` at line 1 column 13" },
    Case { R"({"name" "a"})", "expected `:` at line 1 column 9" },
    Case { R"({"name":"a", 5:1})", "key must be a string at line 1 column 14" },
    Case { R"({"name":"a","valueInt":5.0})", "invalid type: floating point `5.0`, expected i32 at line 1 column 26" },
    Case { R"({"name":"a","valueInt":2147483648})", "invalid value: integer `2147483648`, expected i32 at line 1 column 33" },
    Case { R"({"name":"a","valueInt":-0})", "invalid type: floating point `-0.0`, expected i32 at line 1 column 25" },
    Case { R"({"name":"a","valueInt":01})", "invalid number at line 1 column 25" },
    Case { R"({"name":"a","valueInt":1e400})", "number out of range at line 1 column 28" },
    Case { R"({"name":"a","valueBool":tru})", "expected ident at line 1 column 28" },
    Case { R"({"name":"a","valueBool":"true"})", "invalid type: string \"true\", expected a boolean at line 1 column 30" },
    Case { R"({"name":"a","valueText":[1]})", "invalid type: sequence, expected a string at line 1 column 24" },
    Case { R"({"name":"a\q"})", "invalid escape at line 1 column 12" },
    Case { "{\"name\":\"a\x01\"}", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 11" },
    Case { R"({"name":"\udc00"})", "lone leading surrogate in hex escape at line 1 column 15" },
    Case { R"({"name":"\ud800x"})", "unexpected end of hex escape at line 1 column 16" },
    Case { R"({"name":"\u12)", "EOF while parsing a string at line 1 column 13" },
    Case { "{\"name\":\"a\xff\"}", "invalid unicode code point at line 1 column 12" },
    Case { R"({"name":"a")", "EOF while parsing an object at line 1 column 11" },
    Case { R"({"name":)", "EOF while parsing a value at line 1 column 8" },
    Case { R"(["a",null,true])", "invalid length 3, expected struct Setting with 4 elements at line 1 column 15" },
    Case { R"(["a",null,true,null,5])", "trailing characters at line 1 column 21" },
    Case { R"(["a",null,true,null,])", "trailing comma at line 1 column 21" },
    Case { R"(["a",null,true,])", "trailing comma at line 1 column 16" },
    Case { "5", "invalid type: integer `5`, expected struct Setting at line 1 column 1" },
    Case { "\n  \"x\"", "invalid type: string \"x\", expected struct Setting at line 2 column 5" },
    Case { "?", "expected value at line 1 column 1" },
    Case { R"({"name":"a","other":[1,{"k":[true,null,-1.5e3,"\u00e9"]}]})", "" },
    Case { R"({"name":"a","other":[1,]})", "expected value at line 1 column 24" },
    Case { R"({"name":"a","other":{"k" 1}})", "expected `:` at line 1 column 26" }));

// Nested records follow the same rules as the outer one, with positions counted in the whole text.
// The repeated "fields" key ends at column 36.
TEST(TextReader, FormOptionsMessagesFromStoredTexts)
{
    EXPECT_EQ(text_error<FormTemplateOptions>(R"({"formOptions":{"fields":[],"fields":[{}]},"templateOptions":[]})"),
        "duplicate field `fields` at line 1 column 36");
    // FormOptions has three elements, so the fourth one, starting at column 16, is rejected before
    // the outer array continues.
    EXPECT_EQ(text_error<FormTemplateOptions>(R"([[[],null,null,true],[]])"), "trailing characters at line 1 column 16");
    EXPECT_EQ(text_error<FormTemplateOptions>(R"({"templateOptions":[]})"), "missing field `formOptions` at line 1 column 22");
    // The inner array closes at column 5 after one element. Array form has no defaults for
    // elements left off the end.
    EXPECT_EQ(text_error<FormTemplateOptions>(R"([[[]],[]])"),
        "invalid length 1, expected struct FormOptions with 3 elements at line 1 column 5");
}

// A choice is written either as its name or as an object with that name as its single key and null
// as the value. Names are case-sensitive, so "get" is unknown.
TEST(TextReader, ChoicesFromText)
{
    EXPECT_EQ(read_text<HttpRequest>(R"({"url":"u","method":{"POST":null}})").method, HttpMethod::Post);
    EXPECT_EQ(text_error<HttpRequest>(R"({"url":"u","method":"get"})"),
        "unknown variant `get`, expected one of `GET`, `POST`, `PUT`, `DELETE`, `HEAD` at line 1 column 25");
    EXPECT_EQ(text_error<HttpRequest>(R"({"url":"u","method":{"POST":1}})"),
        "invalid type: integer `1`, expected unit at line 1 column 29");
    // The object form needs exactly one member. None fails at the closing brace, column 22; a
    // second one fails at column 31, the end of the first null, where a closing brace was due.
    EXPECT_EQ(text_error<HttpRequest>(R"({"url":"u","method":{}})"), "expected value at line 1 column 22");
    EXPECT_EQ(text_error<HttpRequest>(R"({"url":"u","method":{"GET":null,"PUT":null}})"),
        "expected value at line 1 column 31");
    EXPECT_EQ(text_error<HttpRequest>(R"({"url":"u","method":{5:null}})"),
        "invalid type: integer `5`, expected variant identifier at line 1 column 22");
    EXPECT_EQ(text_error<HttpRequest>(R"({"url":"u","method":5})"), "expected value at line 1 column 21");
    EXPECT_EQ(text_error<ItemField>(R"({"pressKeysAfterPaste":"Space"})"),
        "unknown variant `Space`, expected one of `Enter`, `Tab`, `TabTab`, `TabTabTab`, `EnterEnter`, `TabEnter`, "
        "`TabTabEnter` at line 1 column 30");
}

// Unknown values are skipped without using the call stack for each level, so 100000 open brackets
// neither exhaust it nor meet the nesting limit. In the unclosed text 16 characters come before
// the brackets, which puts the end at column 100016.
TEST(TextReader, SkipsUnknownValuesOfAnyDepthWithoutRecursion)
{
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    EXPECT_EQ(text_error<Setting>(R"({"name":"a","x":)" + deep + "}"), "");
    EXPECT_EQ(text_error<Setting>(R"({"name":"a","x":)" + std::string(100000, '[')), "EOF while parsing a list at line 1 column 100016");
}

// The limit applies to values that are kept, in contrast to the skipped ones above.
TEST(TextReader, ReadValuesNestAtMost127Levels)
{
    auto nested = [](int depth) {
        // The object is itself one level, so depth - 1 arrays go inside it. For 128 that is 127
        // brackets from column 13 on, and the last one, at column 139, is the level too many.
        return R"({"settings":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    EXPECT_EQ(text_error<JsonObjectMembers>(nested(127)), "");
    EXPECT_EQ(text_error<JsonObjectMembers>(nested(128)), "recursion limit exceeded at line 1 column 139");
    // The type allows two levels of arrays. The third bracket, at column 3, stands where an
    // integer belongs and is reported one column earlier.
    EXPECT_EQ(text_error<std::vector<std::vector<int>>>("[[[1]]]"), "invalid type: sequence, expected i32 at line 1 column 2");
}

// Unlike a record, where a repeated known key is an error, a settings object lets the later value
// replace the earlier one. Iteration goes by name and not by appearance, so "a" comes first
// although "b" was written first.
TEST(TextReader, SettingsObjectKeepsTheLastOfARepeatedName)
{
    auto members = read_text<JsonObjectMembers>(R"({"b":1,"a":2,"b":3})");
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members.begin()->first, "a");
    EXPECT_EQ(members["b"], 3);
}

}
}
