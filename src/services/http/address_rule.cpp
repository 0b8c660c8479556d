/*
 * Decides whether a socket address is public unicast, and converts addresses to and from text. The
 * check branches on the address family, and an IPv6 address that carries an IPv4 one is judged by
 * that inner address, so both families can end at the same table of closed IPv4 blocks. IPv4 is
 * compared as a host-order integer, IPv6 as its 16 raw bytes. Nothing is kept between calls.
 */
#include "services/http/address_rule.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace corvanta::http {

namespace {

struct Block4 {
    std::uint32_t base;
    int prefix;
};

// Each part is cast before its shift, since 224 << 24 would overflow a signed int; v4(10, 0, 0, 0)
// gives 0x0a000000.
constexpr std::uint32_t v4(int a, int b, int c, int d) { return std::uint32_t(a) << 24 | std::uint32_t(b) << 16 | std::uint32_t(c) << 8 | std::uint32_t(d); }

// Every IPv4 block that is not public unicast.
constexpr std::array<Block4, 15> closed_v4 { {
    { v4(0, 0, 0, 0), 8 },        // this network, unspecified
    { v4(10, 0, 0, 0), 8 },       // private
    { v4(100, 64, 0, 0), 10 },    // shared address space (carrier-grade NAT)
    { v4(127, 0, 0, 0), 8 },      // loopback
    { v4(169, 254, 0, 0), 16 },   // link-local, with the cloud metadata services
    { v4(172, 16, 0, 0), 12 },    // private
    { v4(192, 0, 0, 0), 24 },     // protocol assignments
    { v4(192, 0, 2, 0), 24 },     // documentation
    { v4(192, 88, 99, 0), 24 },   // former 6to4 relays
    { v4(192, 168, 0, 0), 16 },   // private
    { v4(198, 18, 0, 0), 15 },    // benchmarking
    { v4(198, 51, 100, 0), 24 },  // documentation
    { v4(203, 0, 113, 0), 24 },   // documentation
    { v4(224, 0, 0, 0), 4 },      // multicast
    { v4(240, 0, 0, 0), 4 },      // reserved, broadcast
} };

bool is_public_v4(std::uint32_t address)
{
    for (const auto& block : closed_v4) {
        std::uint32_t mask = block.prefix == 0 ? 0 : ~std::uint32_t(0) << (32 - block.prefix);
        if ((address & mask) == block.base)
            return false;
    }
    return true;
}

std::uint32_t v4_at(const std::uint8_t* bytes) { return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3]; }

// The bytes must be at least as many as the prefix; the callers pass 16-byte addresses and the
// longest prefix is 12.
bool starts_with(const std::uint8_t* bytes, std::initializer_list<std::uint8_t> prefix)
{
    return std::memcmp(bytes, prefix.begin(), prefix.size()) == 0;
}

bool is_public_v6(const std::uint8_t* b)
{
    static constexpr std::uint8_t zeros[10] = {};
    // ::ffff:a.b.c.d (mapped) and 64:ff9b::a.b.c.d (NAT64) reach an IPv4 address.
    if (std::memcmp(b, zeros, 10) == 0 && b[10] == 0xff && b[11] == 0xff)
        return is_public_v4(v4_at(b + 12));
    if (starts_with(b, { 0x00, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0 }))
        return is_public_v4(v4_at(b + 12));
    // 6to4 carries the IPv4 address of its relay end.
    if (starts_with(b, { 0x20, 0x02 }))
        return is_public_v4(v4_at(b + 2));
    // Only 2000::/3 is global unicast; that also leaves out ::, ::1, the
    // IPv4-compatible form, unique-local, link-local and multicast addresses.
    if ((b[0] & 0xe0) != 0x20)
        return false;
    // A /23 covers two bytes and seven bits, so the third byte may be 0 or 1: 2001:1ff:: is
    // inside, 2001:200:: is outside.
    bool protocol_assignments = b[0] == 0x20 && b[1] == 0x01 && b[2] < 0x02;  // 2001::/23, Teredo among them
    bool documentation = starts_with(b, { 0x20, 0x01, 0x0d, 0xb8 }) || (b[0] == 0x3f && b[1] == 0xff && b[2] < 0x10);
    return !protocol_assignments && !documentation;
}

}

bool is_public_address(const sockaddr& address)
{
    if (address.sa_family == AF_INET) {
        sockaddr_in in {};
        // Copied rather than read through a cast, which avoids alignment and aliasing trouble; the
        // caller's storage must be as large as the family's own structure.
        std::memcpy(&in, &address, sizeof in);
        return is_public_v4(ntohl(in.sin_addr.s_addr));
    }
    if (address.sa_family == AF_INET6) {
        sockaddr_in6 in6 {};
        std::memcpy(&in6, &address, sizeof in6);
        return is_public_v6(in6.sin6_addr.s6_addr);
    }
    return false;
}

std::string address_text(const sockaddr& address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.sa_family == AF_INET) {
        sockaddr_in in {};
        std::memcpy(&in, &address, sizeof in);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
    } else if (address.sa_family == AF_INET6) {
        sockaddr_in6 in6 {};
        std::memcpy(&in6, &address, sizeof in6);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
    } else {
        return "an address of family " + std::to_string(address.sa_family);
    }
    return text;
}

std::optional<sockaddr_storage> parse_address(std::string_view text)
{
    // inet_pton needs a terminating NUL, which a string_view does not promise.
    std::string copy(text);
    sockaddr_storage storage {};
    auto* in = reinterpret_cast<sockaddr_in*>(&storage);
    if (inet_pton(AF_INET, copy.c_str(), &in->sin_addr) == 1) {
        in->sin_family = AF_INET;
        return storage;
    }
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET6, copy.c_str(), &in6->sin6_addr) == 1) {
        in6->sin6_family = AF_INET6;
        return storage;
    }
    return std::nullopt;
}

}
