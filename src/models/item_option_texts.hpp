#pragma once
// The option texts of web-request and web-scraping items are read after the
// item's value has been put in as "url" (and, for scraping, "headers" taken out).
#include <string>
#include <string_view>

namespace corvanta::models {

enum class RequestItemKind { WebRequest, WebScraping };

// `options` parsed as a JSON object (anything else counts as an empty object),
// "url" set to `url`, "headers" removed for scraping, written back compactly;
// the result is read with from_json_text<HttpRequest> or <HttpScraping>.
std::string rewrite_request_options(std::string_view options, std::string_view url, RequestItemKind kind);

}
