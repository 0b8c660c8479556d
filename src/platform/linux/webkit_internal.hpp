#pragma once
// Shared between the files of the Linux webviews; nothing outside uses it.
#include "platform/linux/hidden_release.hpp"
#include "platform/linux/webkit_webviews.hpp"

#include <gtk/gtk.h>
#include <map>
#include <optional>
#include <memory>
#include <thread>
#include <webkit2/webkit2.h>

namespace corvanta::platform::webkit {

struct View {
    std::string label;
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    WebKitUserContentManager* content = nullptr;
    std::string token;
    std::string shown_token;  // the token of the document on screen
    std::string init_script;
    std::string outside_link;  // an outside address the user just clicked
    bool minimized = false;
    bool maximized = false;
    bool fullscreen = false;
    bool decorated = true;
    std::optional<Size> min_size;
    std::optional<Size> max_size;
    // The last geometry seen while mapped (logical), answered while hidden.
    std::optional<GdkRectangle> frame;
    // The borders' width and height the window manager gives this window
    // (logical), known before it is first mapped.
    std::optional<GdkRectangle> extents;
    std::optional<GdkRectangle> last_configure;
};

// What the bridge and the schemes need from the owner of the views.
class Host {
public:
    virtual ~Host() = default;
    virtual const WebkitOptions& options() const = 0;
    virtual const WebviewHooks& hooks() const = 0;
};

// The webviews; created by make_webkit_webviews.
class WebkitWebviews final : public Webviews, public Host {
public:
    explicit WebkitWebviews(WebkitOptions options);
    ~WebkitWebviews() override;

    const WebkitOptions& options() const override { return m_options; }
    const WebviewHooks& hooks() const override { return m_hooks; }
    void set_hooks(WebviewHooks hooks) override { m_hooks = std::move(hooks); }
    void post(std::function<void()> work) override;
    bool on_main_thread() const override { return std::this_thread::get_id() == m_main_thread; }
    void quit(int status) override;

    Status create_window(const WindowOptions& options) override;
    bool has_window(std::string_view label) const override { return find(label) != nullptr; }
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
    std::optional<Point> pointer_position() const override;
    Result<bool> is_foreground(std::string_view label) const override;
    Result<bool> has_keyboard_focus(std::string_view label) const override;
    Status evaluate(std::string_view label, const std::string& script) override;
    std::string page_url(std::string_view label) const override;

    void forget(View* view);
    WebKitWebView* automation_view() const;

    View* find(std::string_view label) const;
    Result<View*> window(std::string_view label) const;
    HiddenRelease& hidden_release() { return m_hidden_release; }

private:
    WebKitWebView* new_web_view(View& view, const WindowOptions& options);
    void apply_options(View& view, const WindowOptions& options);
    void connect_signals(View& view);

    WebkitOptions m_options;
    WebviewHooks m_hooks;
    std::thread::id m_main_thread = std::this_thread::get_id();
    WebKitWebContext* m_context = nullptr;
    std::map<std::string, std::unique_ptr<View>, std::less<>> m_views;
    HiddenRelease m_hidden_release;
};

bool shows_own_page(const Host& host, const View& view);
bool shows_own_scheme(const Host& host, const char* uri);

// Size hints carry both limits at once; setting one alone drops the other.
void apply_size_hints(View& view);
// Records the frame of a mapped window and learns the frame extents.
void remember_frame(View& view);

// The per-view message channel and the bridge script of each page load.
void attach_bridge(Host& host, View& view);
void detach_bridge(View& view);
// For the page now loading: a fresh token, and the bridge script only when
// the page is one of the program's own.
void renew_bridge_script(Host& host, View& view);
// No bridge for whatever loads next, and the last token is void.
void withdraw_bridge_script(Host& host, View& view);
// After a refused load: the document on screen keeps the token it has.
void restore_bridge_script(Host& host, View& view);

void register_schemes(Host& host, WebKitWebContext* context);

// Files dropped onto the view go to the file-drop hook, not to the page.
void attach_file_drop(Host& host, View& view);

}
