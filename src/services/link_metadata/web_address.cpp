/*
 * Splits web addresses into lower-cased scheme and host plus path, and answers small questions
 * about the pieces. Parsing is left to the network module, with two checks around it: a scheme
 * must be present before, and a host that reads as IPv4 must be a valid one after. The IPv4
 * helpers work in layers: the host is split at dots, each part is read as a number, and each
 * number is held to its range. The path, prefix and status helpers stand alone and work on plain
 * text.
 */
#include "services/link_metadata/web_address.hpp"

#include "services/http/network_module.hpp"

#include <array>
#include <optional>
#include <vector>

namespace corvanta::link_metadata {

namespace {

// ASCII only and independent of the locale; bytes of multi-byte characters pass through unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

std::string lower_text(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = lower(c);
    return out;
}

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A scheme ("letter *(letter / digit / + / - / .)") followed by ":".
bool has_scheme(std::string_view text)
{
    // The test for a missing colon comes before text[0] is read, which covers empty text.
    // "localhost:80" passes, with "localhost" taken as its scheme.
    std::size_t colon = text.find(':');
    if (colon == 0 || colon == std::string_view::npos || !is_alpha(text[0]))
        return false;
    for (char c : text.substr(0, colon))
        if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

// Returns at least one part, even for an empty host, so callers may use back() unchecked. The
// parts are views into `host` and must not outlive it.
std::vector<std::string_view> ipv4_parts(std::string_view host)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = host.find('.', start);
        parts.push_back(host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // One trailing dot is allowed: "127.0.0.1." gives four parts, while "1.." keeps an empty
    // second part, which later fails as a number.
    if (parts.size() > 1 && parts.back().empty())
        parts.pop_back();
    return parts;
}

// One number of a browser's IPv4 form: 0x-prefixed hex, 0-prefixed octal or decimal.
std::optional<std::uint64_t> ipv4_number(std::string_view part)
{
    if (part.empty())
        return std::nullopt;
    unsigned radix = 10;
    // A lone "0" is too short for either prefix and stays decimal. "0x" leaves no digits and reads
    // as 0; "08" fails, since 8 is no octal digit.
    if (part.size() >= 2 && part[0] == '0' && lower(part[1]) == 'x') {
        radix = 16;
        part.remove_prefix(2);
    } else if (part.size() >= 2 && part[0] == '0') {
        radix = 8;
        part.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (char c : part) {
        // 99 stands for a character that is no digit in any radix, so the one comparison below
        // rejects it.
        unsigned digit = is_digit(c) ? unsigned(c - '0') : (lower(c) >= 'a' && lower(c) <= 'f') ? unsigned(lower(c) - 'a' + 10) : 99;
        if (digit >= radix)
            return std::nullopt;
        value = value * radix + digit;
        // The clamp is one above the largest 32-bit value, so it exceeds each limit in
        // is_valid_ipv4. Reading goes on, so a bad digit further along still means no number.
        if (value > 0xFFFFFFFFull)
            value = 0x100000000ull;  // already too large; keep it from wrapping
    }
    return value;
}

bool is_valid_ipv4(std::string_view host)
{
    auto parts = ipv4_parts(host);
    if (parts.size() > 4)
        return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto number = ipv4_number(parts[i]);
        if (!number)
            return false;
        // Parts before the last hold one byte each; the last fills the bytes that remain. "127.1"
        // has two parts, so its last may reach 2^24 - 1, a single part may reach 2^32 - 1, and the
        // fourth of four stops at 255. The shift needs the 64-bit 1ull, as it can be 32.
        std::uint64_t limit = i + 1 < parts.size() ? 255 : (1ull << (8 * (5 - parts.size()))) - 1;
        if (*number > limit)
            return false;
    }
    return true;
}

}

// Only the last label decides: "example.1" reads as IPv4 and is later refused because "example" is
// no number, while "1.2.3.example" is a domain name.
bool host_reads_as_ipv4(std::string_view host)
{
    auto last = ipv4_parts(host).back();
    if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos)
        return true;
    // "0x" with nothing after it counts as a number too, matching ipv4_number.
    if (last.size() >= 2 && last[0] == '0' && lower(last[1]) == 'x')
        return last.substr(2).find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
    return false;
}

Result<WebAddress> parse_web_address(std::string_view text)
{
    // Tested before the parser runs, so that relative text gets this message and not one of the
    // parser's.
    if (!has_scheme(text))
        return fail("relative URL without a base");
    const http::NetworkModule* module = TRY(http::network_module());
    auto parts = TRY(module->parse_url(text, true, {}));
    WebAddress address;
    address.href = std::move(parts.href);
    address.scheme = lower_text(parts.scheme);
    address.host = lower_text(parts.host);
    address.path = std::move(parts.path);
    // A host starting with "[" is an IPv6 literal and skips the IPv4 rules. "1.2.3.4.5" ends in a
    // number but has five parts, so it fails here.
    if (!address.host.empty() && address.host[0] != '[' && host_reads_as_ipv4(address.host) && !is_valid_ipv4(address.host))
        return fail("invalid IPv4 address");
    return address;
}

Result<std::string> domain_of(const WebAddress& address)
{
    const std::string& host = address.host;
    if (host.empty() || host[0] == '[' || host_reads_as_ipv4(host))
        return fail("Domain could not be extracted from URL");
    return host;
}

std::string last_segment(std::string_view path)
{
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string_view path_extension(std::string_view path)
{
    // Trailing slashes do not count as a component: "/a/b.tar.gz/" yields "gz". The result is a
    // view into `path`.
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    auto slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Needed because the last dot of ".." is at position 1, which the leading-dot test below would
    // let through.
    if (name == "..")
        return {};
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return name.substr(dot + 1);
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != lower(prefix[i]))
            return false;
    return true;
}

// The table's size is written out as 60, so a new entry needs it raised; spare places would hold
// code 0 with an empty phrase and match status 0.
std::string status_text(std::uint16_t status)
{
    // clang-format off
    static constexpr std::array<std::pair<std::uint16_t, std::string_view>, 60> kPhrases { {
        { 100, "Continue" }, { 101, "Switching Protocols" }, { 102, "Processing" }, { 200, "OK" }, { 201, "Created" },
        { 202, "Accepted" }, { 203, "Non Authoritative Information" }, { 204, "No Content" }, { 205, "Reset Content" },
        { 206, "Partial Content" }, { 207, "Multi-Status" }, { 208, "Already Reported" }, { 226, "IM Used" },
        { 300, "Multiple Choices" }, { 301, "Moved Permanently" }, { 302, "Found" }, { 303, "See Other" },
        { 304, "Not Modified" }, { 305, "Use Proxy" }, { 307, "Temporary Redirect" }, { 308, "Permanent Redirect" },
        { 400, "Bad Request" }, { 401, "Unauthorized" }, { 402, "Payment Required" }, { 403, "Forbidden" },
        { 404, "Not Found" }, { 405, "Method Not Allowed" }, { 406, "Not Acceptable" },
        { 407, "Proxy Authentication Required" }, { 408, "Request Timeout" }, { 409, "Conflict" }, { 410, "Gone" },
        { 411, "Length Required" }, { 412, "Precondition Failed" }, { 413, "Payload Too Large" },
        { 414, "URI Too Long" }, { 415, "Unsupported Media Type" }, { 416, "Range Not Satisfiable" },
        { 417, "Expectation Failed" }, { 418, "I'm a teapot" }, { 421, "Misdirected Request" },
        { 422, "Unprocessable Entity" }, { 423, "Locked" }, { 424, "Failed Dependency" }, { 426, "Upgrade Required" },
        { 428, "Precondition Required" }, { 429, "Too Many Requests" }, { 431, "Request Header Fields Too Large" },
        { 451, "Unavailable For Legal Reasons" }, { 500, "Internal Server Error" }, { 501, "Not Implemented" },
        { 502, "Bad Gateway" }, { 503, "Service Unavailable" }, { 504, "Gateway Timeout" },
        { 505, "HTTP Version Not Supported" }, { 506, "Variant Also Negotiates" }, { 507, "Insufficient Storage" },
        { 508, "Loop Detected" }, { 510, "Not Extended" }, { 511, "Network Authentication Required" },
    } };
    // clang-format on
    for (const auto& [code, phrase] : kPhrases)
        if (code == status)
            return std::to_string(status) + " " + std::string(phrase);
    return std::to_string(status) + " <unknown status code>";
}

}
