// Every start reads the pages and the files their heads name; they lie
// together at the front of the packed front end, so that a start maps a few
// pages of it instead of pieces all over.
#include "app_windows/embedded_assets.hpp"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace corvanta::app_windows {
namespace {

TEST(EmbeddedAssets, PagesAndTheFilesTheyNameComeFirst)
{
    const auto& assets = embedded_assets();
    std::set<std::string> at_start;
    const std::regex named(R"re((?:src|href)="(/[^"]+)")re");
    for (const auto& entry : assets.entries) {
        if (!entry.path.ends_with(".html"))
            continue;
        at_start.emplace(entry.path);
        auto page = context::lookup_asset(assets, entry.path);
        ASSERT_TRUE(page) << entry.path;
        for (std::sregex_iterator it(page->begin(), page->end(), named), end; it != end; ++it)
            at_start.insert((*it)[1]);
    }
    // Addresses in the one blob: where each file's bytes begin.
    std::uintptr_t last_at_start = 0;
    std::uintptr_t first_other = UINTPTR_MAX;
    for (const auto& entry : assets.entries) {
        auto at = reinterpret_cast<std::uintptr_t>(entry.data);
        if (at_start.contains(std::string(entry.path)))
            last_at_start = std::max(last_at_start, at);
        else
            first_other = std::min(first_other, at);
    }
    EXPECT_LT(last_at_start, first_other);
}

}
}
