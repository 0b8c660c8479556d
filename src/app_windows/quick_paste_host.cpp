/*
 * Carries out what the quick-paste logic asks for, using the running shell. Window calls go
 * through on_main, mostly by way of on_window, and come back with the result, so their lambdas can
 * capture locals by reference. The remembered size lives in the window-state cache, while settings
 * and pasting go to the shell's services. Window states may be absent, and the methods that use
 * them then do without.
 */
#include "app_windows/quick_paste_host.hpp"

#include "app_windows/shell.hpp"
#include "app_windows/window_ops.hpp"
#include "app_windows/window_states.hpp"
#include "events/events.hpp"

#include <cmath>
#include <thread>

namespace corvanta::app_windows {

namespace {

using quick_paste::LogicalSize;

// Rounds to the nearest pixel instead of cutting off: 359.6 becomes 360.
platform::Size whole(LogicalSize size) { return {int(std::lround(size.width)), int(std::lround(size.height))}; }

// Lets the positioning code measure and move the window without knowing the shell. Each call makes
// its own trip to the main thread.
class PlacedQuickPaste final : public quickpaste_position::PlacedWindow {
public:
    explicit PlacedQuickPaste(Shell& shell) : m_shell(shell) {}
    Result<std::pair<double, double>> outer_size() override
    {
        auto size = TRY(m_shell.on_main([&] { return m_shell.webviews().outer_size(quickpaste_label); }));
        return std::pair<double, double>(size.width, size.height);
    }
    Status set_outer_position(std::int32_t x, std::int32_t y) override
    {
        return m_shell.on_main([&] { return m_shell.webviews().set_outer_position(quickpaste_label, {x, y}); });
    }

private:
    Shell& m_shell;
};

}

// Has to stand before the methods that call it, because its auto return type must be deduced from
// the body first.
template<typename Call>
auto ShellQuickPasteHost::on_window(Call call)
{
    return m_shell.on_main([&] { return call(m_shell.webviews()); });
}

void ShellQuickPasteHost::sleep(quick_paste::Milliseconds duration) { std::this_thread::sleep_for(duration); }

void ShellQuickPasteHost::spawn_after(quick_paste::Milliseconds delay, std::function<void()> task)
{
    m_shell.spawn_after(delay, std::move(task));
}

bool ShellQuickPasteHost::is_app_locked()
{
    // A setting that is not found, or that holds no boolean, counts as unlocked.
    auto locked = m_shell.services().settings.find(models::setting::isAppLocked.name);
    return locked && locked->value_bool.value_or(false);
}

Status ShellQuickPasteHost::open_main_window() { return open_app_windows(m_shell, true, false); }

std::optional<LogicalSize> ShellQuickPasteHost::remembered_size()
{
    // Empty both without window states and without an entry for this window, so the caller needs
    // its own default size.
    auto* states = m_shell.window_states();
    auto entry = states ? states->cache().get(quickpaste_label) : std::nullopt;
    if (!entry)
        return std::nullopt;
    return LogicalSize{entry->width, entry->height};
}

void ShellQuickPasteHost::remember_size(LogicalSize size)
{
    // Without window states the size is simply not kept. This changes the cache only;
    // save_window_states does the saving.
    if (auto* states = m_shell.window_states())
        states->cache().set_size(quickpaste_label, size.width, size.height);
}

Status ShellQuickPasteHost::save_window_states()
{
    auto* states = m_shell.window_states();
    // Having no window states counts as success, since there is nothing to save.
    return states ? states->save_all(0) : Status();
}

Status ShellQuickPasteHost::emit_closed()
{
    // The closing is announced as the payload of the general window event, whereas the opening
    // below is an event of its own, addressed to the quick-paste label.
    m_shell.emit(std::string(events::window_events), std::string(events::quickpaste_window_closed));
    return {};
}

Status ShellQuickPasteHost::emit_opened()
{
    m_shell.emit(std::string(events::quickpaste_opened), nullptr, std::string(quickpaste_label));
    return {};
}

void ShellQuickPasteHost::paste_history_item(const std::string& history_id)
{
    m_shell.services().paste.paste_history_item(history_id);
}

bool ShellQuickPasteHost::window_exists()
{
    // A failed query reads as no window.
    return on_window([](auto& w) -> Result<bool> { return w.has_window(quickpaste_label); }).value_or(false);
}

Status ShellQuickPasteHost::build_window(LogicalSize size, bool prepared)
{
    platform::WindowOptions options;
    options.label = quickpaste_label;
    options.url = m_shell.page_url("quickpaste-index");
    options.size = whole(size);
    options.min_size = whole(quick_paste::min_size);
    options.max_size = whole(quick_paste::max_size);
    options.always_on_top = true;
    // Created hidden; showing is a separate call, which leaves room to size and move the window
    // first.
    options.visible = false;
    // A window prepared ahead of time must not ask for the focus. The script below tells the page
    // the same fact as a plain JavaScript boolean.
    options.focus = !prepared;
    options.minimizable = false;
    options.maximizable = false;
    options.init_script = std::string("window.isQuickPastePrepared = ") + (prepared ? "true" : "false");
    return m_shell.on_main([&] { return m_shell.create_window(options); });
}

Status ShellQuickPasteHost::set_size(LogicalSize size)
{
    return on_window([&](auto& w) { return w.resize(quickpaste_label, whole(size)); });
}

Status ShellQuickPasteHost::set_title(const std::string& title)
{
    return on_window([&](auto& w) { return w.set_title(quickpaste_label, title); });
}

Result<quickpaste_position::QuickPastePosition> ShellQuickPasteHost::find_position()
{
    // Starts with no pointer, no monitors and no work area; the lambda below fills in what the
    // system can answer.
    quickpaste_position::DesktopFacts facts{std::nullopt, std::vector<window_state::Monitor>{}, std::nullopt};
    m_shell.on_main([&]() -> Status {
        auto& webviews = m_shell.webviews();
        if (auto pointer = webviews.pointer_position())
            facts.pointer = std::pair<double, double>(pointer->x, pointer->y);
        auto listed = webviews.monitors();
        if (!listed) {
            // The error travels inside the facts and the lambda still succeeds, so
            // find_quickpaste_position decides what a missing monitor list means.
            facts.monitors = fail(listed.error());
            return {};
        }
        std::vector<window_state::Monitor> monitors;
        for (const auto& m : *listed)
            monitors.push_back({m.x, m.y, std::uint32_t(m.width), std::uint32_t(m.height), m.scale});
        // Copied, not moved, because nearest_monitor still reads the list below.
        facts.monitors = monitors;
        // The work area of the monitor nearest to the pointer, as the system reports it.
        if (facts.pointer && !listed->empty()) {
            // The index found in monitors is valid for listed too, as one was built from the other
            // in the same order. The emptiness check above keeps it in range.
            const auto& near = (*listed)[quickpaste_position::nearest_monitor(monitors, facts.pointer->first, facts.pointer->second)];
            facts.work_area = quickpaste_position::Rect{double(near.work_x), double(near.work_y), double(near.work_width), double(near.work_height)};
        }
        return {};
    });
    return quickpaste_position::find_quickpaste_position(facts);
}

Status ShellQuickPasteHost::move_window(const quickpaste_position::QuickPastePosition& position)
{
    PlacedQuickPaste window(m_shell);
    return quickpaste_position::move_quickpaste_window(position, window);
}

Status ShellQuickPasteHost::show() { return on_window([](auto& w) { return w.show(quickpaste_label); }); }
Status ShellQuickPasteHost::unminimize() { return on_window([](auto& w) { return w.unminimize(quickpaste_label); }); }
// Answers once the window holds the keyboard (bounded), so a key typed right
// after the command reaches the window. The main thread never waits for itself.
Status ShellQuickPasteHost::focus()
{
    using namespace std::chrono_literals;
    // Gives at most 500 / 5 = 100 polls. Only the sleeps are counted, so the trips to the main
    // thread can stretch the real wait beyond 500 ms.
    constexpr auto poll = 5ms, wait = 500ms;
    TRY_STATUS(on_window([](auto& w) { return w.focus(quickpaste_label); }));
    if (m_shell.webviews().on_main_thread())
        return {};
    for (auto waited = 0ms; waited < wait; waited += poll) {
        // A failed query counts as not focused yet, and polling goes on.
        if (on_window([](auto& w) { return w.has_keyboard_focus(quickpaste_label); }).value_or(false))
            return {};
        std::this_thread::sleep_for(poll);
    }
    // Running out of time is still success: the focus was requested, only its arrival was not
    // seen.
    return {};
}
Status ShellQuickPasteHost::hide() { return on_window([](auto& w) { return w.hide(quickpaste_label); }); }
Status ShellQuickPasteHost::destroy() { return on_window([](auto& w) { return w.destroy(quickpaste_label); }); }
Result<double> ShellQuickPasteHost::scale_factor() { return on_window([](auto& w) { return w.scale_factor(quickpaste_label); }); }

}
