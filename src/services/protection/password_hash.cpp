/*
 * Hashes passwords with bcrypt and checks them against stored hashes. Both paths refuse NUL
 * characters, build a "$2b$" setting from cost and salt, and let run_bcrypt call libcrypt. Hashing
 * draws a new random salt; checking takes cost and salt out of the stored hash, computes again and
 * compares the decoded hash bytes. The two libraries are opened only when needed, so a missing one
 * shows up as an error from the call.
 */
#include "services/protection/password_hash.hpp"

#include "services/sodium/sodium_calls.hpp"
#include "support/files.hpp"
#include "support/library_on_demand.hpp"

#include <array>
#include <cerrno>
#include <charconv>
#include <crypt.h>
#include <memory>
#include <optional>
#include <sys/random.h>
#include <vector>

namespace corvanta::protection {

namespace {

// The position in this text is the symbol's value. The order differs from common Base64, so a
// standard decoder would give other bytes.
constexpr std::string_view bcrypt_alphabet = "./ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t key_limit = 72;
constexpr size_t salt_bytes = 16;
// 16 bytes are 128 bits, which need 22 symbols of 6 bits. The other 31 of the 53 characters hold
// the hash.
constexpr size_t salt_length = 22;
constexpr size_t salt_and_hash_length = 53;
constexpr unsigned min_cost = 4;
constexpr unsigned max_cost = 31;

std::optional<std::string> decode64(std::string_view text)
{
    std::string bytes;
    uint32_t bits = 0;
    int pending = 0;
    for (char symbol : text) {
        auto value = bcrypt_alphabet.find(symbol);
        if (value == std::string_view::npos)
            return std::nullopt;
        bits = (bits << 6) | uint32_t(value);
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            bytes.push_back(char((bits >> pending) & 0xFF));
        }
    }
    // Leftover bits that fill no byte are dropped: 22 symbols carry 132 bits and give 16 bytes
    // with 4 bits to spare, 31 symbols give 23 bytes with 2 to spare.
    return bytes;
}

std::string encode64(std::string_view bytes)
{
    std::string text;
    uint32_t bits = 0;
    int pending = 0;
    for (char byte : bytes) {
        // The cast keeps a negative char from setting the higher bits. Old bits shifted out at the
        // top do no harm, since only the lowest few are read.
        bits = (bits << 8) | uint8_t(byte);
        pending += 8;
        while (pending >= 6) {
            pending -= 6;
            text.push_back(bcrypt_alphabet[(bits >> pending) & 0x3F]);
        }
    }
    // The last bits are filled up with zeros and no "=" is added: 16 bytes give 21 symbols and 2
    // bits over, which become the 22nd.
    if (pending > 0)
        text.push_back(bcrypt_alphabet[(bits << (6 - pending)) & 0x3F]);
    return text;
}

struct CryptCalls {
    decltype(&::crypt_r) crypt_r = nullptr;
};

// libcrypt is opened on the first password hashed or checked, libsodium on
// the first checked; when one cannot be, the error says why.
Result<const CryptCalls*> crypt_calls()
{
    // The static is built on the first call and shared by later ones.
    static const LibraryOnDemand<CryptCalls> library("libcrypt.so.1", [](CryptCalls& calls) {
        return std::vector<LibrarySymbol> { library_symbol("crypt_r", calls.crypt_r) };
    });
    return library.calls();
}

template<typename Table>
Result<const Table*> needed_for_hashing(Result<const Table*> calls)
{
    if (!calls)
        return fail("Password hashing is unavailable: " + calls.error().message);
    return calls;
}

Status refuse_nul(std::string_view password)
{
    // The key reaches crypt_r as a C string, which ends at the first NUL; without this test,
    // passwords that differ only after it would match the same hash.
    if (password.find('\0') != std::string_view::npos)
        return fail(ErrorKind::Invalid, "Password cannot contain a NUL character");
    return {};
}

// bcrypt reads at most 72 bytes; libcrypt would refuse very long passwords
// instead of cutting them, so they are cut here.
Result<std::string> run_bcrypt(std::string_view password, const std::string& setting)
{
    const CryptCalls& calls = *TRY(needed_for_hashing(crypt_calls()));
    std::string key(password.substr(0, std::min(password.size(), key_limit)));
    // crypt_data is too big to put on the stack lightly, and make_unique also zeroes it, as
    // crypt_r requires before first use.
    auto data = std::make_unique<crypt_data>();
    // Cleared so that an older error is not reported as this one's; EINVAL stands in when crypt_r
    // sets nothing.
    errno = 0;
    const char* output = calls.crypt_r(key.c_str(), setting.c_str(), data.get());
    // libcrypt may signal failure with a text that starts with "*" in place of a null pointer. A
    // good result points into `data`, so it is copied before that is freed.
    if (!output || output[0] == '*')
        return fail("bcrypt failed: " + system_error_text(errno ? errno : EINVAL));
    return std::string(output);
}

std::optional<unsigned> parse_cost(std::string_view text)
{
    if (text.starts_with('+'))
        text.remove_prefix(1);
    unsigned cost = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cost);
    // The number must use up the whole text: "+10" gives 10, "10x" gives nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return cost;
}

