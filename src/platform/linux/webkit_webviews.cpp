/*
 * Creates the windows and their web views, keeps their records by label in m_views, and turns GTK
 * and WebKit signals into calls of the hooks. create_window builds a record and connect_signals
 * ties its callbacks to one WindowBinding. A navigation passes on_decide_policy_cb, which notes a
 * clicked outside link, and on_load_changed_cb, which renews the bridge script or refuses the
 * page; decide_response can still refuse the answer. Every closed window ends in on_destroy_cb,
 * whose call to forget deletes the record.
 */
#include "platform/linux/webkit_internal.hpp"
#include "platform/linux/main_loop_jobs.hpp"
#include "platform/linux/webkit_tuning.hpp"

#include <map>
#include <thread>

namespace corvanta::platform::webkit {

namespace {

// Written by quit before it ends the loop and read by run_gtk_main_loop afterwards, which has no
// WebkitWebviews at hand.
int quit_status = 0;

// Handed to the signal callbacks of one window. The GTK window owns it as object data; both
// pointers are borrowed.
struct WindowBinding {
    WebkitWebviews* owner;
    View* view;
};

void emit_window_event(WebkitWebviews& owner, const View& view, WindowEventKind kind);


gboolean on_delete_cb(GtkWidget*, GdkEvent*, gpointer data)
{
    auto* binding = static_cast<WindowBinding*>(data);
    const auto& hook = binding->owner->hooks().on_window_event;
    // TRUE keeps the window open, and FALSE lets GTK go on to destroy it. Without a hook a close
    // request therefore closes the window.
    return hook && hook(WindowEvent{binding->view->label, WindowEventKind::CloseRequested}) ? TRUE : FALSE;
}

void on_destroy_cb(GtkWidget*, gpointer data)
{
    auto* binding = static_cast<WindowBinding*>(data);
    // The release timer and the hook both read the label from the record, so they run before
    // forget deletes it. The binding itself lasts until the window is finalized and stays usable
    // through this function.
    binding->owner->hidden_release().hidden(binding->view->label);
    emit_window_event(*binding->owner, *binding->view, WindowEventKind::Destroyed);
    // Nothing may reach the view's record once it is gone.
    g_signal_handlers_disconnect_by_data(binding->view->window, binding);
    g_signal_handlers_disconnect_by_data(binding->view->view, binding);
    binding->owner->forget(binding->view);
}

// Mapped and unmapped on the screen, whoever hid the window (a minimize too).
gboolean on_map_cb(GtkWidget*, GdkEvent* event, gpointer data)
{
    auto* binding = static_cast<WindowBinding*>(data);
    bool mapped = event->type == GDK_MAP;
    if (mapped)
        binding->owner->hidden_release().shown(binding->view->label);
    else
        binding->owner->hidden_release().hidden(binding->view->label);
    emit_window_event(*binding->owner, *binding->view, mapped ? WindowEventKind::Shown : WindowEventKind::Hidden);
    return FALSE;
}

gboolean on_focus_cb(GtkWidget*, GdkEventFocus* event, gpointer data)
{
    auto* binding = static_cast<WindowBinding*>(data);
    emit_window_event(*binding->owner, *binding->view, event->in ? WindowEventKind::Focused : WindowEventKind::Unfocused);
    return FALSE;
}

gboolean on_state_cb(GtkWidget*, GdkEventWindowState* event, gpointer data)
{
    auto* binding = static_cast<WindowBinding*>(data);
    View& view = *binding->view;
    // Taken from the event, so is_minimized and is_fullscreen answer what the window manager did,
    // not what was last asked of it.
    view.minimized = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    view.maximized = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    view.fullscreen = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    // Geometry followers learn of a maximize or fullscreen change at once.
    if (event->changed_mask & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN))
        emit_window_event(*binding->owner, view, WindowEventKind::Resized);
    return FALSE;
}

// GTK sends one event for moves and resizes alike, so the kind comes from comparing it with the
// previous one. Going from 800x600 at 10,20 to 900x600 at 10,20 sends only Resized; a repeat of
// the same values sends nothing, and the first event of a window sends both.
gboolean on_configure_cb(GtkWidget*, GdkEventConfigure* event, gpointer data)
{
    auto* binding = static_cast<WindowBinding*>(data);
    View& view = *binding->view;
    GdkRectangle now{event->x, event->y, event->width, event->height};
    auto before = view.last_configure;
    view.last_configure = now;
    remember_frame(view);
    if (!before || before->x != now.x || before->y != now.y)
        emit_window_event(*binding->owner, view, WindowEventKind::Moved);
    if (!before || before->width != now.width || before->height != now.height)
        emit_window_event(*binding->owner, view, WindowEventKind::Resized);
    return FALSE;
}

// Windows show only the program's own pages. A page on its way elsewhere is
// stopped and kept; a link the user clicked goes to the user's browser.
void refuse_outside_page(WebkitWebviews& owner, View& view, const std::string& uri)
{
    // The bridge goes first, so that an outside document that still gets through finds neither a
    // script nor a valid token.
    withdraw_bridge_script(owner, view);
    webkit_web_view_stop_loading(view.view);
    // Only the very address the user clicked is opened outside. A navigation begun by a script, or
    // a redirect from the clicked address to another one, is just stopped.
    if (uri == view.outside_link && owner.options().open_outside)
        owner.options().open_outside(uri);
    // A click counts once: a later load of the same address without a click must not open the
    // browser again.
    view.outside_link.clear();
}

// The answer to a load of the window's own document, before anything of it is
// shown: one from elsewhere is refused there, and the page on screen stays
// as it was, bridge and all (no round trip through a shown outside page).
gboolean decide_response(WindowBinding& binding, WebKitResponsePolicyDecision* decision)
{
    // Frames and subresources are not judged here; FALSE leaves them to WebKit's default handling.
    if (!webkit_response_policy_decision_is_main_frame_main_resource(decision))
        return FALSE;
    std::string uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(decision));
    if (shows_own_scheme(*binding.owner, uri.c_str()))
        return FALSE;
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    if (uri == binding.view->outside_link && binding.owner->options().open_outside)
        binding.owner->options().open_outside(uri);
    binding.view->outside_link.clear();
    // The refused load may have renewed the token when it started, while the document that stays
    // on screen still uses its own.
    restore_bridge_script(*binding.owner, *binding.view);
    return TRUE;
}

