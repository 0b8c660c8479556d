#pragma once
// The options of a web scraping item: the page to fetch, the extraction
// rules and how the values found are handed back. Only read.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/field_table.hpp"
#include "models/web_request_options.hpp"

namespace corvanta::models {

enum class RuleType { CssSelector, RegexFind, RegexMatch, RegexMatchFoundGroup, RegexReplace };
enum class ReturnType { Text, Array };
enum class RuleReturnSeparatorType { Comma, Semicolon, Space, Newline, Tab, Pipe };
enum class RuleReturnPositionType { First, Last };

template<>
struct ChoiceSchema<RuleType> {
    static constexpr std::array<std::string_view, 5> names { "cssselector", "regexfind", "regexmatch",
        "regexmatchfoundgroup", "regexreplace" };
};

template<>
struct ChoiceSchema<ReturnType> {
    static constexpr std::array<std::string_view, 2> names { "Text", "Array" };
};

template<>
struct ChoiceSchema<RuleReturnSeparatorType> {
    static constexpr std::array<std::string_view, 6> names { "comma", "semicolon", "space", "newline", "tab", "pipe" };
};

template<>
struct ChoiceSchema<RuleReturnPositionType> {
    static constexpr std::array<std::string_view, 2> names { "first", "last" };
};

struct ScrapingOptions {
    ReturnType return_type = ReturnType::Text;
    std::optional<RuleReturnSeparatorType> return_separator; // none: newline
    std::optional<RuleReturnPositionType> return_position;   // set: returnCount is not used
    std::optional<std::int32_t> return_count;                // none: no limit
};

// One extraction step; the filter and attribute fields serve cssselector.
struct ScrapingRules {
    RuleType rule_type = RuleType::CssSelector;
    std::string value; // the selector, or the regular expression
    std::optional<std::string> replace;
    std::optional<std::string> filter_text;
    std::optional<std::string> return_attribute;
    std::optional<std::string> return_attribute_text;
    bool is_enable = false;
};

struct HttpScraping {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::optional<std::vector<Header>> headers;
    ScrapingOptions scraping_options;
    std::optional<std::vector<ScrapingRules>> scraping_rules;
};

CORVANTA_RECORD_SCHEMA(ScrapingOptions);
CORVANTA_RECORD_SCHEMA(ScrapingRules);
CORVANTA_RECORD_SCHEMA(HttpScraping);

}
