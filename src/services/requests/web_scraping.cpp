/*
 * Fetches a page, walks the scraping rules over its text and shapes the final values into one text
 * with a count. Each enabled rule turns the current list of values into a new one, which becomes
 * the input of the next rule. A CSS rule sees all the inputs joined as one HTML text, while a
 * regular expression rule runs on each input alone. A failed fetch, rule or conversion ends the
 * run as a failed Result.
 */
#include "services/requests/web_scraping.hpp"

#include <span>

#include "services/requests/page_fetch.hpp"
#include "services/requests/scraping_rules.hpp"
#include "services/requests/rule_text.hpp"

namespace corvanta::requests {

namespace {

using models::RuleType;
using Values = std::vector<std::string>;

// Joins the inputs with nothing between them and selects once over the whole: "<li>a</li>" and
// "<li>b</li>" become "<li>a</li><li>b</li>". Values of an earlier rule are parsed as a fragment,
// the page body as a document.
Result<Values> apply_css_rule(std::span<const std::string_view> inputs, bool inputs_are_page,
                              const models::ScrapingRules& rule)
{
    std::string html;
    for (auto input : inputs)
        html += input;
    auto values = select_by_css(html, rule.value, !inputs_are_page, rule.filter_text, rule.return_attribute,
                                rule.return_attribute_text);
    if (!values)
        return fail("Error occurred: " + values.error().message);
    return values;
}

// The default branch is the replace rule. A CSS rule doesn't get here, since apply_rule takes it
// out first.
Result<Values> apply_regex_rule(std::string_view text, const models::ScrapingRules& rule)
{
    switch (rule.rule_type) {
    case RuleType::RegexFind: return apply_regex_find_rule(text, rule.value);
    case RuleType::RegexMatch: return apply_regex_match_rule(text, rule.value);
    case RuleType::RegexMatchFoundGroup: return apply_regex_match_group_rule(text, rule.value);
    default: return apply_regex_replace_rule(text, rule.replace, rule.value);
    }
}

Result<Values> apply_rule(std::span<const std::string_view> inputs, bool inputs_are_page,
                          const models::ScrapingRules& rule)
{
    if (rule.rule_type == RuleType::CssSelector)
        return apply_css_rule(inputs, inputs_are_page, rule);
    Values values;
    // Results are appended in input order. One failing input fails the whole rule and drops what
    // the earlier inputs gave.
    for (auto input : inputs) {
        Values found = TRY(apply_regex_rule(input, rule));
        values.insert(values.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    return values;
}

std::string_view separator_of(const std::optional<models::RuleReturnSeparatorType>& separator)
{
    using models::RuleReturnSeparatorType;
    switch (separator.value_or(RuleReturnSeparatorType::Newline)) {
    case RuleReturnSeparatorType::Comma: return ",";
    case RuleReturnSeparatorType::Semicolon: return ";";
    case RuleReturnSeparatorType::Space: return " ";
    case RuleReturnSeparatorType::Tab: return "\t";
    case RuleReturnSeparatorType::Pipe: return "|";
    case RuleReturnSeparatorType::Newline: break;
    }
    return "\n";
}

// Dumping throws on text that isn't valid UTF-8; the catch turns that into a failed Result.
Result<std::string> string_array(std::span<const std::string> values)
{
    try {
        return nlohmann::json(std::vector<std::string>(values.begin(), values.end())).dump();
    } catch (const nlohmann::json::exception& error) {
        return fail("Failed to convert result to string array: " + std::string(error.what()));
    }
}

}

// With no enabled rule the list stays empty, which shape_scraping_result reports as "Nothing
// found" rather than as the page itself.
Result<Values> apply_scraping_rules(std::string_view body, const std::vector<models::ScrapingRules>& rules)
{
    Values values;
    for (const auto& rule : rules) {
        if (!rule.is_enable)
            continue;
        // After a rule that found nothing, the next one starts again from the page.
        bool from_page = values.empty();
        // The inputs are views into the body or into values, so values may be replaced only after
        // apply_rule has returned its new list.
        std::vector<std::string_view> inputs = from_page ? std::vector<std::string_view>{body}
                                                         : std::vector<std::string_view>(values.begin(), values.end());
        values = TRY(apply_rule(inputs, from_page, rule));
    }
    return values;
}

// With values a, b and c, a return count of 2 and the comma separator, the text is "a,b" and the
// count 2. As an array the same choice gives ["a","b"].
Result<ShapedResult> shape_scraping_result(const Values& values, const models::ScrapingOptions& options)
{
    if (values.empty())
        return ShapedResult{"Nothing found", 0};
    const std::size_t count = values.size();
    // A negative count sets no limit.
    const std::size_t limit = options.return_count && *options.return_count >= 0 ? std::size_t(*options.return_count) : count;
    const bool as_text = options.return_type == models::ReturnType::Text;
    // A position wins over the return count: even with a count of 0, one value is returned.
    if (options.return_position) {
        const std::string& picked = *options.return_position == models::RuleReturnPositionType::First ? values.front() : values.back();
        return ShapedResult{as_text ? picked : TRY(string_array(std::span(&picked, 1))), 1};
    }
    // A return count of 0 takes nothing, giving an empty text or "[]" with count 0, not "Nothing
    // found".
    const std::size_t taken = std::min(count, limit);
    if (!as_text)
        return ShapedResult{TRY(string_array(std::span(values.data(), taken))), std::int32_t(taken)};
    std::string joined;
    std::string_view separator = separator_of(options.return_separator);
    for (std::size_t i = 0; i < taken; ++i) {
        if (i > 0)
            joined += separator;
        joined += values[i];
    }
    // Trimming works on the joined text, not on each value, and leaves the count alone. A value
    // picked by position above is returned untrimmed.
    return ShapedResult{std::string(trim_white_space(joined)), std::int32_t(taken)};
}

Result<WebScrapingResponse> run_web_scraping(const models::HttpScraping& request)
{
    PageRequest page_request;
    page_request.method = request.method;
    page_request.url = request.url;
    page_request.headers = enabled_headers(request.headers);
    FetchedPage page = TRY(fetch_page(page_request));
    // The rules run whatever the status: an error page is scraped like any other.
    Values values = TRY(apply_scraping_rules(page.text, request.scraping_rules.value_or(std::vector<models::ScrapingRules>{})));
    ShapedResult shaped = TRY(shape_scraping_result(values, request.scraping_options));
    WebScrapingResponse response;
    // The body can be moved now because the rules, which only viewed it, are done.
    response.body = std::move(page.text);
    response.scrapped_body = std::move(shaped.text);
    response.status = page.status;
    response.found_count = shaped.count;
    return response;
}

nlohmann::ordered_json to_json(const WebScrapingResponse& response)
{
    nlohmann::ordered_json out;
    out["body"] = response.body;
    out["scrappedBody"] = response.scrapped_body ? nlohmann::ordered_json(*response.scrapped_body) : nullptr;
    out["status"] = response.status;
    out["foundCount"] = response.found_count ? nlohmann::ordered_json(*response.found_count) : nullptr;
    out["hasRulesError"] = response.has_rules_error ? nlohmann::ordered_json(*response.has_rules_error) : nullptr;
    return out;
}

}
