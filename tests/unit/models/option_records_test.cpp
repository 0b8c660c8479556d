// Option and argument records: their own fields, choices and expected texts.
#include <gtest/gtest.h>

#include "models/form_options.hpp"
#include "models/item_option_texts.hpp"
#include "models/other_records.hpp"
#include "models/scraping_options.hpp"
#include "models/shell_options.hpp"
#include "models/web_request_options.hpp"
#include "read_helpers.hpp"

namespace corvanta::models {
namespace {

using testing::read_text;
using testing::read_value;
using testing::text_error;
using testing::value_error;

// Objects and arrays may be mixed: the two headers in one list use different forms. Auth reads
// without isEnable and a filter without replace, and both fields then stay empty.
TEST(HttpRequestRecord, ReadsItsFormsAndNestedRecords)
{
    auto request = read_value<HttpRequest>(
        R"({"url":"u","method":"GET","headers":[{"id":1,"name":"A","value":"b","isEnable":true},["C","d",false]],)"
        R"("auth":{"type":"bearer","bearerToken":"t"},"filters":[{"filterType":"regex","value":"o","isEnable":true}],)"
        R"("queryParams":{"a":"1","b":"2"}})");
    // This one must stop the test, since the next line reads the second header.
    ASSERT_EQ(request.headers->size(), 2u);
    EXPECT_EQ((*request.headers)[1].name, "C");
    EXPECT_EQ(request.auth->bearer_token, "t");
    EXPECT_FALSE(request.auth->is_enable);
    EXPECT_EQ((*request.filters)[0].filter_type, FilterType::Regex);
    EXPECT_FALSE((*request.filters)[0].replace);
    EXPECT_EQ(request.query_params->at("b"), "2");
    // The array form needs all seven elements, so the optional fields at the end are written out
    // as null.
    EXPECT_EQ(read_value<HttpRequest>(R"(["u","DELETE",null,null,null,null,null])").method, HttpMethod::Delete);
}

TEST(HttpRequestRecord, RejectsWithTheArgumentMessages)
{
    struct Case { const char* json; const char* error; };
    // A choice is a string, or a map with exactly one key whose value is null; {"POST":1} fails
    // because of the 1. Choices match by exact case, so "get" and "Regex" are unknown. In the
    // array form of a filter the third element is the replacement text and the fourth the switch,
    // so a boolean in third place is a type error, while three readable elements fail by their
    // length.
    for (const auto& [json, error] : std::initializer_list<Case> {
             { R"({})", "missing field `url`" },
             { R"({"url":"u"})", "missing field `method`" },
             { R"({"url":null,"method":"GET"})", "invalid type: null, expected a string" },
             { R"({"url":"u","method":"get"})", "unknown variant `get`, expected one of `GET`, `POST`, `PUT`, `DELETE`, `HEAD`" },
             { R"({"url":"u","method":{"POST":1}})", "invalid type: integer `1`, expected unit" },
             { R"({"url":"u","method":{}})", "invalid value: map, expected map with a single key" },
             { R"({"url":"u","method":{"GET":null,"PUT":null}})", "invalid value: map, expected map with a single key" },
             { R"({"url":"u","method":5})", "invalid type: integer `5`, expected string or map" },
             { R"(["u","GET"])", "invalid length 2, expected struct HttpRequest with 7 elements" },
             { R"(["u","GET",null,null,null,null,null,null])", "invalid length 8, expected fewer elements in array" },
             { R"({"url":"u","method":"GET","headers":[{"name":"a","value":"b"}]})", "missing field `isEnable`" },
             { R"({"url":"u","method":"GET","headers":["x"]})", "invalid type: string \"x\", expected struct Header" },
             { R"({"url":"u","method":"GET","headers":{}})", "invalid type: map, expected a sequence" },
             { R"({"url":"u","method":"GET","auth":"x"})", "invalid type: string \"x\", expected struct Auth" },
             { R"({"url":"u","method":"GET","queryParams":{"a":1}})", "invalid type: integer `1`, expected a string" },
             { R"({"url":"u","method":"GET","queryParams":[]})", "invalid type: sequence, expected a map" },
             { R"({"url":"u","method":"GET","filters":[["regex","v",true,true]]})",
                 "invalid type: boolean `true`, expected a string" },
             { R"({"url":"u","method":"GET","filters":[{"filterType":"Regex","value":"v","isEnable":true}]})",
                 "unknown variant `Regex`, expected one of `dotpathjson`, `jsonpath`, `regex`, `regexreplace`, `removequotes`" },
             { R"({"url":"u","method":"GET","filters":[["regex","v",null]]})",
                 "invalid length 3, expected struct Filters with 4 elements" },
         })
        EXPECT_EQ(value_error<HttpRequest>(json), error) << json;
}

TEST(HttpRequestRecord, StoredTextRepeatsAndTrails)
{
    // Text read directly reports a repeated field, and the column is that of the second key's
    // closing quote: {"url":"a","url" has 16 characters.
    EXPECT_EQ(text_error<HttpRequest>(R"({"url":"a","url":"b","method":"GET"})"), "duplicate field `url` at line 1 column 16");
    // Entries of a map are data and not fields, so a repeated key there is no error and the later
    // value stays.
    EXPECT_EQ(read_text<HttpRequest>(R"({"url":"a","method":"GET","queryParams":{"k":"1","k":"2"}})").query_params->at("k"), "2");
    // The record closes at column 26, and the x after it is the first character too many.
    EXPECT_EQ(text_error<HttpRequest>(R"({"url":"a","method":"GET"}x)"), "trailing characters at line 1 column 27");
}

TEST(ItemOptionTexts, RequestOptionsTakeTheItemValueAsUrl)
{
    // The item's value replaces the stored url, while the other request options, here method and
    // headers, are kept.
    auto text = rewrite_request_options(R"({"url":"old","method":"POST","headers":[]})", "https://x", RequestItemKind::WebRequest);
    auto request = read_text<HttpRequest>(text);
    EXPECT_EQ(request.url, "https://x");
    EXPECT_TRUE(request.headers);
    // Scraping requests lose their headers, and the url is added even though the stored text has
    // none.
    auto scraping = rewrite_request_options(R"({"headers":[["a","b",true]],"method":"GET"})", "u", RequestItemKind::WebScraping);
    EXPECT_EQ(scraping, R"({"method":"GET","url":"u"})");
    // Text that is not JSON counts as having no options, so the result is {"url":"u"}. Its closing
    // brace stands at column 11, which is where the missing method is noticed.
    EXPECT_EQ(text_error<HttpRequest>(rewrite_request_options("not json", "u", RequestItemKind::WebRequest)),
        "missing field `method` at line 1 column 11");
}

TEST(ScrapingRecords, ReadOptionsRulesAndChoices)
{
    // The options record sits in fourth place as an array inside the array, and the null after it
    // stands for no rules.
    auto scraping = read_value<HttpScraping>(R"(["u","GET",null,["Text",null,null,null],null])");
    EXPECT_EQ(scraping.scraping_options.return_type, ReturnType::Text);
    EXPECT_FALSE(scraping.scraping_rules);
    auto rule = read_value<ScrapingRules>(R"(["regexmatch","\\d+",null,null,null,null,true])");
    EXPECT_EQ(rule.rule_type, RuleType::RegexMatch);
    // The map form of a choice works for this record too. Its two fields spell their choices
    // differently: "Array" with a capital, "comma" in lower case.
    EXPECT_EQ(read_value<ScrapingOptions>(R"({"returnType":{"Array":null},"returnSeparator":"comma"})").return_separator,
        RuleReturnSeparatorType::Comma);
    struct Case { const char* json; const char* error; };
    // scrapingOptions is required, so leaving it out and giving null fail with different messages,
    // whereas scrapingRules may be null. A whole number written as 3.0 or "3" is not accepted as a
    // count. An array inside another is checked for its own length, so ["Text"] fails against
    // ScrapingOptions with 4 elements although the outer array has its 5. With two choices the
    // message says "or" where longer lists say "one of".
    for (const auto& [json, error] : std::initializer_list<Case> {
             { R"({"url":"a","method":"GET"})", "missing field `scrapingOptions`" },
             { R"({"url":"a","method":"GET","scrapingOptions":null})", "invalid type: null, expected struct ScrapingOptions" },
             { R"({"url":"a","method":"GET","scrapingOptions":{"returnType":"text"}})",
                 "unknown variant `text`, expected `Text` or `Array`" },
             { R"({"url":"a","method":"GET","scrapingOptions":{"returnType":"Text","returnCount":3.0}})",
                 "invalid type: floating point `3.0`, expected i32" },
             { R"({"url":"a","method":"GET","scrapingOptions":{"returnType":"Text","returnCount":"3"}})",
                 "invalid type: string \"3\", expected i32" },
             { R"(["u","GET",null,["Text"],null])", "invalid length 1, expected struct ScrapingOptions with 4 elements" },
             { R"(["u","GET",null,["Text",null,null,null]])", "invalid length 4, expected struct HttpScraping with 5 elements" },
             { R"({"url":"a","method":"GET","scrapingOptions":{"returnType":"Text"},"scrapingRules":{}})",
                 "invalid type: map, expected a sequence" },
             { R"({"url":"a","method":"GET","scrapingOptions":{"returnType":"Text"},"scrapingRules":[null]})",
                 "invalid type: null, expected struct ScrapingRules" },
             { R"({"url":"a","method":"GET","scrapingOptions":{"returnType":"Text"},"scrapingRules":[{"ruleType":"regexfind","value":"x","isEnable":null}]})",
                 "invalid type: null, expected a boolean" },
         })
        EXPECT_EQ(value_error<HttpScraping>(json), error) << json;
}

TEST(FormRecords, ReadFormsTemplatesAndPasteOptions)
{
    // The outer pair is the form options and the template options, both as arrays. The inner array
    // gives no fields, then the url "a", then true for the disabled switch.
    auto options = read_text<FormTemplateOptions>(R"([[[],"a",true],[]])");
    EXPECT_EQ(options.form_options.open_url, "a");
    EXPECT_EQ(options.form_options.is_open_url_disabled, true);
    auto form = read_value<FormOptions>(R"({"fields":[{"id":"x","pressKeysAfterPaste":{"TabEnter":null}}],"openUrl":null})");
    EXPECT_EQ(form.fields[0].press_keys_after_paste, ClipFormKeyPress::TabEnter);
    EXPECT_EQ(value_error<FormOptions>(R"({"fields":null})"), "invalid type: null, expected a sequence");
    // Both values have the wrong type; the one for fields is reported.
    EXPECT_EQ(value_error<FormOptions>(R"({"fields":5,"openUrl":5})"), "invalid type: integer `5`, expected a sequence");
    EXPECT_EQ(value_error<FormOptions>(R"([[],null,null,true])"), "invalid length 4, expected fewer elements in array");
    // The empty map is found two levels down, in a field inside the list, and its message arrives
    // unchanged without a path to the spot.
    EXPECT_EQ(value_error<FormOptions>(R"({"fields":[{"pressKeysAfterPaste":{}}]})"),
        "invalid value: map, expected map with a single key");
    EXPECT_EQ(value_error<std::vector<TemplateOption>>(R"([{"label":"Name","selectOptions":["a",1]}])"),
        "invalid type: integer `1`, expected a string");
    // Keys that the record does not know are skipped together with whatever they hold, here an
    // object with a list in it.
    auto paste = read_text<ItemField>(R"({"pressKeysAfterPaste":"Enter","noLinkCard":true,"noteOptions":{"a":[1]}})");
    EXPECT_EQ(paste.press_keys_after_paste, ClipFormKeyPress::Enter);
}

TEST(ShellRecords, CommandItemOptionsDropWhatDoesNotRead)
{
    // The raw string needs the delimiter j, since the pattern's own )" would otherwise end it. The
    // outputTemplate of the wrong type is dropped by itself, and the filter next to it is still
    // read.
    auto options = read_command_item_options(R"j({"outputTemplate":5,"outputRegexFilter":{"value":"(\\d+)","isEnable":true}})j");
    EXPECT_FALSE(options.output_template);
    EXPECT_EQ(options.output_regex_filter->value, "(\\d+)");
    // An array is not accepted for the options as a whole; it gives empty options and no error,
    // the same as having no text at all.
    EXPECT_FALSE(read_command_item_options("[1]").output_regex_filter);
    EXPECT_FALSE(read_command_item_options(std::nullopt).exec_home_dir);
    // The leniency belongs to read_command_item_options: the nested records, read on their own,
    // reject bad input like the others.
    EXPECT_EQ(value_error<OutputTemplate>(R"(["x"])"), "invalid length 1, expected struct OutputTemplate with 2 elements");
    EXPECT_EQ(value_error<ExecHomeDir>(R"({"isEnable":true})"), "missing field `value`");
}

TEST(OtherRecords, ReadKeysTemplatesAndServiceAnswers)
{
    EXPECT_EQ(read_value<RecordedKeys>(R"([true,false,false,false,"KeyK",75])").key_code, 75u);
    EXPECT_EQ(value_error<RecordedKeys>(R"({"ctrl":true,"shift":false,"alt":false,"code":"K","keyCode":75})"),
        "missing field `meta`");
    // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit field can hold. It and
    // -1 are whole numbers, so both are invalid values and not invalid types.
    EXPECT_EQ(value_error<RecordedKeys>(R"([true,false,false,false,"K",4294967296])"),
        "invalid value: integer `4294967296`, expected u32");
    EXPECT_EQ(value_error<RecordedKeys>(R"([true,false,false,false,"K",-1])"), "invalid value: integer `-1`, expected u32");
    // The second element lands in name_space, a member whose name cannot be the C++ keyword.
    EXPECT_EQ(read_value<std::vector<Translation>>(R"([["k","ns","en","t"]])")[0].name_space, "ns");
    // Service answers follow the record rules as well, so an array with the code in first place
    // reads. An empty error text means success.
    EXPECT_EQ(text_error<ErrorReportResponse>("[200]"), "");
    EXPECT_EQ(text_error<ErrorReportResponse>(R"({"code":"200"})"),
        "invalid type: string \"200\", expected i32 at line 1 column 13");
    EXPECT_EQ(text_error<ErrorReportResponse>("[]"), "invalid length 0, expected struct ErrorReportResponse with 1 element at line 1 column 2");
    // A missing field is noticed when the object closes, so column 26 is that of the brace. The
    // unknown "ok" is passed over.
    EXPECT_EQ(text_error<UpdateInfo>(R"({"filename":"f","ok":true})"), "missing field `asset` at line 1 column 26");
    // A text of no length passes the check and is not treated as broken JSON.
    EXPECT_TRUE(check_global_templates_text(""));
    // One list may mix both forms. The array is accepted with three elements, so isEnabled is not
    // needed.
    EXPECT_TRUE(check_global_templates_text(R"([{"id":"1","name":"n","value":"v","isEnabled":true},["2","m","w"]])"));
    // The column counts from the start of the whole text, list bracket included, and points at the
    // brace that closes the element.
    EXPECT_EQ(check_global_templates_text(R"([{"name":"n"}])").error().message, "missing field `id` at line 1 column 13");
}

}
}
