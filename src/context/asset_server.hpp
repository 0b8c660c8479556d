#pragma once
// How the program's page scheme answers a request from the asset table: path
// fallbacks, content types and the security header with fresh nonces.
#include "context/assets.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvanta::context {

// One directive of the content security policy with its sources in order.
struct PolicyDirective {
    std::string name;
    std::vector<std::string> sources;
};
using SecurityPolicy = std::vector<PolicyDirective>;

// Written into pages where a fresh nonce belongs; replaced on every response.
inline constexpr std::string_view script_nonce_placeholder = "__CORVANTA_SCRIPT_NONCE__";
inline constexpr std::string_view style_nonce_placeholder = "__CORVANTA_STYLE_NONCE__";

struct AssetResponse {
    int status = 404;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// Directives joined by "; ", each followed by its sources separated by blanks.
std::string policy_text(const SecurityPolicy& policy);

// "%2F" becomes "/"; malformed escapes stay as they are.
std::string percent_decode(std::string_view text);

// The table key a request address resolves to before fallbacks: origin, query
// and fragment dropped, percent-decoded, "" becoming "/index.html".
std::string asset_key(std::string_view request_uri);

std::string content_type_for(std::string_view path, std::string_view bytes);

AssetResponse serve_asset(const EmbeddedAssets& assets, const SecurityPolicy& policy, std::string_view request_uri);

}