gboolean on_decide_policy_cb(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
{
    auto* binding = static_cast<WindowBinding*>(data);
    // Must come first: the cast below is valid only for the two navigation types, not for a
    // response.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
        return decide_response(*binding, WEBKIT_RESPONSE_POLICY_DECISION(decision));
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // Both conditions are needed. A form sent by hand is a user gesture but no link click, and a
    // link clicked by a script is no user gesture.
    bool clicked = webkit_navigation_action_is_user_gesture(action)
        && webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        // Pages open no windows of their own.
        if (clicked && !shows_own_scheme(*binding->owner, uri.c_str()) && binding->owner->options().open_outside)
            binding->owner->options().open_outside(uri);
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    // Frames are left to the page's security policy; which navigation is the
    // window's own shows when its load starts.
    binding->view->outside_link = clicked && !shows_own_scheme(*binding->owner, uri.c_str()) ? uri : std::string();
    // FALSE lets the load begin. If it turns out to be the window's own and leads outside,
    // refuse_outside_page or decide_response stops it and looks at outside_link.
    return FALSE;
}

void on_load_changed_cb(WebKitWebView* web_view, WebKitLoadEvent event, gpointer data)
{
    auto* binding = static_cast<WindowBinding*>(data);
    const auto& hook = binding->owner->hooks().on_page_load;
    const char* uri = webkit_web_view_get_uri(web_view);
    // A stopped load ends with FINISHED too, when nothing is left to stop, so that event is
    // exempt. The address may be null, which the call below turns into an empty string.
    if (event != WEBKIT_LOAD_FINISHED && !shows_own_scheme(*binding->owner, uri)) {
        refuse_outside_page(*binding->owner, *binding->view, uri ? uri : "");
        // Shown after all (an address that changed late): leave it at once.
        if (event == WEBKIT_LOAD_COMMITTED && webkit_web_view_can_go_back(web_view))
            webkit_web_view_go_back(web_view);
        return;
    }
    if (event == WEBKIT_LOAD_STARTED || event == WEBKIT_LOAD_REDIRECTED) {
        // A redirect renews as well, since the script depends on the address the load has now, not
        // on the one it started with.
        renew_bridge_script(*binding->owner, *binding->view);
    } else if (event == WEBKIT_LOAD_COMMITTED) {
        // Only now does a new document replace the one on screen; a load
        // refused before this point leaves that one (and its listeners).
        binding->view->shown_token = binding->view->token;
        if (hook)
            hook(binding->view->label, PageLoadStage::Started);
    } else if (event == WEBKIT_LOAD_FINISHED) {
        if (hook)
            hook(binding->view->label, PageLoadStage::Finished);
        binding->owner->hidden_release().page_loaded();
    }
}

// Hands the driver the window that already exists under automation_label instead of opening a new
// one; the answer is null while there is none.
WebKitWebView* on_automation_view_cb(WebKitAutomationSession*, gpointer data)
{
    return static_cast<WebkitWebviews*>(data)->automation_view();
}

void on_automation_started_cb(WebKitWebContext*, WebKitAutomationSession* session, gpointer data)
{
    auto* owner = static_cast<WebkitWebviews*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, owner->options().app_name.c_str());
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_view_cb), owner);
}

