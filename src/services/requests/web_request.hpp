#pragma once
// The body of run_web_request: send one HttpRequest, filter its answer.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "models/web_request_options.hpp"
#include "support/result.hpp"

namespace corvanta::requests {

struct WebRequestResponse {
    std::string body;                          // the whole decoded body, unfiltered
    std::optional<std::string> filtered_body;  // last filter's text, or the failing filter's message
    std::uint16_t status = 0;                  // 500 when a filter failed
    std::optional<bool> has_filters_error;     // true or absent, never false
    std::string content_type;                  // "" when a filter failed
};

// Fails with the URL parser's description, "Request failed: {}", or the
// client's description of a body read failure. An error status is an answer.
Result<WebRequestResponse> run_web_request(const models::HttpRequest& request);

// Keys "body", "filteredBody", "status", "hasFiltersError", "contentType" in this order.
nlohmann::ordered_json to_json(const WebRequestResponse& response);

}
