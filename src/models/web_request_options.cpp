/*
 * Binds the JSON keys of a web request to its members, with headers, credentials and filters as
 * nested records that have tables of their own.
 */
#include "models/web_request_options.hpp"

#include "models/record_fields.hpp"

namespace corvanta::models {

// Entry order matters, because JSON is written in declared field order: Auth puts isEnable before
// apiValue. Auth's isEnable is also an optional member, unlike the one in Header and Filters.
CORVANTA_DEFINE_SCHEMA(Header, "Header",
    field<&Header::name>("name"),
    field<&Header::value>("value"),
    field<&Header::is_enable>("isEnable"))

CORVANTA_DEFINE_SCHEMA(Auth, "Auth",
    field<&Auth::bearer_token>("bearerToken"),
    field<&Auth::basic_username>("basicUsername"),
    field<&Auth::basic_password>("basicPassword"),
    field<&Auth::api_key>("apiKey"),
    field<&Auth::is_enable>("isEnable"),
    field<&Auth::api_value>("apiValue"))

CORVANTA_DEFINE_SCHEMA(Filters, "Filters",
    field<&Filters::filter_type>("filterType"),
    field<&Filters::value>("value"),
    field<&Filters::replace>("replace"),
    field<&Filters::is_enable>("isEnable"))

CORVANTA_DEFINE_SCHEMA(HttpRequest, "HttpRequest",
    field<&HttpRequest::url>("url"),
    field<&HttpRequest::method>("method"),
    field<&HttpRequest::headers>("headers"),
    field<&HttpRequest::body>("body"),
    field<&HttpRequest::auth>("auth"),
    field<&HttpRequest::filters>("filters"),
    field<&HttpRequest::query_params>("queryParams"))

}
