#pragma once
// The applications involved in one clipboard change: every name seen (for the
// exclusion list) and the one stored with the entry (the owner's when known).
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.hpp"

namespace corvanta::clipboard {

struct SourceAppCandidates {
    std::vector<std::string> candidates;  // in the order seen, duplicates kept
    std::optional<std::string> chosen;
};

// The foreground application's name, looked up again only when the
// foreground window changes.
struct ForegroundAppCache {
    platform::WindowId window = 0;
    bool looked_up = false;
    std::optional<std::string> name;
};

std::optional<std::string> foreground_app_name(platform::Clipboard& clipboard, ForegroundAppCache& cache);

// Takes both names over; `chosen` becomes the owner, else the foreground name.
void record_source_app_candidates(SourceAppCandidates& apps, const std::optional<std::string>& foreground,
    const std::optional<std::string>& owner);

}
