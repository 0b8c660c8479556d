/*
 * Checks how an address becomes a response: path lookup with its fallbacks, unpacking, content
 * types, and the policy header with script hashes and style nonces. The tests pack a few short
 * strings into a table, serve addresses from it and look at status, body, type and headers. The
 * table hands out views into strings that it owns, so it has to outlive whatever reads them.
 */
#include "context/app_context.hpp"
#include "context/asset_server.hpp"

#include <gtest/gtest.h>
#include <map>
#include <regex>

namespace corvanta::context {
namespace {

// A small asset table built the way the build step builds the real one.
class AssetTable {
public:
    // Works in two stages: first the owning vectors are filled, then, once they no longer grow,
    // pointers and views into them are taken. Mixing the stages would leave views dangling as soon
    // as a vector moved its strings.
    explicit AssetTable(std::map<std::string, std::string> files)
    {
        // A map is walked in key order, so blobs, paths and entries share one index and end up
        // sorted by path.
        for (auto& [path, content] : files) {
            m_blobs.push_back(compress_asset(content));
            if (path.ends_with(".js"))
                m_strings.push_back(script_hash(content));
            // Hashes of inline scripts are kept with the path of their page, those of `.js` files
            // without one. `/index.html` adds a single hash, as its second script has a `src`.
            if (path.ends_with(".html"))
                for (const auto& script : inline_scripts(content))
                    m_page_hashes.push_back({path, script_hash(script)});
        }
        for (const auto& entry : files)
            m_paths.push_back(entry.first);
        for (size_t i = 0; i < m_paths.size(); ++i)
            m_entries.push_back({m_paths[i], reinterpret_cast<const unsigned char*>(m_blobs[i].data()), m_blobs[i].size()});
        for (const auto& hash : m_strings)
            m_script_hashes.emplace_back(hash);
        for (const auto& [page, hash] : m_page_hashes)
            m_page_views.push_back({page, hash});
        m_assets = EmbeddedAssets{m_entries, m_script_hashes, m_page_views};
    }
    const EmbeddedAssets& assets() const { return m_assets; }
    // Replaces the stored bytes of one entry with something zlib refuses.
    void corrupt(size_t index) { m_entries[index].size = 3; m_blobs[index] = "\xff\xff\xff"; m_entries[index].data = reinterpret_cast<const unsigned char*>(m_blobs[index].data()); }

private:
    // The owners. The entry and view vectors below point into these, so their lengths stay fixed
    // after the constructor.
    std::vector<std::string> m_paths, m_blobs, m_strings;
    std::vector<std::pair<std::string, std::string>> m_page_hashes;
    std::vector<AssetEntry> m_entries;
    std::vector<std::string_view> m_script_hashes;
    std::vector<PageHash> m_page_views;
    EmbeddedAssets m_assets;
};

const std::string index_page = "<html><script>window.isMainWindow = true</script><script type=\"module\" src=\"/assets/main.js\"></script>main</html>";
// The nonce placeholder is replaced by digits when the page is served; the inline script gives
// this page a hash of its own.
const std::string drop_page = "<html><style nonce=\"__CORVANTA_STYLE_NONCE__\">b{}</style><script>hover()</script>drop</html>";
// The length is given because the bytes begin with a zero, at which a string made from the bare
// literal would end.
const std::string wasm = std::string("\0asm\x01\0\0\0", 8);

// The returned temporary is built directly in the caller's variable. A copy would not do, as its
// views would still point into the first table.
AssetTable sample_table()
{
    return AssetTable({
        {"/index.html", index_page},
        {"/history-index.html", "<html>history</html>"},
        {"/drop-path.html", drop_page},
        {"/assets/main.js", "console.log(1)"},
        {"/assets/markdown/markdown.wasm", wasm},
        {"/assets/fonts/inter.woff2", "wOF2\x00\x01"},
        {"/settings/index.html", "<html>settings</html>"},
    });
}

// A missing header gives an empty text, in which a search for any source finds nothing.
std::string header(const AssetResponse& response, const std::string& name)
{
    for (const auto& [key, value] : response.headers)
        if (key == name)
            return value;
    return {};
}

TEST(AssetServer, ResolvesPathsWithFallbacks)
{
    AssetTable table = sample_table();
    const PolicyDirective none{"default-src", {"'self'"}};
    struct Case { std::string uri; std::string body_part; std::string type; };
    // `/history-index` finds the file with `.html` added, `/settings` finds the `index.html` in
    // that folder, and `/app-settings/preferences`, which matches nothing, gets the main page.
    // Query and fragment are dropped, and `%68` is read as `h` before the lookup. An unknown path
    // thus answers 200, not 404.
    const Case cases[] = {
        {"app://localhost/", "main", "text/html"},
        {"app://localhost", "main", "text/html"},
        {"", "main", "text/html"},
        {"app://localhost/history-index", "history", "text/html"},
        {"app://localhost/history-index.html?x=1", "history", "text/html"},
        {"app://localhost/app-settings/preferences", "main", "text/html"},
        {"app://localhost/settings", "settings", "text/html"},
        {"app://localhost/settings/", "settings", "text/html"},
        {"app://localhost/assets/markdown/markdown.wasm?v=2#top", std::string("\0asm", 4), "application/wasm"},
        {"app://localhost/assets/fonts/inter.woff2", "wOF2", "font/woff2"},
        {"app://localhost/assets/main.js", "console", "text/javascript"},
        {"app://localhost/%68istory-index", "history", "text/html"},
    };
    for (const auto& c : cases) {
        AssetResponse response = serve_asset(table.assets(), {none}, c.uri);
        EXPECT_EQ(response.status, 200) << c.uri;
        EXPECT_NE(response.body.find(c.body_part), std::string::npos) << c.uri;
        EXPECT_EQ(response.content_type, c.type) << c.uri;
    }
}

TEST(AssetServer, MissingMainPageOrBrokenEntryIsNotFound)
{
    // This table has no `/index.html` to fall back on, which is what it takes to get a 404.
    AssetTable table(std::map<std::string, std::string>{{"/other.html", "x"}});
    EXPECT_EQ(serve_asset(table.assets(), {}, "app://localhost/nothing").status, 404);

    AssetTable broken = sample_table();
    broken.corrupt(0);  // "/assets/fonts/inter.woff2" sorts first
    // An entry that cannot be unpacked counts as absent: the lookup gives nothing, and serving
    // falls back to the main page as for an unknown path.
    EXPECT_FALSE(lookup_asset(broken.assets(), "/assets/fonts/inter.woff2"));
    EXPECT_NE(serve_asset(broken.assets(), {}, "app://localhost/assets/fonts/inter.woff2").body.find("main"), std::string::npos);
}

// A stored file comes back whole, or not at all: cut short or followed by
// stray bytes is refused rather than served in part.
TEST(AssetServer, StoredBytesComeBackWholeOrNotAtAll)
{
    std::string text;
    // The multiplier scatters the numbers, 0, 7919, 5831 and so on, so the lines vary while their
    // common start still packs well. The largest product, 4999 * 7919 = 39587081, fits an int.
    for (int i = 0; i < 5000; ++i)
        text += "line " + std::to_string(i * 7919 % 10007) + "\n";
    const std::string packed = compress_asset(text);
    ASSERT_LT(packed.size(), text.size());
    auto bytes = [](const std::string& blob) { return reinterpret_cast<const unsigned char*>(blob.data()); };
    EXPECT_EQ(decompress_asset(bytes(packed), packed.size()), text);
    const std::string empty = compress_asset("");
    // An empty file is a valid result and must differ from the nothing that bad bytes give.
    EXPECT_EQ(decompress_asset(bytes(empty), empty.size()), "");
    const std::string trailing = packed + "x";
    // Half of the stream, one byte short, one byte too many, and no bytes at all. The third holds
    // a complete stream, so reaching its end is not enough: the input must be used up as well.
    for (const auto& [blob, size] : std::vector<std::pair<std::string, std::size_t>> {
             { packed, packed.size() / 2 }, { packed, packed.size() - 1 }, { trailing, trailing.size() }, { packed, 0 } })
        EXPECT_FALSE(decompress_asset(bytes(blob), size)) << size;
}

TEST(AssetServer, PagesCarryPolicyWithHashesAndFreshNonces)
{
    AssetTable table = sample_table();
    const AppContext context = generate_app_context(table.assets());
    // The same page is served twice so that what must change, the nonce, can be told from what
    // must stay, the hashes.
    AssetResponse first = serve_asset(table.assets(), context.config.security_policy, "app://localhost/drop-path.html");
    AssetResponse second = serve_asset(table.assets(), context.config.security_policy, "app://localhost/drop-path.html");
    std::string policy = header(first, "Content-Security-Policy");
    for (const char* directive : {"connect-src", "default-src", "frame-src", "img-src", "media-src", "script-src", "style-src"})
        EXPECT_NE(policy.find(std::string(directive) + " "), std::string::npos) << directive;

    std::smatch match;
    // A browser applies the style only if its nonce is also in the header, so the digits found in
    // the body are looked up in the policy.
    ASSERT_TRUE(std::regex_search(first.body, match, std::regex("nonce=\"([0-9]+)\"")));
    std::string nonce = match[1];
    EXPECT_NE(policy.find("'nonce-" + nonce + "'"), std::string::npos);
    // Neither the body nor the header of the second response may repeat the first nonce; a reused
    // one could be known in advance.
    EXPECT_EQ(second.body.find(nonce), std::string::npos);
    EXPECT_EQ(header(second, "Content-Security-Policy").find(nonce), std::string::npos);

    const std::string hover_hash = script_hash("hover()");
    EXPECT_NE(policy.find(hover_hash), std::string::npos);
    EXPECT_NE(header(second, "Content-Security-Policy").find(hover_hash), std::string::npos);
    // The hash of a `.js` file is in the policy even though this page does not load that script.
    EXPECT_NE(policy.find(script_hash("console.log(1)")), std::string::npos);
}

TEST(AssetServer, NonPagesHaveNoPolicyHeader)
{
    AssetTable table = sample_table();
    // A policy is passed in, yet scripts and fonts go out with no headers in the list at all.
    for (const char* uri : {"app://localhost/assets/main.js", "app://localhost/assets/fonts/inter.woff2"})
        EXPECT_TRUE(serve_asset(table.assets(), {{"script-src", {"'self'"}}}, uri).headers.empty()) << uri;
}

TEST(AssetServer, StyleNonceAddsSelfWhenMissing)
{
    AssetTable table = sample_table();
    // The directive lacks `'self'`, so it is added ahead of the nonce. The address also shows that
    // a bare path works without scheme and host.
    AssetResponse response = serve_asset(table.assets(), {{"style-src", {"'unsafe-inline'"}}}, "/drop-path.html");
    EXPECT_NE(header(response, "Content-Security-Policy").find("style-src 'unsafe-inline' 'self' 'nonce-"), std::string::npos);
}

TEST(AssetServer, ContentTypes)
{
    struct Case { std::string path; std::string bytes; std::string type; };
    // Endings are matched without regard to case, and only in the last part of the path, so
    // `/dir.v2/noext` has none. Without an ending these plain bytes become an octet stream, while
    // an ending that is not known gives `text/html`.
    const Case cases[] = {
        {"/a.CSS", "", "text/css"}, {"/a.styl", "", "text/css"}, {"/a.mjs", "", "text/javascript"},
        {"/a.json", "", "application/json"}, {"/a.jsonld", "", "application/ld+json"}, {"/a.svg", "<svg", "image/svg+xml"},
        {"/a.txt", "", "text/plain"}, {"/a.csv", "", "text/csv"}, {"/p.png", "\x89PNG\r\n\x1a\n....", "image/png"},
        {"/p.gif", "GIF89a..", "image/gif"}, {"/m.wasm", wasm, "application/wasm"}, {"/noext", "plain", "application/octet-stream"},
        {"/x.bin", "plain", "application/octet-stream"}, {"/x.ico", "plain", "image/vnd.microsoft.icon"},
        {"/x.mp4", "plain", "video/mp4"}, {"/x.rtf", "plain", "application/rtf"}, {"/x.unknown", "plain", "text/html"},
        {"/dir.v2/noext", "plain", "application/octet-stream"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(content_type_for(c.path, c.bytes), c.type) << c.path;
}

TEST(AssetServer, InlineScriptsSkipThoseWithSource)
{
    // Tag names match in either case, and `data-src` is not taken for `src`, so the last script is
    // kept.
    auto scripts = inline_scripts("<script>a()</script><SCRIPT src='x.js'></SCRIPT><script type=module>b()</script><script data-src=1>c()</script>");
    EXPECT_EQ(scripts, (std::vector<std::string>{"a()", "b()", "c()"}));
    // The length fits a quoted SHA-256 policy source: 8 characters for `'sha256-`, 44 of base64
    // for 32 bytes, and the closing quote make 53, even for an empty script.
    EXPECT_EQ(script_hash("").size(), 53u);
}

}
}
