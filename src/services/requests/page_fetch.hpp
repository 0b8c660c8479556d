#pragma once
// The shared fetch of the web request and scraping bodies: the address made
// absolute (https:// by default), the request sent, the body decoded to text.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "models/web_request_options.hpp"
#include "services/http/http_client.hpp"
#include "support/result.hpp"

namespace corvanta::requests {

struct PageRequest {
    models::HttpMethod method = models::HttpMethod::Get;
    std::string url;  // as the user wrote it
    std::vector<http::Header> headers;
    std::optional<std::string> body;
    std::optional<std::map<std::string, std::string>> query_params;
};

struct FetchedPage {
    std::uint16_t status = 0;
    std::string content_type;  // "" when missing or not plain visible ASCII
    std::string text;          // decoded by the charset of the Content-Type
};

// Fails with the URL parser's description, "Request failed: {}" when sending
// fails, or the client's description alone when reading the body fails.
Result<FetchedPage> fetch_page(const PageRequest& request);

// Enabled headers with a name, in list order.
std::vector<http::Header> enabled_headers(const std::optional<std::vector<models::Header>>& headers);

// The Base64 form of "user:password" for the Basic scheme.
std::string basic_credentials(std::string_view user, std::string_view password);

}
