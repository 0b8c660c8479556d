/*
 * Reads the embedded files and finds what the page policy must allow. A lookup searches the sorted
 * table and inflates the entry on every call, with no cache. The script helpers belong together:
 * inline_scripts cuts out the exact text between the tags and script_hash turns such text into a
 * policy source, while hashes_for_page only collects hashes already stored in the table.
 */
#include "context/assets.hpp"

#include <algorithm>
#include <cctype>
#include <glib.h>
#include <zlib.h>

namespace corvanta::context {

namespace {

constexpr std::size_t chunk_size = 4096;

std::string lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// True when the opening tag's attributes name a "src" attribute.
bool has_source_attribute(std::string_view tag)
{
    std::string text = lower(tag);
    // Looks for "src" as a whole attribute name: whitespace must precede it, which rules out
    // "data-src", and "=", ">", "/" or the end must follow, which rules out "srcset".
    for (size_t at = text.find("src"); at != std::string::npos; at = text.find("src", at + 1)) {
        bool starts_word = at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1]));
        size_t next = at + 3;
        while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next])))
            ++next;
        bool ends_word = next >= text.size() || text[next] == '=' || text[next] == '>' || text[next] == '/';
        if (starts_word && ends_word)
            return true;
    }
    return false;
}

}

std::optional<std::string> decompress_asset(const unsigned char* data, std::size_t size)
{
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    std::string output;
    // Only a first guess to save reallocations; the output may grow beyond it.
    output.reserve(size * 3);
    // zlib declares next_in without const, but inflate only reads from it.
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    unsigned char buffer[chunk_size];
    int result = Z_OK;
    // Ends at the stream's end, or with Z_BUF_ERROR once a cut-short input
    // can make no more progress.
    do {
        stream.next_out = buffer;
        stream.avail_out = chunk_size;
        result = inflate(&stream, Z_NO_FLUSH);
        output.append(reinterpret_cast<const char*>(buffer), chunk_size - stream.avail_out);
    } while (result == Z_OK);
    inflateEnd(&stream);
    // Input left over after the stream's end counts as damage, just like a stream that never ends.
    if (result != Z_STREAM_END || stream.avail_in != 0)
        return std::nullopt;
    return output;
}

std::optional<std::string> lookup_asset(const EmbeddedAssets& assets, std::string_view path)
{
    // The binary search needs entries in ascending byte order of path; in an unsorted table,
    // existing files would be missed. It yields the first path not below the key, hence the
    // equality test after it.
    auto found = std::lower_bound(assets.entries.begin(), assets.entries.end(), path,
        [](const AssetEntry& entry, std::string_view key) { return entry.path < key; });
    if (found == assets.entries.end() || found->path != path)
        return std::nullopt;
    return decompress_asset(found->data, found->size);
}

std::vector<std::string> hashes_for_page(const EmbeddedAssets& assets, std::string_view path)
{
    std::vector<std::string> hashes;
    if (!path.ends_with(".html"))
        return hashes;
    for (auto hash : assets.script_hashes)
        hashes.emplace_back(hash);
    // The path must be the table key of the page actually served, such as "/index.html", or its
    // own hashes are left out.
    for (const auto& entry : assets.page_hashes)
        if (entry.page == path)
            hashes.emplace_back(entry.hash);
    return hashes;
}

std::string script_hash(std::string_view bytes)
{
    GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
    g_checksum_update(checksum, reinterpret_cast<const guchar*>(bytes.data()), gssize(bytes.size()));
    guint8 digest[32];
    gsize length = sizeof digest;
    // Reading the digest closes the checksum, so every update has to come before it.
    g_checksum_get_digest(checksum, digest, &length);
    g_checksum_free(checksum);
    gchar* encoded = g_base64_encode(digest, length);
    std::string hash = "'sha256-" + std::string(encoded) + "'";
    g_free(encoded);
    return hash;
}

// Searches a lower-case copy but cuts from the original, since a hash must cover the exact bytes;
// both have the same length, so positions agree. In "<script>a()</script>" tag_end is 7 and close
// is 11, which gives the three bytes from 8, "a()". An unclosed tag or element ends the search.
std::vector<std::string> inline_scripts(std::string_view html)
{
    std::vector<std::string> scripts;
    std::string text = lower(html);
    size_t at = 0;
    while ((at = text.find("<script", at)) != std::string::npos) {
        size_t tag_end = text.find('>', at);
        if (tag_end == std::string::npos)
            break;
        size_t close = text.find("</script", tag_end);
        if (close == std::string::npos)
            break;
        std::string_view tag = html.substr(at + 7, tag_end - at - 7);
        if (!has_source_attribute(tag))
            scripts.emplace_back(html.substr(tag_end + 1, close - tag_end - 1));
        // Steps over the eight characters of "</script".
        at = close + 8;
    }
    return scripts;
}

}
