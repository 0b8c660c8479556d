#pragma once
// Which network addresses an exchange may connect to. Requests made on the
// program's own initiative (link previews, audio checks) keep to public
// unicast addresses, so a copied link can never make the program reach the
// machine itself, the local network or a cloud metadata service.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/socket.h>

namespace corvanta::http {

// Answers whether a connection to this address (IPv4 or IPv6) is allowed.
using AddressRule = std::function<bool(const sockaddr& address)>;

// Public unicast only: no loopback, private, shared (CGNAT), link-local,
// unique-local, multicast, broadcast, unspecified, documentation or reserved
// address, checked through IPv4-mapped, IPv4-compatible, NAT64 and 6to4 forms.
bool is_public_address(const sockaddr& address);

// The address in its usual text form ("127.0.0.1", "::1").
std::string address_text(const sockaddr& address);

// An address literal ("10.0.0.1", "fe80::1") with port 0; none for other text.
std::optional<sockaddr_storage> parse_address(std::string_view text);

}
