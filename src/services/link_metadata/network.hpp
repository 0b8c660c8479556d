#pragma once
// The options every request of the link commands goes out with. The program
// uses the defaults; tests route names to loopback servers and trust their
// own certificate here, never through the environment. These requests start
// without the user asking for them (a copied link is previewed as it shows),
// so by default they reach public addresses only.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/http/http_client.hpp"

namespace corvanta::link_metadata {

// Whether a domain name resolves (a look-up with no addresses still counts).
using Resolver = std::function<bool(const std::string& domain)>;

struct NetworkOptions {
    std::vector<std::string> connect_to;  // curl "HOST:PORT:CONNECT-HOST:CONNECT-PORT" routes
    std::optional<std::string> ca_file;
    Resolver resolve;
    std::string favicon_host;  // empty: previews carry no favicon
    std::chrono::milliseconds page_timeout { 12'000 };  // each page request of a preview
    http::AddressRule address_rule = http::is_public_address;  // every connection of every request
};

// The system resolver and the favicon host the build was configured with.
const NetworkOptions& default_network();

bool resolve_with_system(const std::string& domain);

// A request with the options' routes and certificate.
http::Request make_request(const NetworkOptions& network, http::Method method, std::string url);

}
