// Serving cost of the page scheme: every request decompresses its entry again.
#include "context/app_context.hpp"
#include "context/asset_server.hpp"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace corvanta::context;

// Owns the packed bytes and hashes next to the pointers and views into them. These strings must
// not change after construction, and a copy would still point into the first object.
struct Table {
    std::string page = "<html><script>window.isMainWindow = true</script><div id=root></div></html>";
    std::string bundle;
    std::string page_blob, bundle_blob;
    std::vector<AssetEntry> entries;
    std::vector<std::string> hashes;
    std::vector<std::string_view> hash_views;
    EmbeddedAssets assets;

    Table()
    {
        // About the size of the main-window bundle, with text-like repetition.
        std::mt19937 random(7);
        const char* words[] = {"const ", "function ", "return ", "settings", "(value)", "=> ", "{ ", "}\n", "history", "clip"};
        // Stops at the first word that reaches 1900 * 1024 = 1945600 bytes. The generator's fixed
        // seed makes the text the same on every run.
        while (bundle.size() < 1900 * 1024)
            bundle += words[random() % 10];
        page_blob = compress_asset(page);
        bundle_blob = compress_asset(bundle);
        entries = {{"/assets/main.js", reinterpret_cast<const unsigned char*>(bundle_blob.data()), bundle_blob.size()},
            {"/index.html", reinterpret_cast<const unsigned char*>(page_blob.data()), page_blob.size()}};
        for (int i = 0; i < 160; ++i)
            hashes.push_back(script_hash(std::to_string(i)));
        // Taken after the loop, because a growing vector may move the strings that the views point
        // at.
        hash_views.assign(hashes.begin(), hashes.end());
        assets = EmbeddedAssets{entries, hash_views, {}};
    }
};

const Table& table()
{
    // Built once, on first use, and shared by both benchmarks; the first use is ahead of the timed
    // loop, so packing is not measured.
    static Table instance;
    return instance;
}

void serve_main_bundle(benchmark::State& state)
{
    const AppContext context = generate_app_context(table().assets);
    for (auto _ : state)
        benchmark::DoNotOptimize(serve_asset(table().assets, context.config.security_policy, "app://localhost/assets/main.js"));
    // Counts unpacked bytes, so the rate is that of content served, not of stored size.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(table().bundle.size()));
}
BENCHMARK(serve_main_bundle);

void serve_page_with_policy(benchmark::State& state)
{
    const AppContext context = generate_app_context(table().assets);
    // No entry has this path, so the main page is served in its place, policy included.
    for (auto _ : state)
        benchmark::DoNotOptimize(serve_asset(table().assets, context.config.security_policy, "app://localhost/app-settings/x"));
}
BENCHMARK(serve_page_with_policy);

}