// The hook's answer matters only for CloseRequested, which on_delete_cb sends itself; here it is
// dropped.
void emit_window_event(WebkitWebviews& owner, const View& view, WindowEventKind kind)
{
    if (const auto& hook = owner.hooks().on_window_event)
        hook(WindowEvent{view.label, kind});
}

// Passes the binding as the handler's data, which is what on_destroy_cb matches when it
// disconnects by data. A handler connected with other data would survive that step.
template<typename Signal>
void connect(gpointer instance, const char* name, Signal callback, WindowBinding* binding)
{
    g_signal_connect(instance, name, G_CALLBACK(callback), binding);
}

// Once every window has been hidden this long, the program hands its free heap back.
constexpr std::chrono::seconds hidden_release_delay{30};

// Runs the work once. The function is copied to the heap because the timeout outlives this call,
// and GLib deletes it when the source goes. The low priority lets pending input and drawing go
// first.
void run_later_on_main_loop(std::chrono::milliseconds delay, std::function<void()> work)
{
    g_timeout_add_full(G_PRIORITY_LOW, static_cast<guint>(delay.count()),
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(work)), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}

// The context's callbacks keep this object's address, both as Host and as signal data, so it must
// stay in place for as long as the context calls back.
WebkitWebviews::WebkitWebviews(WebkitOptions options)
    : m_options(std::move(options)), m_hidden_release(hidden_release_delay, run_later_on_main_loop, trim_program_heap)
{
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", m_options.data_folder.c_str(), "base-cache-directory", m_options.cache_folder.c_str(), nullptr);
    m_context = new_small_tool_context(data);
    g_object_unref(data);
    // Done before a view can exist, so that the first page load finds its scheme known.
    register_schemes(*this, m_context);
    if (m_options.automation) {
        webkit_web_context_set_automation_allowed(m_context, TRUE);
        g_signal_connect(m_context, "automation-started", G_CALLBACK(on_automation_started_cb), this);
    }
}

