/*
 * Models windows as plain records in a map, with no real web view behind them. Operations that
 * change a window look it up through find(), which first applies any scripted refusal, then update
 * the record and, where the change calls for it, report an event through the hooks. Queries use
 * the const find(), which ignores refusals. Work posted from other threads waits in a queue until
 * run_pending() or run_until() runs it on the caller's thread. The mutex here guards that queue;
 * window records are touched without it.
 */
#include "platform/fake/fake_webviews.hpp"

#include <chrono>

namespace corvanta::platform {

void FakeWebviews::post(std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
}

void FakeWebviews::run_pending()
{
    // The queue is swapped out so that work runs without the lock and may itself call post().
    // Anything it posts waits for the next run.
    std::vector<std::function<void()>> queue;
    {
        std::lock_guard lock(m_mutex);
        queue.swap(m_queue);
    }
    for (auto& work : queue)
        work();
}

bool FakeWebviews::run_until(const std::function<bool()>& done)
{
    // Bounds the wait to about one second of real time, so a condition that never comes true
    // returns false instead of hanging.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        run_pending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more pass runs work that was queued by the time the condition became true.
    run_pending();
    return true;
}

void FakeWebviews::fail_next(const std::string& operation, const std::string& label)
{
    m_failures.emplace(operation, label);
}

FakeWindow* FakeWebviews::window(std::string_view label)
{
    auto found = m_windows.find(label);
    return found == m_windows.end() ? nullptr : &found->second;
}

Result<FakeWindow*> FakeWebviews::find(std::string_view operation, std::string_view label)
{
    // Erasing the mark makes each scripted refusal work once. It is checked before the lookup, so
    // it is used up even if no window has this label.
    if (m_failures.erase({std::string(operation), std::string(label)}))
        return fail("the window refused to " + std::string(operation));
    if (FakeWindow* found = window(label))
        return found;
    return fail(ErrorKind::NotFound, no_window_text(label));
}

Result<const FakeWindow*> FakeWebviews::find(std::string_view label) const
{
    auto found = m_windows.find(label);
    if (found == m_windows.end())
        return fail(ErrorKind::NotFound, no_window_text(label));
    return &found->second;
}

Status FakeWebviews::create_window(const WindowOptions& options)
{
    // A scripted refusal and a label already in use give the same error; an existing window is
    // left untouched.
    if (m_failures.erase({"create", options.label}) || m_windows.contains(options.label))
        return fail("the window " + options.label + " cannot be created");
    FakeWindow& created = m_windows[options.label];
    created.options = options;
    // Visibility is tracked apart from the options, which keep the value the window was created
    // with.
    created.visible = options.visible;
    return {};
}

bool FakeWebviews::drop_files(std::string_view label, const std::vector<std::string>& paths)
{
    FakeWindow* target = window(label);
    // Returns false without delivering anything unless the window exists, accepts file drops and a
    // hook is set.
    if (!target || !target->options.file_drop || !m_hooks.on_file_drop)
        return false;
    m_hooks.on_file_drop(std::string(label), paths);
    return true;
}

std::vector<std::string> FakeWebviews::labels() const
{
    std::vector<std::string> result;
    for (const auto& [label, window] : m_windows)
        result.push_back(label);
    return result;
}

Status FakeWebviews::show(std::string_view label)
{
    FakeWindow* target = TRY(find("show", label));
    target->visible = true;
    // A minimized window stays off screen, so no Shown event is sent yet; unminimize() sends it
    // later if the window is still visible.
    if (!target->minimized)
        notify(label, WindowEventKind::Shown);
    return {};
}

Status FakeWebviews::hide(std::string_view label)
{
    FakeWindow* target = TRY(find("hide", label));
    target->visible = false;
    target->focused = false;
    notify(label, WindowEventKind::Hidden);
    return {};
}

Status FakeWebviews::focus(std::string_view label)
{
    // Focus is exclusive, so it is taken from the other windows before the target receives it.
    for (auto& [name, window] : m_windows)
        window.focused = false;
    TRY(find("focus", label))->focused = true;
    return {};
}

Status FakeWebviews::minimize(std::string_view label)
{
    // Only the minimized flag changes. The visible flag is kept, which is how unminimize() knows
    // whether to report Shown.
    TRY(find("minimize", label))->minimized = true;
    notify(label, WindowEventKind::Hidden);
    return {};
}

Status FakeWebviews::unminimize(std::string_view label)
{
    FakeWindow* target = TRY(find("unminimize", label));
    target->minimized = false;
    if (target->visible)
        notify(label, WindowEventKind::Shown);
    return {};
}

Status FakeWebviews::maximize(std::string_view label, bool maximized)
{
    TRY(find("maximize", label))->maximized = maximized;
    notify(label, WindowEventKind::Resized);
    return {};
}

Status FakeWebviews::destroy(std::string_view label)
{
    TRY(find("destroy", label));
    // The record goes before the event is sent, so a hook that looks up the label no longer finds
    // the window. Pointers obtained from window() are invalid from here on.
    m_windows.erase(m_windows.find(label));
    if (m_hooks.on_window_event)
        m_hooks.on_window_event(WindowEvent{std::string(label), WindowEventKind::Destroyed});
    return {};
}

Status FakeWebviews::move(std::string_view label, int x, int y)
{
    FakeWindow* target = TRY(find("move", label));
    target->x = x;
    target->y = y;
    notify(label, WindowEventKind::Moved);
    return {};
}

Status FakeWebviews::resize(std::string_view label, Size size)
{
    TRY(find("resize", label))->options.size = size;
    notify(label, WindowEventKind::Resized);
    return {};
}

Status FakeWebviews::set_min_size(std::string_view label, Size size)
{
    TRY(find("set_min_size", label))->options.min_size = size;
    return {};
}

Status FakeWebviews::set_always_on_top(std::string_view label, bool on_top)
{
    TRY(find("set_always_on_top", label))->options.always_on_top = on_top;
    return {};
}

Status FakeWebviews::set_decorations(std::string_view label, bool decorated)
{
    TRY(find("set_decorations", label))->options.decorations = decorated;
    return {};
}

Status FakeWebviews::set_title(std::string_view label, std::string_view title)
{
    TRY(find("set_title", label))->options.title = title;
    return {};
}

Status FakeWebviews::start_dragging(std::string_view label)
{
    TRY(find("start_dragging", label));
    return {};
}

Result<WindowGeometry> FakeWebviews::geometry(std::string_view label) const
{
    const FakeWindow* target = TRY(find(label));
    // Width and height are the unscaled option values, unlike those of inner_size().
    return WindowGeometry{target->x, target->y, target->options.size.width, target->options.size.height, 1};
}

Result<bool> FakeWebviews::is_visible(std::string_view label) const { return TRY(find(label))->visible; }
Result<bool> FakeWebviews::is_minimized(std::string_view label) const { return TRY(find(label))->minimized; }
Result<bool> FakeWebviews::is_maximized(std::string_view label) const { return TRY(find(label))->maximized; }

Status FakeWebviews::evaluate(std::string_view label, const std::string& script)
{
    TRY(find("evaluate", label))->scripts.push_back(script);
    return {};
}

std::string FakeWebviews::page_url(std::string_view label) const
{
    auto target = find(label);
    // An unknown label gives an empty string, since the return type cannot carry an error.
    return target ? (*target)->options.url : "";
}

void FakeWebviews::notify(std::string_view label, WindowEventKind kind)
{
    if (m_hooks.on_window_event)
        m_hooks.on_window_event(WindowEvent{std::string(label), kind});
}

Result<bool> FakeWebviews::is_fullscreen(std::string_view label) const { return TRY(find(label))->fullscreen; }

Status FakeWebviews::set_fullscreen(std::string_view label, bool fullscreen)
{
    TRY(find("set_fullscreen", label))->fullscreen = fullscreen;
    // Reported as a resize although the stored size does not change; maximize() does the same.
    notify(label, WindowEventKind::Resized);
    return {};
}

Status FakeWebviews::set_max_size(std::string_view label, Size size)
{
    TRY(find("set_max_size", label))->options.max_size = size;
    return {};
}

Status FakeWebviews::center(std::string_view label)
{
    FakeWindow* target = TRY(find("center", label));
    Size outer = TRY(outer_size(label));
    // The first monitor is used whichever one the window is on, and at() throws if the list is
    // empty.
    const MonitorInfo& monitor = monitor_list.at(0);
    // Half the free space goes on each side: a work area starting at 0 and 1920 wide puts a window
    // with an outer width of 800 at x = 560. No Moved event is sent.
    target->x = monitor.work_x + (monitor.work_width - outer.width) / 2;
    target->y = monitor.work_y + (monitor.work_height - outer.height) / 2;
    return {};
}

Status FakeWebviews::set_cursor_visible(std::string_view label, bool visible)
{
    TRY(find("set_cursor_visible", label))->cursor_visible = visible;
    return {};
}

Status FakeWebviews::toggle_devtools(std::string_view label)
{
    FakeWindow* target = TRY(find("toggle_devtools", label));
    // Tested after find(), so a missing window or scripted refusal is reported ahead of disabled
    // developer tools.
    if (!devtools)
        return fail(std::string(devtools_refused));
    target->devtools_open = !target->devtools_open;
    return {};
}

Result<Size> FakeWebviews::inner_size(std::string_view label) const
{
    const FakeWindow* target = TRY(find(label));
    // Converts the stored size by the window's scale and drops fractions: a width of 801 at scale
    // 1.5 becomes 1201.
    return Size{int(target->options.size.width * target->scale), int(target->options.size.height * target->scale)};
}

Result<Size> FakeWebviews::outer_size(std::string_view label) const
{
    Size inner = TRY(inner_size(label));
    // The frame is added after scaling, so its size is not multiplied by the scale.
    return Size{inner.width + frame.width, inner.height + frame.height};
}

Result<Point> FakeWebviews::outer_position(std::string_view label) const
{
    const FakeWindow* target = TRY(find(label));
    return Point{target->x, target->y};
}

Status FakeWebviews::set_outer_position(std::string_view label, Point position)
{
    // Goes through move(), so it sends a Moved event and is refused by a failure scripted for
    // "move".
    return move(label, position.x, position.y);
}

Result<double> FakeWebviews::scale_factor(std::string_view label) const { return TRY(find(label))->scale; }

Result<std::optional<MonitorInfo>> FakeWebviews::current_monitor(std::string_view label) const
{
    const FakeWindow* target = TRY(find(label));
    // Only the window's top-left corner decides. The right and bottom edges are exclusive: a
    // monitor at x = 0 and 1920 wide covers 1919, while 1920 belongs to a neighbour starting
    // there. A corner outside every monitor gives a successful but empty result.
    for (const auto& monitor : monitor_list)
        if (target->x >= monitor.x && target->x < monitor.x + monitor.width && target->y >= monitor.y && target->y < monitor.y + monitor.height)
            return std::optional(monitor);
    return std::optional<MonitorInfo>();
}

Result<std::vector<MonitorInfo>> FakeWebviews::monitors() const
{
    // The mark is only looked up, not erased, so unlike the refusals in find() this failure
    // repeats on every call.
    if (m_failures.contains({"monitors", ""}))
        return fail("the monitors cannot be listed");
    return monitor_list;
}

Result<bool> FakeWebviews::is_foreground(std::string_view label) const
{
    // The lookup serves only to report an unknown label. Foreground is separate from the focused
    // flag, and focus() does not change it.
    TRY(find(label));
    return foreground == label;
}

Result<bool> FakeWebviews::has_keyboard_focus(std::string_view label) const
{
    return TRY(find(label))->focused;
}

}
