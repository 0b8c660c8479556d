/*
 * Connects the window_state functions to the shell's windows so that geometry is remembered and
 * restored. ShellWindow answers their questions on the main thread, one trip per question, and
 * WindowStates owns the cache, filled from the folder at construction. Window events refresh that
 * cache or trigger a delayed save, and save_all hands the cache and a label lookup to the function
 * that writes the folder.
 */
#include "app_windows/window_states.hpp"

#include "app_windows/shell.hpp"
#include "support/log.hpp"
#include "window-state/state_file.hpp"

namespace corvanta::app_windows {

namespace {

using namespace window_state;

constexpr std::chrono::milliseconds quiet_time{1000};

Monitor to_monitor(const platform::MonitorInfo& info)
{
    return Monitor{info.x, info.y, static_cast<std::uint32_t>(info.width), static_cast<std::uint32_t>(info.height), info.scale};
}

// One window of the shell; every call is carried to the main thread.
class ShellWindow final : public WindowAccess {
public:
    ShellWindow(Shell& shell, std::string label) : m_shell(shell), m_label(std::move(label)) {}

    // Returns whatever the call answers. The call is captured by reference, which works because
    // on_main gives the result back before this returns.
    template<typename Call>
    auto ask(Call call)
    {
        return m_shell.on_main([&] { return call(m_shell.webviews()); });
    }

    std::string label() const override { return m_label; }
    Result<bool> is_minimized() override { return ask([&](auto& w) { return w.is_minimized(m_label); }); }
    Result<bool> is_maximized() override { return ask([&](auto& w) { return w.is_maximized(m_label); }); }
    Result<bool> is_fullscreen() override { return ask([&](auto& w) { return w.is_fullscreen(m_label); }); }
    Result<bool> is_visible() override { return ask([&](auto& w) { return w.is_visible(m_label); }); }
    Result<PhysicalSize> inner_size() override
    {
        auto size = TRY(ask([&](auto& w) { return w.inner_size(m_label); }));
        // Negative sizes become 0 before the cast, since -1 as an unsigned 32-bit number would be
        // 4294967295.
        return PhysicalSize{static_cast<std::uint32_t>(std::max(size.width, 0)), static_cast<std::uint32_t>(std::max(size.height, 0))};
    }
    Result<double> scale_factor() override { return ask([&](auto& w) { return w.scale_factor(m_label); }); }
    Result<std::pair<std::int32_t, std::int32_t>> outer_position() override
    {
        auto point = TRY(ask([&](auto& w) { return w.outer_position(m_label); }));
        return std::pair(point.x, point.y);
    }
    Result<std::optional<Monitor>> current_monitor() override
    {
        auto monitor = TRY(ask([&](auto& w) { return w.current_monitor(m_label); }));
        return monitor ? std::optional(to_monitor(*monitor)) : std::nullopt;
    }
    Result<std::vector<Monitor>> monitors() override
    {
        std::vector<Monitor> list;
        for (const auto& info : TRY(ask([&](auto& w) { return w.monitors(); })))
            list.push_back(to_monitor(info));
        return list;
    }
    Status set_size(double width, double height) override
    {
        // Adding 0.5 before the cut to int rounds a size to the nearest whole unit: 729.6 becomes
        // 730 and 729.4 becomes 729.
        return ask([&](auto& w) { return w.resize(m_label, {int(width + 0.5), int(height + 0.5)}); });
    }
    Status set_position(std::int32_t x, std::int32_t y) override
    {
        return ask([&](auto& w) { return w.set_outer_position(m_label, {x, y}); });
    }
    Status center() override { return ask([&](auto& w) { return w.center(m_label); }); }
    Status set_maximized(bool on) override { return ask([&](auto& w) { return w.maximize(m_label, on); }); }
    Status set_fullscreen(bool on) override { return ask([&](auto& w) { return w.set_fullscreen(m_label, on); }); }

private:
    Shell& m_shell;
    std::string m_label;
};

void print_save_failure(const Status& saved)
{
    if (!saved)
        log::err("Failed to save window state: " + saved.error().message);
}

}

// The cache reads from m_folder, not from the parameter, which has been moved from by then;
// m_folder must therefore stay declared before m_cache. The save callbacks capture this, so the
// object must stay at its address. Main's saves include the maximized flag, history's do not.
WindowStates::WindowStates(Shell& shell, std::filesystem::path folder, std::set<std::string, std::less<>> excluded)
    : m_shell(shell)
    , m_folder(std::move(folder))
    , m_cache(std::move(excluded), read_window_states(m_folder))
    , m_main_saves(quiet_time, [this] { print_save_failure(save_all(flag_size | flag_position | flag_maximized)); })
    , m_history_saves(quiet_time, [this] { print_save_failure(save_all(flag_size | flag_position)); })
{
}

// Null means the window does not exist or the question could not be answered. The result refers to
// the shell and must not outlive it.
std::unique_ptr<WindowAccess> WindowStates::find(const std::string& label)
{
    bool exists = m_shell.on_main([&]() -> Result<bool> { return m_shell.webviews().has_window(label); }).value_or(false);
    if (!exists)
        return nullptr;
    return std::make_unique<ShellWindow>(m_shell, label);
}

void WindowStates::on_window_ready(const std::string& label)
{
    if (m_cache.is_excluded(label))
        return;
    // The result of the restore is discarded, so the label still goes through ensure when it
    // fails.
    ShellWindow window(m_shell, label);
    (void)restore_window_state(m_cache, window, all_flags);
    m_cache.ensure(label);
}

void WindowStates::on_window_event(const platform::WindowEvent& event)
{
    using Kind = platform::WindowEventKind;
    if (m_cache.is_excluded(event.label))
        return;
    // The state is read while the window still exists. This updates the cache only; writing it to
    // the folder is left to a save.
    if (event.kind == Kind::CloseRequested)
        refresh(event.label, all_flags);
    bool geometry = event.kind == Kind::Resized || event.kind == Kind::Moved;
    if (event.label == "main" && geometry) {
        // The entry follows a maximize or restore at once.
        if (event.kind == Kind::Resized)
            refresh(event.label, flag_maximized);
        // The trigger leads to save_all, so the save is not limited to the window that moved.
        m_main_saves.trigger();
    } else if (event.label == "history" && geometry) {
        m_history_saves.trigger();
    }
}

void WindowStates::refresh(const std::string& label, std::uint32_t flags)
{
    if (auto window = find(label))
        refresh_cached_state(m_cache, *window, flags);
}

Status WindowStates::save_all(std::uint32_t flags)
{
    return save_all_window_states(m_cache, [this](const std::string& label) { return find(label); }, flags, m_folder);
}

Status WindowStates::restore(const std::string& label, std::uint32_t flags)
{
    // Flags are checked first, so invalid ones are reported even when the window is missing too.
    TRY_STATUS(check_state_flags(flags));
    auto window = find(label);
    if (!window)
        return fail("Couldn't find window with label: " + label);
    return restore_window_state(m_cache, *window, flags);
}

Status WindowStates::switch_layout(const std::string& label, const std::string& save_key, const std::string& restore_key)
{
    auto window = find(label);
    // A missing window is a success here, unlike in restore, and neither key is touched.
    if (!window)
        return {};
    return switch_window_layout(m_cache, *window, save_key, restore_key, m_folder);
}

Status check_state_flags(std::uint32_t flags)
{
    // The plain comparison works because the valid flags fill the low bits up to 63: 63 passes and
    // 64 fails.
    if (flags > all_flags)
        return fail("Invalid state flags bits: " + std::to_string(flags));
    return {};
}

}