WebkitWebviews::~WebkitWebviews()
{
    // Each destroy runs on_destroy_cb, and forget erases that entry from m_views. The loop
    // therefore takes the first entry anew each time; an iterator kept across the call would
    // dangle. The context is released only after the last view.
    while (!m_views.empty())
        gtk_widget_destroy(m_views.begin()->second->window);
    g_object_unref(m_context);
}

void WebkitWebviews::post(std::function<void()> work)
{
    post_to_main_loop(std::move(work));
}

void WebkitWebviews::quit(int status)
{
    quit_status = status;
    gtk_main_quit();
}

WebKitWebView* WebkitWebviews::new_web_view(View& view, const WindowOptions& options)
{
    WebKitSettings* settings = new_small_tool_settings(m_options.devtools);
    // This reference belongs to the record and is dropped in forget.
    view.content = webkit_user_content_manager_new();
    // Every window after the first shares the first one's web process.
    WebKitWebView* related = nullptr;
    // The new record is not in m_views yet, so this finds earlier windows only, and related stays
    // null for the first one.
    for (const auto& [label, other] : m_views)
        if (other->view) {
            related = WEBKIT_WEB_VIEW(other->view);
            break;
        }
    // The pages are our own: the audio player starts a track after the
    // source check answers, no longer inside the click that asked for it.
    WebKitWebsitePolicies* policies = webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
    // Properties such as web-context, related-view and is-controlled-by-automation can be given
    // only at construction, hence g_object_new instead of setters.
    auto* web_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", m_context,
        "user-content-manager", view.content, "settings", settings, "related-view", related,
        "website-policies", policies, "is-controlled-by-automation", m_options.automation ? TRUE : FALSE, nullptr));
    g_object_unref(policies);
    g_object_unref(settings);
    // One half of transparency; the other is the window's visual with an alpha channel, chosen in
    // apply_options.
    if (options.transparent) {
        GdkRGBA clear{0, 0, 0, 0};
        webkit_web_view_set_background_color(web_view, &clear);
    }
    return web_view;
}

void WebkitWebviews::apply_options(View& view, const WindowOptions& options)
{
    GtkWindow* window = GTK_WINDOW(view.window);
    gtk_window_set_title(window, options.title.c_str());
    gtk_window_set_default_size(window, options.size.width, options.size.height);
    gtk_window_set_decorated(window, options.decorations);
    gtk_window_set_resizable(window, options.resizable);
    gtk_window_set_keep_above(window, options.always_on_top);
    gtk_window_set_skip_taskbar_hint(window, options.skip_taskbar);
    if (options.transparent)
        if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(view.window)))
            gtk_widget_set_visual(view.window, visual);
    gtk_window_set_focus_on_map(window, options.focus);
    view.decorated = options.decorations;
    view.min_size = options.min_size;
    view.max_size = options.max_size;
    view.init_script = options.init_script;
    // Reads the limits from the record, so they have to be stored above first.
    apply_size_hints(view);
    if (!options.minimizable || !options.maximizable) {
        // The functions are set on the GdkWindow, which exists only once the widget is realized.
        // The visual has to be chosen before that, so this block stays last.
        gtk_widget_realize(view.window);
        // For a window that may be maximized but not minimized this is 8 | 0, and the call below
        // passes 1 | 8 = 9.
        int removed = (options.minimizable ? 0 : GDK_FUNC_MINIMIZE) | (options.maximizable ? 0 : GDK_FUNC_MAXIMIZE);
        // With GDK_FUNC_ALL set, the other bits name the functions taken away.
        gdk_window_set_functions(gtk_widget_get_window(view.window), static_cast<GdkWMFunction>(GDK_FUNC_ALL | removed));
    }
}

