/*
 * Builds the preview record of a link and stores it unless only a preview was asked for.
 * fetch_link_metadata answers from a stored row if there is one; otherwise it checks that the
 * domain resolves, then fetches the page and the favicon one after the other and parses the page.
 * A failure in any of these steps ends the call with an error. Only the extra request to the site
 * root, made when the page has no title, may fail without harm.
 */
#include "services/link_metadata/preview_fetch.hpp"

#include "services/http/text_decoding.hpp"
#include "services/http/url.hpp"
#include "services/link_metadata/page_parse.hpp"
#include "services/link_metadata/rows.hpp"
#include "services/link_metadata/web_address.hpp"
#include "services/text/base64.hpp"
#include "services/text/clip_text.hpp"
#include "support/ids.hpp"
#include "support/log.hpp"
#include "support/result_text.hpp"

#include <chrono>

namespace corvanta::link_metadata {

namespace {

constexpr std::size_t kPageCap = 10u * 1024u * 1024u;
constexpr std::size_t kFaviconCap = 1024u * 1024u;
constexpr long kPageRedirects = 6;

Result<std::string> domain_of_text(const std::string& text)
{
    auto address = TRY(parse_web_address(text));
    return domain_of(address);
}

// Shared by the page and the site root, so both go out with the same user agent, limits and
// redirect count. The favicon request sets its own.
http::Request page_request(const NetworkOptions& network, std::string url)
{
    auto request = make_request(network, http::Method::Get, std::move(url));
    request.headers = { { "user-agent", std::string(kPageUserAgent) } };
    request.timeout = network.page_timeout;
    request.connect_timeout = network.page_timeout;
    request.max_redirects = kPageRedirects;
    request.max_body_bytes = kPageCap;
    return request;
}

std::string body_text(const http::Response& response)
{
    auto content_type = response.header("content-type");
    auto charset = content_type ? http::charset_of(*content_type) : std::nullopt;
    // The view points into `charset`, which must therefore outlive the call. Without a charset in
    // the header, decode_text is told nothing of the encoding.
    return http::decode_text(response.body, charset ? std::optional<std::string_view>(*charset) : std::nullopt);
}

// The page itself: a failure before its headers reads as a time-out.
Result<std::string> fetch_page(const NetworkOptions& network, const std::string& url)
{
    auto response = http::send(page_request(network, url));
    // Must precede the general test below, which would answer with the transport's own message
    // instead.
    if (!response && response.error().stage == http::FailureStage::Send) {
        log::out("Request timed out");
        return fail("Request timed out");
    }
    if (!response)
        return fail(response.error().message);
    if (!response->is_success()) {
        std::string error = "HTTP Error: " + status_text(response->status);
        log::out(error);
        return fail(error);
    }
    return body_text(*response);
}

// Absent without a configured service and when the service answers 404.
Result<std::optional<std::string>> fetch_favicon(const NetworkOptions& network, const std::string& domain)
{
    if (network.favicon_host.empty())
        return std::optional<std::string> {};
    // The domain is encoded so that a character such as "&" in it cannot start another parameter.
    auto request = make_request(network, http::Method::Get,
        "https://" + network.favicon_host + "/s2/favicons?domain=" + http::form_urlencode(domain) + "&sz=32");
    request.timeout = network.page_timeout;
    request.max_body_bytes = kFaviconCap;
    auto response = http::send(request);
    // A failed request fails the whole preview, since the caller passes the error on. Only a
    // missing host or a 404 means "no icon".
    if (!response)
        return fail(response.error().message);
    if (response->status == 404)
        return std::optional<std::string> {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(response->body.data());
    return std::optional<std::string>("data:image/png;base64," + text::base64_encode({ bytes, response->body.size() }));
}

// The site root stands in for a page without a title; any failure keeps the page's values.
void fill_from_site_root(const NetworkOptions& network, const std::string& domain, PageMetadata& page)
{
    auto response = http::send(page_request(network, "https://" + domain));
    if (!response && response.error().stage == http::FailureStage::Send)
        log::out("Failed to fetch root URL");
    if (!response || !response->is_success())
        return;
    // The root's title, description and image replace the page's together, not field by field.
    if (auto root = parse_link_metadata_html(body_text(*response), domain))
        page = std::move(*root);
}

// The item's row wins when both ids are given; the history entry is asked only if the item has
// none.
std::optional<models::LinkMetadata> existing_row(const LinkRows& rows, const std::optional<std::string>& history_id,
    const std::optional<std::string>& item_id)
{
    if (item_id)
        if (auto row = rows.get_link_metadata_by_item_id(*item_id))
            return row;
    if (history_id)
        return rows.get_link_metadata_by_history_id(*history_id);
    return std::nullopt;
}

std::optional<std::string> decoded(const std::optional<std::string>& text)
{
    return text ? std::optional<std::string>(text::decode_html_entities(*text)) : std::nullopt;
}

}

Result<models::LinkMetadata> fetch_link_metadata(const LinkRows& rows, const std::string& url, const std::optional<std::string>& history_id,
    const std::optional<std::string>& item_id, std::optional<bool> preview_only, const NetworkOptions& network)
{
    if (url.empty())
        return fail("URL is empty");
    if (!history_id && !item_id)
        return fail("History ID or Item ID is required");
    // Comes before any use of the network. The row is found by id alone, so `url` is not compared
    // with the address it holds.
    if (auto row = existing_row(rows, history_id, item_id))
        return std::move(*row);
    // The name to resolve comes from the text as given, while the stored domain is taken later
    // from the normalized address.
    auto given_domain = TRY(domain_of_text(url));
    // Options without a resolver count as a domain that does not exist.
    if (!network.resolve || !network.resolve(given_domain))
        return fail("Domain does not exist");
    std::string address = normalize_link_url(url);
    // The page goes first, so no favicon is requested for a page that cannot be read.
    std::string body = TRY(fetch_page(network, address));
    std::string domain = TRY(domain_of_text(address));
    auto favicon = TRY(fetch_favicon(network, domain));
    auto page = TRY(parse_link_metadata_html(body, domain));
    if (!page.title)
        fill_from_site_root(network, domain, page);
    models::LinkMetadata record;
    record.metadata_id = new_id();
    record.history_id = history_id;
    record.item_id = item_id;
    record.link_url = address;
    // The title is always filled: if the site root gave none either, this fixed text is stored in
    // its place.
    record.link_title = text::decode_html_entities(page.title.value_or("Error - Unable to fetch title"));
    record.link_description = decoded(page.description);
    record.link_image = page.image;
    record.link_domain = domain;
    record.link_favicon = favicon;
    // A failed save fails the call, although the record is complete by then.
    if (!preview_only.value_or(false))
        if (auto stored = rows.insert_link_metadata(record); !stored)
            return fail_prefixed("Failed to save link metadata: ", std::move(stored).error());
    return record;
}

}
