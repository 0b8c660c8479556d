#pragma once
// Reading a live window into the cache, restoring a window from it, switching
// the main window between its layouts and saving every window. Windows are
// reached through `WindowAccess`; every query may fail with the shell's text.
#include "window-state/state_cache.hpp"
#include "support/result.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace corvanta::window_state {

struct PhysicalSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

class WindowAccess {
public:
    virtual ~WindowAccess() = default;
    virtual std::string label() const = 0;
    virtual Result<bool> is_minimized() = 0;
    virtual Result<bool> is_maximized() = 0;
    virtual Result<bool> is_fullscreen() = 0;
    virtual Result<bool> is_visible() = 0;
    virtual Result<PhysicalSize> inner_size() = 0;
    virtual Result<double> scale_factor() = 0;
    virtual Result<std::pair<std::int32_t, std::int32_t>> outer_position() = 0;
    virtual Result<std::optional<Monitor>> current_monitor() = 0;
    virtual Result<std::vector<Monitor>> monitors() = 0;
    virtual Status set_size(double width, double height) = 0;  // logical
    virtual Status set_position(std::int32_t x, std::int32_t y) = 0;
    virtual Status center() = 0;
    virtual Status set_maximized(bool maximized) = 0;
    virtual Status set_fullscreen(bool fullscreen) = 0;
};

// Finds the window of a label, or none.
using FindWindow = std::function<std::unique_ptr<WindowAccess>(const std::string& label)>;

Result<WindowStateUpdate> read_window_geometry(WindowAccess& window, std::uint32_t flags);
// Failures are dropped: the entry keeps what it had.
void refresh_cached_state(WindowStateCache& cache, WindowAccess& window, std::uint32_t flags);
Status restore_window_state(WindowStateCache& cache, WindowAccess& window, std::uint32_t flags);
// Records the window under `save_key`, adopts `restore_key` when usable and
// writes the file into `folder`.
Status switch_window_layout(WindowStateCache& cache, WindowAccess& window, const std::string& save_key,
    const std::string& restore_key, const std::filesystem::path& folder);
// Refreshes every open window that has an entry, then writes the file.
Status save_all_window_states(WindowStateCache& cache, const FindWindow& find, std::uint32_t flags,
    const std::filesystem::path& folder);

}
