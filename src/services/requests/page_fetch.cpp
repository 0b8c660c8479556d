/*
 * Carries out one page request and hands back its status, content type and decoded text.
 * fetch_page builds the address first, so a bad address ends the call before anything is sent,
 * then sends the request and decodes the body. Headers go out as the request holds them:
 * enabled_headers and basic_credentials are separate helpers that fetch_page does not call.
 */
#include "services/requests/page_fetch.hpp"

#include "services/http/text_decoding.hpp"
#include "services/http/url.hpp"
#include "services/text/base64.hpp"
#include "services/text/clip_text.hpp"

namespace corvanta::requests {

namespace {

http::Method to_http_method(models::HttpMethod method)
{
    switch (method) {
    case models::HttpMethod::Get: return http::Method::Get;
    case models::HttpMethod::Post: return http::Method::Post;
    case models::HttpMethod::Put: return http::Method::Put;
    case models::HttpMethod::Delete: return http::Method::Delete;
    case models::HttpMethod::Head: return http::Method::Head;
    }
    // A value that matches no case is sent as Get.
    return http::Method::Get;
}

bool is_plain_header_text(std::string_view value)
{
    for (unsigned char c : value)
        if (c != '\t' && (c < 32 || c > 126))
            return false;
    return true;
}

Result<std::string> absolute_address(const PageRequest& request)
{
    std::string url = TRY(http::parse_absolute_url(text::ensure_https_url(request.url)));
    // Without parameters the parsed address is returned as it is.
    if (!request.query_params || request.query_params->empty())
        return url;
    std::vector<std::pair<std::string, std::string>> pairs(request.query_params->begin(), request.query_params->end());
    return http::append_query_pairs(url, pairs);
}

}

// No list gives an empty result. Empty values and repeated names are kept, in their given order.
std::vector<http::Header> enabled_headers(const std::optional<std::vector<models::Header>>& headers)
{
    std::vector<http::Header> out;
    if (headers)
        for (const auto& header : *headers)
            if (header.is_enable && !header.name.empty())
                out.push_back({header.name, header.value});
    return out;
}

// User a with password b gives YTpi, the base64 of a:b; the scheme word Basic is not included.
std::string basic_credentials(std::string_view user, std::string_view password)
{
    std::string pair = std::string(user) + ":" + std::string(password);
    return text::base64_encode(std::span(reinterpret_cast<const std::uint8_t*>(pair.data()), pair.size()));
}

Result<FetchedPage> fetch_page(const PageRequest& request)
{
    http::Request outgoing;
    outgoing.method = to_http_method(request.method);
    outgoing.url = TRY(absolute_address(request));
    outgoing.headers = request.headers;
    outgoing.body = request.body;
    auto response = http::send(outgoing);
    if (!response) {
        if (response.error().stage == http::FailureStage::Send)
            return fail("Request failed: " + response.error().message);
        return fail(response.error().message);
    }
    FetchedPage page;
    // The status is passed on unjudged, so callers have to look at it themselves.
    page.status = response->status;
    std::optional<std::string> content_type = response->header("Content-Type");
    // A value with control or non-ASCII bytes is not passed on, but it is still searched for a
    // charset below.
    if (content_type && is_plain_header_text(*content_type))
        page.content_type = *content_type;
    std::optional<std::string> charset = content_type ? http::charset_of(*content_type) : std::nullopt;
    page.text = http::decode_text(response->body, charset ? std::optional<std::string_view>(*charset) : std::nullopt);
    return page;
}

}
