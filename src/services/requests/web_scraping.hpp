#pragma once
// The body of run_web_scraping: fetch a page, walk the rules, shape the values.
// The rule walk and the shaping are also what saved scraper items run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/scraping_options.hpp"
#include "support/result.hpp"

namespace corvanta::requests {

struct WebScrapingResponse {
    std::string body;
    std::optional<std::string> scrapped_body;
    std::uint16_t status = 0;
    std::optional<std::int32_t> found_count;
    std::optional<bool> has_rules_error;
};

// Enabled rules in order; each works on the values so far, or on the page
// body when there are none yet. The first failing rule fails the walk with its
// message ("Error occurred: Invalid CSS selector provided" for a selector).
Result<std::vector<std::string>> apply_scraping_rules(std::string_view body,
                                                      const std::vector<models::ScrapingRules>& rules);

struct ShapedResult {
    std::string text;
    std::int32_t count = 0;
};

// "Nothing found" for no values; otherwise the first, the last, or up to
// returnCount values as separated text or a JSON array of strings.
Result<ShapedResult> shape_scraping_result(const std::vector<std::string>& values, const models::ScrapingOptions& options);

Result<WebScrapingResponse> run_web_scraping(const models::HttpScraping& request);

// Keys "body", "scrappedBody", "status", "foundCount", "hasRulesError" in this order.
nlohmann::ordered_json to_json(const WebScrapingResponse& response);

}
