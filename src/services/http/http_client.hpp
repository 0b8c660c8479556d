#pragma once
// One blocking HTTP exchange over libcurl. Each call makes its own handle, so
// nothing (connections, cookies) is shared between calls and any thread may call.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::http {

enum class Method { Get, Post, Put, Delete, Head };

struct Header {
    std::string name;
    std::string value;
};

inline constexpr std::chrono::milliseconds kDefaultTimeout{120'000};
inline constexpr std::chrono::milliseconds kDefaultConnectTimeout{30'000};
inline constexpr std::size_t kDefaultMaxBodyBytes = 32u * 1024u * 1024u;
inline constexpr long kDefaultMaxRedirects = 10;

struct Request {
    Method method = Method::Get;
    std::string url;              // absolute http:// or https:// address
    std::vector<Header> headers;  // sent in list order; a repeated name is sent twice
    std::optional<std::string> body;
    std::chrono::milliseconds timeout = kDefaultTimeout;  // the whole exchange
    std::chrono::milliseconds connect_timeout = kDefaultConnectTimeout;
    std::size_t max_body_bytes = kDefaultMaxBodyBytes;
    long max_redirects = kDefaultMaxRedirects;
};

struct Response {
    std::uint16_t status = 0;
    std::vector<Header> headers;  // of the final response, after redirects
    std::string body;             // raw bytes
    std::string effective_url;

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

// Why a header cannot be sent (name not an HTTP token, value with CR, LF or NUL),
// naming the header but never its value; nullopt when it can be sent.
std::optional<std::string> header_problem(const Header& header);

}