std::vector<std::string_view> split_nonempty(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        auto end = text.find(separator);
        // Empty pieces are skipped, so the leading "$" of "$2b$10$..." adds no part and three
        // remain.
        if (end != 0)
            parts.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return parts;
}

std::string bcrypt_setting(unsigned cost, std::string_view encoded_salt)
{
    char prefix[16];
    // The cost field has two digits in this format, so 4 is written as "04".
    std::snprintf(prefix, sizeof prefix, "$2b$%02u$", cost);
    return prefix + std::string(encoded_salt);
}

}

Result<std::string> bcrypt_hash_password(std::string_view password, unsigned cost)
{
    TRY_STATUS(refuse_nul(password));
    std::array<char, salt_bytes> salt {};
    // A short read counts as failure, since the rest of the salt would stay zero.
    if (getrandom(salt.data(), salt.size(), 0) != ssize_t(salt.size()))
        return fail("Failed to read random bytes: " + system_error_text(errno));
    return run_bcrypt(password, bcrypt_setting(cost, encode64(std::string_view(salt.data(), salt.size()))));
}

Result<bool> bcrypt_verify_password(std::string_view password, std::string_view hash)
{
    TRY_STATUS(refuse_nul(password));
    auto parts = split_nonempty(hash, '$');
    if (parts.size() != 3)
        return fail(ErrorKind::Invalid, "Invalid hash: " + std::string(hash));
    if (parts[0] != "2a" && parts[0] != "2b" && parts[0] != "2x" && parts[0] != "2y")
        return fail(ErrorKind::Invalid, "Invalid Prefix: " + std::string(parts[0]));
    auto cost = parse_cost(parts[1]);
    if (!cost)
        return fail(ErrorKind::Invalid, "Invalid Cost: " + std::string(parts[1]));
    // Must precede the substr calls below, which rely on all 53 characters being there.
    if (parts[2].size() != salt_and_hash_length)
        return fail(ErrorKind::Invalid, "Invalid hash: " + std::string(hash));
    if (*cost < min_cost || *cost > max_cost)
        return fail(ErrorKind::Invalid, "Cost needs to be between " + std::to_string(min_cost) + " and " + std::to_string(max_cost) + ", got " + std::to_string(*cost));
    // The salt is decoded here and encoded again for the setting, which clears the 4 spare bits of
    // its last symbol.
    auto salt = decode64(parts[2].substr(0, salt_length));
    auto expected = decode64(parts[2].substr(salt_length));
    if (!salt || !expected)
        return fail(ErrorKind::Invalid, "Invalid hash: " + std::string(hash));
    if (salt->size() != salt_bytes)
        return fail(ErrorKind::Invalid, "Invalid salt len: expected 16, received " + std::to_string(salt->size()));
    // Every accepted version is computed as 2b, the corrected algorithm.
    auto computed = TRY(run_bcrypt(password, bcrypt_setting(*cost, encode64(*salt))));
    const sodium::SodiumCalls& compare = *TRY(needed_for_hashing(sodium::sodium_calls()));
    // The last 31 characters are the computed hash. Comparing decoded bytes leaves out the version
    // prefix and the 2 spare bits of the last symbol.
    auto actual = decode64(std::string_view(computed).substr(computed.size() - (salt_and_hash_length - salt_length)));
    // Sizes are compared first because memcmp reads expected->size() bytes from both sides.
    return actual && actual->size() == expected->size() && compare.memcmp(actual->data(), expected->data(), expected->size()) == 0;
}

}
