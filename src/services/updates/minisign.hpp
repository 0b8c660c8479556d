#pragma once
// Minisign signatures over Ed25519: the public key line ("RW..."), and the
// signature file with its trusted comment. Both the prehashed form ("ED",
// BLAKE2b-512 of the file) and the legacy form ("Ed", the file itself) are
// accepted; the key id must match and the trusted comment must be signed too.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "support/result.hpp"

namespace corvanta::updates {

struct MinisignKey {
    std::array<std::uint8_t, 8> key_id {};
    std::array<std::uint8_t, 32> public_key {};
};

// The key from its base64 line, from a whole ".pub" file, or from that file
// base64-encoded once more (the form the build setting may hold).
Result<MinisignKey> parse_minisign_key(std::string_view text);

// Whether `signature_file` (the text of a ".minisig" file, or that text
// base64-encoded) signs the bytes of `file` with `key`.
Status verify_minisign(const MinisignKey& key, std::string_view signature_file, const std::filesystem::path& file);

// The version the signature vouches for: the field "version:X" of its trusted
// comment (fields apart by blanks or tabs, as in "timestamp:T\tfile:F\tversion:X"),
// once the comment's own signature checks out. The file is not looked at.
Result<std::string> signed_version(const MinisignKey& key, std::string_view signature_file);

// The same over bytes in memory.
Status verify_minisign_bytes(const MinisignKey& key, std::string_view signature_file, std::string_view content);

}
