#include "clipboard/source_apps.hpp"

namespace corvanta::clipboard {

std::optional<std::string> foreground_app_name(platform::Clipboard& clipboard, ForegroundAppCache& cache)
{
    auto window = clipboard.foreground_window();
    if (cache.looked_up && cache.window == window)
        return cache.name;
    cache.window = window;
    cache.looked_up = true;
    cache.name = window == 0 ? std::nullopt : clipboard.foreground_app_name(window);
    return cache.name;
}

void record_source_app_candidates(SourceAppCandidates& apps, const std::optional<std::string>& foreground,
    const std::optional<std::string>& owner)
{
    if (foreground)
        apps.candidates.push_back(*foreground);
    if (owner)
        apps.candidates.push_back(*owner);
    apps.chosen = owner ? owner : foreground;
}

}
