#pragma once
// The windows and webviews the program shows its pages in: window primitives,
// the page scheme handlers, page messages up to the back end and events down.
// Every call runs on the main (GUI) thread; `post` is the way there.
#include "support/result.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvanta::platform {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct Size {
    int width = 0;
    int height = 0;
};

struct WindowOptions {
    std::string label;
    std::string url;  // full address, e.g. "app://localhost/index.html"
    std::string title;
    Size size{800, 600};
    std::optional<Size> min_size;
    std::optional<Size> max_size;
    bool visible = true;
    bool decorations = true;
    bool transparent = false;
    bool resizable = true;
    bool always_on_top = false;
    bool skip_taskbar = false;
    bool focus = true;        // takes the focus when first shown
    bool minimizable = true;  // offers the window manager's minimise button
    bool maximizable = true;
    // Files dropped onto the window go to the file-drop hook as local paths
    // instead of to the page.
    bool file_drop = false;
    // Runs in the top frame only, before the page's own scripts, on every load.
    std::string init_script;
};

// A monitor's whole area and work area (less panels), physical pixels.
struct MonitorInfo {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    double scale = 1;
    int work_x = 0;
    int work_y = 0;
    int work_width = 0;
    int work_height = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

inline constexpr std::string_view devtools_refused = "Developer tools are not available in this build";

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;   // logical pixels
    int height = 0;
    int scale = 1;
};

// Shown and Hidden: the window came onto the screen or left it (hidden, minimized).
enum class WindowEventKind { CloseRequested, Destroyed, Focused, Unfocused, Moved, Resized, Shown, Hidden };

struct WindowEvent {
    std::string label;
    WindowEventKind kind;
};

enum class PageLoadStage { Started, Finished };

struct SchemeRequest {
    std::string uri;
    std::string method;
    Headers headers;
};

struct SchemeResponse {
    int status = 404;
    std::string content_type = "text/plain";
    Headers headers;
    std::string body;
};

using SchemeHandler = std::function<SchemeResponse(const SchemeRequest&)>;

// Answers one command: a JSON value, or a plain error text.
using ReplyFn = std::function<void(bool ok, std::string json_or_error)>;

// The upward call from the pages to the program's command handling. Replies
// may come from any thread; the shell delivers them on the main thread.
class CommandSink {
public:
    virtual ~CommandSink() = default;
    virtual void invoke(const std::string& window_label, const std::string& command,
        nlohmann::json args, ReplyFn reply) = 0;
};

// A message from a page and what the native side itself knows of its sender.
struct PageMessage {
    std::string view_label;
    std::string load_token;  // the token of the view's current page load
    bool own_scheme = false; // the view shows a page of the program's scheme
    std::string json;
};

// Hands the page the reply envelope (JSON text); called on the main thread.
using EnvelopeFn = std::function<void(std::string envelope)>;

struct WebviewHooks {
    SchemeHandler page_scheme;
    SchemeHandler local_file_scheme;
    std::function<void(const PageMessage&, EnvelopeFn)> on_message;
    // Returns true to keep the window from closing.
    std::function<bool(const WindowEvent&)> on_window_event;
    std::function<void(const std::string& label, PageLoadStage stage)> on_page_load;
    // Local paths of files dropped onto a window made with `file_drop`.
    std::function<void(const std::string& label, const std::vector<std::string>& paths)> on_file_drop;
};

class Webviews {
public:
    virtual ~Webviews() = default;

    virtual void set_hooks(WebviewHooks hooks) = 0;
    // Queues work for the main thread; never waits.
    virtual void post(std::function<void()> work) = 0;
    virtual bool on_main_thread() const = 0;
    virtual void quit(int status) = 0;

    virtual Status create_window(const WindowOptions& options) = 0;
    virtual bool has_window(std::string_view label) const = 0;
    virtual std::vector<std::string> labels() const = 0;
    virtual Status show(std::string_view label) = 0;
    virtual Status hide(std::string_view label) = 0;
    virtual Status focus(std::string_view label) = 0;
    virtual Status minimize(std::string_view label) = 0;
    virtual Status unminimize(std::string_view label) = 0;
    virtual Status maximize(std::string_view label, bool maximized) = 0;
    virtual Status destroy(std::string_view label) = 0;
    virtual Status move(std::string_view label, int x, int y) = 0;
    virtual Status resize(std::string_view label, Size size) = 0;
    virtual Status set_min_size(std::string_view label, Size size) = 0;
    virtual Status set_always_on_top(std::string_view label, bool on_top) = 0;
    virtual Status set_decorations(std::string_view label, bool decorated) = 0;
    virtual Status set_title(std::string_view label, std::string_view title) = 0;
    // Lets the user move an undecorated window with the pointer held down.
    virtual Status start_dragging(std::string_view label) = 0;
    virtual Result<WindowGeometry> geometry(std::string_view label) const = 0;
    virtual Result<bool> is_visible(std::string_view label) const = 0;
    virtual Result<bool> is_minimized(std::string_view label) const = 0;
    virtual Result<bool> is_maximized(std::string_view label) const = 0;
    virtual Result<bool> is_fullscreen(std::string_view label) const = 0;
    virtual Status set_fullscreen(std::string_view label, bool fullscreen) = 0;
    virtual Status set_max_size(std::string_view label, Size size) = 0;
    // Centres the outer frame in the work area of the window's monitor.
    virtual Status center(std::string_view label) = 0;
    virtual Status set_cursor_visible(std::string_view label, bool visible) = 0;
    // Opens the page inspector, or closes it when open; refused with
    // `devtools_refused` by a build without developer tools.
    virtual Status toggle_devtools(std::string_view label) = 0;

    // Physical pixels. A hidden window answers its last mapped geometry; a
    // window never mapped answers its requested size with the frame extents
    // learned from earlier decorated windows.
    virtual Result<Size> inner_size(std::string_view label) const = 0;
    virtual Result<Size> outer_size(std::string_view label) const = 0;
    virtual Result<Point> outer_position(std::string_view label) const = 0;
    virtual Status set_outer_position(std::string_view label, Point position) = 0;
    virtual Result<double> scale_factor(std::string_view label) const = 0;
    virtual Result<std::optional<MonitorInfo>> current_monitor(std::string_view label) const = 0;
    virtual Result<std::vector<MonitorInfo>> monitors() const = 0;
    // The pointer on the whole screen, physical pixels; none when unknown.
    virtual std::optional<Point> pointer_position() const = 0;
    // The window is the one the window manager reports as active.
    virtual Result<bool> is_foreground(std::string_view label) const = 0;
    // The window holds the keyboard (with or without a window manager).
    virtual Result<bool> has_keyboard_focus(std::string_view label) const = 0;

    // Runs a script in the top frame of the window's page.
    virtual Status evaluate(std::string_view label, const std::string& script) = 0;
    // The address the window's page was loaded from.
    virtual std::string page_url(std::string_view label) const = 0;
};

inline std::string no_window_text(std::string_view label) { return "Window " + std::string(label) + " not found"; }

}
