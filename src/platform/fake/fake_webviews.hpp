#pragma once
// In-process webviews for tests: windows are records, posted work waits in a
// queue the test runs, scripts sent to pages are kept, and any operation of
// one window can be made to fail.
#include "platform/webview.hpp"

#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace corvanta::platform {

struct FakeWindow {
    WindowOptions options;
    bool visible = false;
    bool minimized = false;
    bool maximized = false;
    bool focused = false;
    bool fullscreen = false;
    bool cursor_visible = true;
    bool devtools_open = false;
    int x = 0;
    int y = 0;
    double scale = 1;
    std::vector<std::string> scripts;  // evaluated in the page, in order
};

class FakeWebviews final : public Webviews {
public:
    void set_hooks(WebviewHooks hooks) override { m_hooks = std::move(hooks); }
    const WebviewHooks& hooks() const { return m_hooks; }
    void post(std::function<void()> work) override;
    bool on_main_thread() const override { return std::this_thread::get_id() == m_main; }
    void quit(int status) override { m_quit_status = status; }

    // Runs queued work until `done` holds or a second passes; false on time-out.
    bool run_until(const std::function<bool()>& done);
    void run_pending();
    // The next call of `operation` ("create", "show", "hide", ...) fails for `label`.
    void fail_next(const std::string& operation, const std::string& label);
    FakeWindow* window(std::string_view label);
    // A desktop drop of files (local paths) onto the window; reaches the hook
    // only when the window takes file drops. False when it does not.
    bool drop_files(std::string_view label, const std::vector<std::string>& paths);
    std::optional<int> quit_status() const { return m_quit_status; }
    // The desktop the windows live on; all settable.
    std::vector<MonitorInfo> monitor_list{MonitorInfo{0, 0, 1920, 1080, 1, 0, 0, 1920, 1040}};
    std::optional<Point> pointer = Point{100, 500};
    std::string foreground;  // the label of the active window, if ours
    Size frame{0, 0};        // the frame's extra width and height
    bool devtools = false;   // a build with developer tools

    Status create_window(const WindowOptions& options) override;
    bool has_window(std::string_view label) const override { return m_windows.contains(label); }
    std::vector<std::string> labels() const override;
    Status show(std::string_view label) override;
    Status hide(std::string_view label) override;
    Status focus(std::string_view label) override;
    Status minimize(std::string_view label) override;
    Status unminimize(std::string_view label) override;
    Status maximize(std::string_view label, bool maximized) override;
    Status destroy(std::string_view label) override;
    Status move(std::string_view label, int x, int y) override;
    Status resize(std::string_view label, Size size) override;
    Status set_min_size(std::string_view label, Size size) override;
    Status set_always_on_top(std::string_view label, bool on_top) override;
    Status set_decorations(std::string_view label, bool decorated) override;
    Status set_title(std::string_view label, std::string_view title) override;
    Status start_dragging(std::string_view label) override;
    Result<WindowGeometry> geometry(std::string_view label) const override;
    Result<bool> is_visible(std::string_view label) const override;
    Result<bool> is_minimized(std::string_view label) const override;
    Result<bool> is_maximized(std::string_view label) const override;
    Result<bool> is_fullscreen(std::string_view label) const override;
    Status set_fullscreen(std::string_view label, bool fullscreen) override;
    Status set_max_size(std::string_view label, Size size) override;
    Status center(std::string_view label) override;
    Status set_cursor_visible(std::string_view label, bool visible) override;
    Status toggle_devtools(std::string_view label) override;
    Result<Size> inner_size(std::string_view label) const override;
    Result<Size> outer_size(std::string_view label) const override;
    Result<Point> outer_position(std::string_view label) const override;
    Status set_outer_position(std::string_view label, Point position) override;
    Result<double> scale_factor(std::string_view label) const override;
    Result<std::optional<MonitorInfo>> current_monitor(std::string_view label) const override;
    Result<std::vector<MonitorInfo>> monitors() const override;
    std::optional<Point> pointer_position() const override { return pointer; }
    Result<bool> is_foreground(std::string_view label) const override;
    Result<bool> has_keyboard_focus(std::string_view label) const override;
    Status evaluate(std::string_view label, const std::string& script) override;
    std::string page_url(std::string_view label) const override;

private:
    void notify(std::string_view label, WindowEventKind kind);
    Result<FakeWindow*> find(std::string_view operation, std::string_view label);
    Result<const FakeWindow*> find(std::string_view label) const;

    WebviewHooks m_hooks;
    std::thread::id m_main = std::this_thread::get_id();
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_queue;
    std::map<std::string, FakeWindow, std::less<>> m_windows;
    std::set<std::pair<std::string, std::string>> m_failures;
    std::optional<int> m_quit_status;
};

}