void WebkitWebviews::connect_signals(View& view)
{
    auto* binding = new WindowBinding{this, &view};
    // Tied to the window's finalization, which comes after the destroy signal, so on_destroy_cb
    // can still read the binding.
    g_object_set_data_full(G_OBJECT(view.window), "corvanta-binding", binding,
        [](gpointer data) { delete static_cast<WindowBinding*>(data); });
    connect(view.window, "delete-event", on_delete_cb, binding);
    connect(view.window, "destroy", on_destroy_cb, binding);
    connect(view.window, "map-event", on_map_cb, binding);
    connect(view.window, "unmap-event", on_map_cb, binding);
    connect(view.window, "focus-in-event", on_focus_cb, binding);
    connect(view.window, "focus-out-event", on_focus_cb, binding);
    connect(view.window, "window-state-event", on_state_cb, binding);
    connect(view.window, "configure-event", on_configure_cb, binding);
    connect(view.view, "load-changed", on_load_changed_cb, binding);
    connect(view.view, "decide-policy", on_decide_policy_cb, binding);
    attach_bridge(*this, view);
}

Status WebkitWebviews::create_window(const WindowOptions& options)
{
    // Labels are the keys of m_views, so an empty or taken one is refused before any widget is
    // made.
    if (options.label.empty() || find(options.label))
        return fail("a window with the label " + options.label + " already exists");
    auto owned = std::make_unique<View>();
    View& view = *owned;
    view.label = options.label;
    view.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    view.view = new_web_view(view, options);
    // The container takes over the view's floating reference, so the view goes with its window and
    // is not unreferenced elsewhere.
    gtk_container_add(GTK_CONTAINER(view.window), GTK_WIDGET(view.view));
    gtk_widget_show(GTK_WIDGET(view.view));
    // Only the pointer moves into the map; the reference named view stays valid. The record must
    // be findable before signals and page loads can reach the hooks.
    m_views.emplace(options.label, std::move(owned));
    apply_options(view, options);
    connect_signals(view);
    if (options.file_drop)
        attach_file_drop(*this, view);
    renew_bridge_script(*this, view);
    webkit_web_view_load_uri(view.view, options.url.c_str());
    // A new window counts as hidden until on_map_cb reports it shown, so one created invisible is
    // accounted for from the start.
    m_hidden_release.hidden(view.label);
    if (options.visible)
        gtk_widget_show(view.window);
    return {};
}

// Reached through the window's destroy signal. The erase deletes the record and so comes last;
// View pointers still held for this window dangle afterwards.
void WebkitWebviews::forget(View* view)
{
    detach_bridge(*view);
    g_object_unref(view->content);
    m_views.erase(view->label);
}

WebKitWebView* WebkitWebviews::automation_view() const
{
    View* view = find(m_options.automation_label);
    return view ? view->view : nullptr;
}

// Null for an unknown label. The pointer is borrowed and holds until the window is destroyed.
View* WebkitWebviews::find(std::string_view label) const
{
    auto found = m_views.find(label);
    return found == m_views.end() ? nullptr : found->second.get();
}

Result<View*> WebkitWebviews::window(std::string_view label) const
{
    if (View* view = find(label))
        return view;
    return fail(ErrorKind::NotFound, no_window_text(label));
}

// Returns copies in the map's sorted order, so a caller may destroy windows while walking through
// them.
std::vector<std::string> WebkitWebviews::labels() const
{
    std::vector<std::string> result;
    for (const auto& [label, view] : m_views)
        result.push_back(label);
    return result;
}

}

namespace corvanta::platform {

// The calling thread becomes the main thread that on_main_thread compares with, so call this on
// the thread that runs the GTK loop.
std::unique_ptr<Webviews> make_webkit_webviews(WebkitOptions options)
{
    return std::make_unique<webkit::WebkitWebviews>(std::move(options));
}

// Blocks until quit ends the loop. The status is 0 when none was set.
int run_gtk_main_loop()
{
    gtk_main();
    close_main_loop_jobs();
    return webkit::quit_status;
}

}
