#pragma once
// The front end carried inside the program: zlib-compressed files keyed by
// "/"-prefixed path, with the script hashes the page policy needs.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::context {

struct AssetEntry {
    std::string_view path;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// One inline-script hash of one page, in document order per page.
struct PageHash {
    std::string_view page;
    std::string_view hash;
};

struct EmbeddedAssets {
    std::span<const AssetEntry> entries;          // ascending by path
    std::span<const std::string_view> script_hashes;  // ascending
    std::span<const PageHash> page_hashes;
};

// The uncompressed bytes of the entry with exactly this path; a missing entry
// or one that does not decompress gives nothing.
std::optional<std::string> lookup_asset(const EmbeddedAssets& assets, std::string_view path);

// The script hashes followed by the page's own inline-script hashes.
std::vector<std::string> hashes_for_page(const EmbeddedAssets& assets, std::string_view path);

// "'sha256-" + base64 of the SHA-256 digest + "'".
std::string script_hash(std::string_view bytes);

// The text of every script element without a source attribute, in order.
std::vector<std::string> inline_scripts(std::string_view html);

// zlib at its best compression: inflating needs nothing beyond the zlib the
// web engine has already mapped (brotli's decoder brought in its 120 KiB
// dictionary at every start).
std::string compress_asset(std::string_view bytes);
std::optional<std::string> decompress_asset(const unsigned char* data, std::size_t size);

}
