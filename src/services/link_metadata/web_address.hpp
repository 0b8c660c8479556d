#pragma once
// What the link commands need to know of a web address. Parsing goes through
// curl's parser; where it answers differently from a browser's (WHATWG)
// parser on a question these commands ask, the browser's answer is built here.
#include <cstdint>
#include <string>
#include <string_view>

#include "support/result.hpp"

namespace corvanta::link_metadata {

struct WebAddress {
    std::string href;    // the whole address in normal form
    std::string scheme;  // lower case
    std::string host;    // lower case; empty when there is none
    std::string path;    // as written (percent-escapes kept), without query or fragment
};

// An absolute address of any scheme. Text without a scheme fails with
// "relative URL without a base"; a host that reads as an IPv4 address in any
// browser form (127.1, 0x7f.1, 2130706433) must be a valid one.
Result<WebAddress> parse_web_address(std::string_view text);

// The host when it is a domain name; an IP host, or none, fails with
// "Domain could not be extracted from URL".
Result<std::string> domain_of(const WebAddress& address);

// Browsers read a host whose last label is a number as an IPv4 address.
bool host_reads_as_ipv4(std::string_view host);

// The text after the path's last "/" (may be empty).
std::string last_segment(std::string_view path);

// The extension of a path's last non-empty component as file systems read it:
// none for "name", ".name" or an empty path.
std::string_view path_extension(std::string_view path);

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);

// "404 Not Found"; a code without a standard phrase gets "<unknown status code>".
std::string status_text(std::uint16_t status);

}
