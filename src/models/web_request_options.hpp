#pragma once
// The options of a web request item (`request_options` of a web-request item,
// or the argument "request" of run_web_request), with the response filters
// applied to its answer. Only read.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/field_table.hpp"

namespace corvanta::models {

enum class HttpMethod { Get, Post, Put, Delete, Head };

template<>
struct ChoiceSchema<HttpMethod> {
    static constexpr std::array<std::string_view, 5> names { "GET", "POST", "PUT", "DELETE", "HEAD" };
};

struct Header {
    std::string name;
    std::string value;
    bool is_enable = false; // sent only when true and `name` is not empty
};

// Credentials; used only when `is_enable` is true. Each kind whose members are
// all set is used.
struct Auth {
    std::optional<std::string> bearer_token;
    std::optional<std::string> basic_username;
    std::optional<std::string> basic_password;
    std::optional<std::string> api_key; // name of the API-key header line
    std::optional<bool> is_enable;
    std::optional<std::string> api_value;
};

enum class FilterType { DotPathJson, JsonPath, Regex, RegexReplace, RemoveQuotes };

template<>
struct ChoiceSchema<FilterType> {
    static constexpr std::array<std::string_view, 5> names { "dotpathjson", "jsonpath", "regex", "regexreplace",
        "removequotes" };
};

// One step of the chain that filters a response text.
struct Filters {
    FilterType filter_type = FilterType::DotPathJson;
    std::string value;                  // path, query or expression
    std::optional<std::string> replace; // regexreplace only; none is the empty text
    bool is_enable = false;
};

struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::optional<std::vector<Header>> headers;
    std::optional<std::string> body;
    std::optional<Auth> auth;
    std::optional<std::vector<Filters>> filters;
    std::optional<std::map<std::string, std::string>> query_params;
};

CORVANTA_RECORD_SCHEMA(Header);
CORVANTA_RECORD_SCHEMA(Auth);
CORVANTA_RECORD_SCHEMA(Filters);
CORVANTA_RECORD_SCHEMA(HttpRequest);

}
