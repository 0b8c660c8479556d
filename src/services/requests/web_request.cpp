/*
 * Sends one HTTP request and runs the request's filters over the text that comes back. Enabled
 * headers and credentials are gathered into a PageRequest first, then fetch_page does the
 * exchange, and its failure leaves at once as the error of the Result. A failing filter instead
 * still gives a successful Result, with the message and status 500 inside the response next to the
 * unfiltered body.
 */
#include "services/requests/web_request.hpp"

#include "services/requests/page_fetch.hpp"
#include "services/requests/response_filters.hpp"

namespace corvanta::requests {

namespace {

// Every kind of credential whose members are all present adds its own header;
// an empty text counts as present.
void add_credentials(const std::optional<models::Auth>& auth, std::vector<http::Header>& headers)
{
    if (!auth || auth->is_enable != true)
        return;
    if (auth->bearer_token)
        headers.push_back({"Authorization", "Bearer " + *auth->bearer_token});
    if (auth->basic_username && auth->basic_password)
        headers.push_back({"Authorization", "Basic " + basic_credentials(*auth->basic_username, *auth->basic_password)});
    if (auth->api_key && auth->api_value)
        headers.push_back({*auth->api_key, *auth->api_value});
}

}

Result<WebRequestResponse> run_web_request(const models::HttpRequest& request)
{
    PageRequest page_request;
    page_request.method = request.method;
    page_request.url = request.url;
    page_request.headers = enabled_headers(request.headers);
    // Appended behind the request's own headers without merging, so a header of the same name
    // stays in the list.
    add_credentials(request.auth, page_request.headers);
    page_request.body = request.body;
    page_request.query_params = request.query_params;
    FetchedPage page = TRY(fetch_page(page_request));

    WebRequestResponse response;
    response.status = page.status;
    response.content_type = std::move(page.content_type);
    // Filters run whatever the status: an error page is filtered like any other.
    FilterChainOutcome outcome = apply_filter_chain(page.text, request.filters.value_or(std::vector<models::Filters>{}));
    if (outcome.failure) {
        response.filtered_body = std::move(outcome.failure);
        response.has_filters_error = true;
        response.status = 500;
        response.content_type.clear();
    } else if (outcome.any_ran) {
        // Left absent when no filter ran, so the JSON can tell null from a filter that gave empty
        // text.
        response.filtered_body = std::move(outcome.text);
    }
    // Moved out last, because the filter chain reads page.text.
    response.body = std::move(page.text);
    return response;
}

nlohmann::ordered_json to_json(const WebRequestResponse& response)
{
    nlohmann::ordered_json out;
    out["body"] = response.body;
    out["filteredBody"] = response.filtered_body ? nlohmann::ordered_json(*response.filtered_body) : nullptr;
    out["status"] = response.status;
    out["hasFiltersError"] = response.has_filters_error ? nlohmann::ordered_json(true) : nullptr;
    out["contentType"] = response.content_type;
    return out;
}

}
