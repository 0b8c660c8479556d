/*
 * Turns a request address into a table key, tries that key and its fallbacks against the embedded
 * assets, and answers with the bytes and a content type. HTML pages also get a
 * Content-Security-Policy header built from a copy of the caller's policy, so nonces and hashes of
 * one response never leak into the next. The nonces in the header and those in the body come from
 * the same pass, so both must leave in the same response.
 */
#include "context/asset_server.hpp"

#include <algorithm>
#include <cctype>
#include <sys/random.h>

namespace corvanta::context {

namespace {

struct ExtensionType {
    std::string_view extension;
    std::string_view type;
};

constexpr ExtensionType text_types[] = {
    {"css", "text/css"}, {"less", "text/css"}, {"sass", "text/css"}, {"styl", "text/css"},
    {"csv", "text/csv"}, {"html", "text/html"}, {"js", "text/javascript"}, {"mjs", "text/javascript"},
    {"json", "application/json"}, {"jsonld", "application/ld+json"}, {"svg", "image/svg+xml"},
    {"txt", "text/plain"},
};

struct Signature {
    std::string_view offset_bytes;
    size_t offset;
    std::string_view type;
};

// Leading bytes that identify a type when the extension is not in text_types. The wasm entry gives
// its length because the leading NUL would otherwise end the string; WEBP sits at 8, after "RIFF"
// and a four-byte size.
const Signature signatures[] = {
    {std::string_view("\0asm", 4), 0, "application/wasm"},
    {"wOF2", 0, "font/woff2"},
    {"wOFF", 0, "font/woff"},
    {"\x89PNG\r\n\x1a\n", 0, "image/png"},
    {"GIF87a", 0, "image/gif"},
    {"GIF89a", 0, "image/gif"},
    {"\xff\xd8\xff", 0, "image/jpeg"},
    {"WEBP", 8, "image/webp"},
    {"%PDF-", 0, "application/pdf"},
};

// Lower-case extension without the dot; a dot before the last slash belongs to a folder, so
// "/v1.2/readme" has none.
std::string extension_of(std::string_view path)
{
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    std::string extension(path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decimal text of 64 random bits; digits are valid in a CSP nonce. The loop repeats until all
// eight bytes arrive, so a failed or short read never yields a predictable number.
std::string fresh_nonce()
{
    uint64_t value = 0;
    while (getrandom(&value, sizeof value, 0) != sizeof value) {
    }
    return std::to_string(value);
}

// Replaces each placeholder with its own fresh number and gives the sources
// that allow them.
std::vector<std::string> fill_nonces(std::string& body, std::string_view placeholder)
{
    std::vector<std::string> sources;
    for (size_t at = body.find(placeholder); at != std::string::npos; at = body.find(placeholder, at)) {
        std::string nonce = fresh_nonce();
        body.replace(at, placeholder.size(), nonce);
        sources.push_back("'nonce-" + nonce + "'");
        // Continues behind the inserted number, so the search never rescans replaced text.
        at += nonce.size();
    }
    return sources;
}

void add_sources(SecurityPolicy& policy, std::string_view directive, const std::vector<std::string>& sources)
{
    // A directive is not created for nothing: an empty script-src or style-src would override
    // default-src.
    if (sources.empty())
        return;
    auto found = std::find_if(policy.begin(), policy.end(), [&](const auto& d) { return d.name == directive; });
    if (found == policy.end()) {
        policy.push_back(PolicyDirective{std::string(directive), {}});
        // push_back may have moved the elements, so the iterator is taken anew.
        found = policy.end() - 1;
    }
    // A directive created here replaces default-src for its kind, so without 'self' the program's
    // own files would be blocked.
    if (std::find(found->sources.begin(), found->sources.end(), "'self'") == found->sources.end())
        found->sources.push_back("'self'");
    found->sources.insert(found->sources.end(), sources.begin(), sources.end());
}

// Gives the matched path with the bytes, since type and hashes depend on the file served and not
// on the one asked for. The key "/docs" tries "/docs", "/docs.html", "/docs/index.html" and then
// "/index.html", so an unknown address gets the start page. An entry that does not decompress also
// falls through.
std::optional<std::pair<std::string, std::string>> resolve(const EmbeddedAssets& assets, const std::string& key)
{
    // Relies on the leading slash that asset_key puts on every key.
    std::string path = key.substr(1);
    for (const std::string& candidate : {key, "/" + path + ".html", "/" + path + "/index.html", std::string("/index.html")}) {
        if (auto bytes = lookup_asset(assets, candidate))
            return std::pair{candidate, std::move(*bytes)};
    }
    return std::nullopt;
}

}

std::string percent_decode(std::string_view text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
            result += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string policy_text(const SecurityPolicy& policy)
{
    std::string text;
    for (const auto& directive : policy) {
        if (!text.empty())
            text += "; ";
        text += directive.name;
        for (const auto& source : directive.sources)
            text += " " + source;
    }
    return text;
}

std::string asset_key(std::string_view request_uri)
{
    std::string_view path = request_uri;
    if (size_t scheme = path.find("://"); scheme != std::string_view::npos) {
        size_t slash = path.find('/', scheme + 3);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    }
    path = path.substr(0, path.find('?'));
    path = path.substr(0, path.find('#'));
    if (path.ends_with('/'))
        path.remove_suffix(1);
    std::string decoded = percent_decode(path);
    if (decoded.empty())
        decoded = "index.html";
    if (decoded.starts_with('/'))
        decoded.erase(0, 1);
    return "/" + decoded;
}

// The extension table goes first because text formats such as svg or css have no signature here;
// then the bytes decide, then a few more extensions. Whatever is left counts as HTML.
std::string content_type_for(std::string_view path, std::string_view bytes)
{
    std::string extension = extension_of(path);
    for (const auto& entry : text_types)
        if (entry.extension == extension)
            return std::string(entry.type);
    for (const auto& signature : signatures) {
        if (bytes.size() >= signature.offset + signature.offset_bytes.size()
            && bytes.substr(signature.offset, signature.offset_bytes.size()) == signature.offset_bytes)
            return std::string(signature.type);
    }
    if (extension.empty() || extension == "bin")
        return "application/octet-stream";
    if (extension == "ico")
        return "image/vnd.microsoft.icon";
    if (extension == "mp4")
        return "video/mp4";
    if (extension == "rtf")
        return "application/rtf";
    return "text/html";
}

AssetResponse serve_asset(const EmbeddedAssets& assets, const SecurityPolicy& policy, std::string_view request_uri)
{
    auto found = resolve(assets, asset_key(request_uri));
    // Reached only when "/index.html" itself cannot be read either.
    if (!found)
        return AssetResponse{404, "text/plain", {}, "Not found"};
    auto& [path, body] = *found;
    AssetResponse response{200, content_type_for(path, body), {}, {}};
    if (path.ends_with(".html")) {
        SecurityPolicy page_policy = policy;
        add_sources(page_policy, "script-src", fill_nonces(body, script_nonce_placeholder));
        // Script nonces and hashes land in the same directive, as the second call finds the one
        // the first may have created.
        add_sources(page_policy, "script-src", hashes_for_page(assets, path));
        add_sources(page_policy, "style-src", fill_nonces(body, style_nonce_placeholder));
        response.headers.emplace_back("Content-Security-Policy", policy_text(page_policy));
    }
    response.body = std::move(body);
    return response;
}

}
