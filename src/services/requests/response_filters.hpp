#pragma once
// The five response filters. Each turns the working text into a new text or
// fails with the message the user sees.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/web_request_options.hpp"
#include "support/result.hpp"

namespace corvanta::requests {

Result<std::string> apply_dot_path_filter(std::string_view text, std::string_view path);
Result<std::string> apply_json_path_filter(std::string_view text, std::string_view expression);
Result<std::string> apply_regex_filter(std::string_view text, std::string_view pattern);
Result<std::string> apply_regex_replace_filter(std::string_view text, std::optional<std::string_view> replacement,
                                               std::string_view pattern);
std::string remove_quotes_filter(std::string_view text);

// The filter its type names, whether or not it is enabled.
Result<std::string> apply_filter(std::string_view text, const models::Filters& filter);

// Enabled steps run in order, each on the previous result; the first failure stops.
struct FilterChainOutcome {
    bool any_ran = false;
    std::optional<std::string> failure;  // the failing filter's message
    std::string text;                    // the last result when none failed
};

FilterChainOutcome apply_filter_chain(std::string_view body, const std::vector<models::Filters>& filters);

}
