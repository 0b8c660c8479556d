#pragma once
// The program's network module (corvanta-network.so): the code that needs
// libcurl and, through it, the TLS libraries. It is loaded on the first web
// exchange or address parse, so a run that makes none never maps them.
#include "services/http/http_client.hpp"
#include "support/program_modules.hpp"
#include "support/result.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace corvanta::http {

// The version changes with the table below.
inline constexpr ProgramModule kNetworkModule { "corvanta-network.so", "corvanta_network_module", 1 };

// An absolute address as curl's parser reads it.
struct UrlParts {
    std::string href;    // the whole address in normal form
    std::string scheme;  // as written
    std::string host;    // as written; empty when there is none
    std::string path;    // as written, without query or fragment
};

struct NetworkModule {
    // One exchange (http_client.hpp's send, after the header checks); `warning`
    // receives a line to log when addresses were refused on the way.
    std::expected<Response, Failure> (*send)(const Request& request, std::string& warning);
    // An absolute address, spaces percent-encoded; `any_scheme` also takes
    // schemes other than http and https. Each of `query_pairs` (encoded
    // "name=value") is appended to its query.
    Result<UrlParts> (*parse_url)(std::string_view text, bool any_scheme, const std::vector<std::string>& query_pairs);
};

// The loaded module (loaded on the first call), or why it is unavailable.
Result<const NetworkModule*> network_module();

}
