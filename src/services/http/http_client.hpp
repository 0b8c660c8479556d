#pragma once
// One blocking HTTP exchange over libcurl. Each call makes its own handle, so
// nothing (connections, cookies) is shared between calls and any thread may call.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/http/address_rule.hpp"
#include "support/result.hpp"

namespace corvanta::http {

enum class Method { Get, Post, Put, Delete, Head };

struct Header {
    std::string name;
    std::string value;
};

// Header names are the same ignoring ASCII case.
inline bool same_header_name(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

inline constexpr std::chrono::milliseconds kDefaultTimeout{120'000};
inline constexpr std::chrono::milliseconds kDefaultConnectTimeout{30'000};
inline constexpr std::size_t kDefaultMaxBodyBytes = 32u * 1024u * 1024u;
inline constexpr long kDefaultMaxRedirects = 10;

// What happens to the final response's body.
enum class BodyHandling {
    Read,       // into Response::body (or the sink), failing past the cap
    Truncate,   // as Read, but the exchange ends successfully at the cap
    Skip,       // the exchange ends at the final response's headers
};

// Receives the body in pieces instead of Response::body; answering false ends
// the exchange there (still a success; the caller knows why it stopped).
using BodySink = std::function<bool(std::string_view piece)>;

struct Request {
    Method method = Method::Get;
    std::string url;              // absolute http:// or https:// address
    std::vector<Header> headers;  // sent in list order; a repeated name is sent twice
    std::optional<std::string> body;
    std::chrono::milliseconds timeout = kDefaultTimeout;  // the whole exchange
    std::chrono::milliseconds connect_timeout = kDefaultConnectTimeout;
    std::size_t max_body_bytes = kDefaultMaxBodyBytes;
    long max_redirects = kDefaultMaxRedirects;
    BodyHandling body_handling = BodyHandling::Read;
    BodySink body_sink;
    // When set, every connection (each redirect hop, each address tried) must
    // go to an address the rule allows; behind a proxy, where the connection
    // goes to the proxy, each hop's host must resolve only to such addresses.
    // A refused exchange is a send failure, logged once.
    AddressRule address_rule;
    // Test hooks, set only by code: "HOST:PORT:CONNECT-HOST:CONNECT-PORT"
    // routes, and a certificate file trusted instead of the system's.
    std::vector<std::string> connect_to;
    std::optional<std::string> ca_file;
};

struct Response {
    std::uint16_t status = 0;
    std::vector<Header> headers;  // of the final response, after redirects
    std::string body;             // raw bytes
    std::string effective_url;
    bool truncated = false;  // BodyHandling::Truncate reached the cap

    // First header of that name (ASCII case-insensitive), raw bytes.
    std::optional<std::string> header(std::string_view name) const;
    bool is_success() const { return status >= 200 && status < 300; }
};

// Send covers everything up to the final response's headers (address, headers,
// connection, TLS, redirects); ReadBody is a failure after them.
enum class FailureStage { Send, ReadBody };

struct Failure {
    FailureStage stage = FailureStage::Send;
    std::string message;
};

std::expected<Response, Failure> send(const Request& request);

// Whether a header can be sent; the error says why not (name not an HTTP
// token, value with CR, LF or NUL), naming the header but never its value.
Status check_header(const Header& header);

}
