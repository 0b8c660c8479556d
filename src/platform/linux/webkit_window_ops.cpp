/*
 * Carries out the commands and queries on a single window by finding its View by label and calling
 * GTK, GDK or WebKit on it. An unknown label ends an operation early with the error from window(),
 * passed on by TRY, while page_url answers an empty string. Minimizing, maximizing and fullscreen
 * are requests to the window manager; the flags in the View change only when the state event comes
 * back. Without a window manager that hands out focus, focus() sets the X input focus directly.
 */
#include "platform/linux/webkit_internal.hpp"

#include <gdk/gdkx.h>
// Xlib names its result type Status; ours is meant below.
#undef Status

namespace corvanta::platform::webkit {

namespace {

GtkWindow* gtk_window(View* view) { return GTK_WINDOW(view->window); }

// False when the window manager does not announce _NET_ACTIVE_WINDOW, and also when none is
// running.
bool window_manager_hands_out_focus(GdkWindow* native)
{
    return gdk_x11_screen_supports_net_wm_hint(gdk_window_get_screen(native), gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW"));
}

// Without a window manager nobody gives a newly mapped window the keyboard;
// it takes it itself once the server has mapped it.
void take_input_focus(GtkWidget* window)
{
    GdkWindow* native = gtk_widget_get_window(window);
    if (!native || !GDK_IS_X11_WINDOW(native))
        return;
    GdkDisplay* display = gdk_window_get_display(native);
    // The window can be unmapped between the check and the request, and X then answers with an
    // error. Untrapped, that error would end the program.
    gdk_x11_display_error_trap_push(display);
    XSetInputFocus(GDK_WINDOW_XDISPLAY(native), GDK_WINDOW_XID(native), RevertToParent, CurrentTime);
    gdk_x11_display_error_trap_pop_ignored(display);
}

// Runs for one map event only and removes itself first. on_map_cb is connected earlier to the same
// signal and has to return FALSE for this handler to be reached.
gboolean on_map_take_focus(GtkWidget* window, GdkEvent*, gpointer)
{
    g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(on_map_take_focus), nullptr);
    take_input_focus(window);
    return FALSE;
}

}

Status WebkitWebviews::show(std::string_view label)
{
    View* view = TRY(window(label));
    // The window manager may place a re-shown window anew; keep its place.
    if (!gtk_widget_get_visible(view->window) && view->frame)
        gtk_window_move(gtk_window(view), view->frame->x, view->frame->y);
    gtk_widget_show(view->window);
    return {};
}

Status WebkitWebviews::hide(std::string_view label)
{
    View* view = TRY(window(label));
    // Has to come before the hide, since the frame is recorded only while the window is mapped;
    // show() moves the window back there.
    remember_frame(*view);
    gtk_widget_hide(view->window);
    return {};
}

Status WebkitWebviews::focus(std::string_view label)
{
    View* view = TRY(window(label));
    // With the server's time, focus-stealing prevention does not refuse a
    // window opened from a global hotkey.
    GdkWindow* native = gtk_widget_get_window(view->window);
    if (native && GDK_IS_X11_WINDOW(native))
        gtk_window_present_with_time(gtk_window(view), gdk_x11_get_server_time(native));
    else
        gtk_window_present(gtk_window(view));
    // Presenting activates the window; this puts the keyboard on the page inside it.
    gtk_widget_grab_focus(GTK_WIDGET(view->view));
    if (native && GDK_IS_X11_WINDOW(native) && !window_manager_hands_out_focus(native)) {
        // Removes a handler left by an earlier call on a window not yet mapped, so that repeated
        // calls leave one at most.
        g_signal_handlers_disconnect_by_func(view->window, reinterpret_cast<gpointer>(on_map_take_focus), nullptr);
        // X refuses the input focus to a window that is not viewable, so otherwise the request
        // waits for the map event.
        if (gdk_window_is_viewable(native))
            take_input_focus(view->window);
        else
            g_signal_connect(view->window, "map-event", G_CALLBACK(on_map_take_focus), nullptr);
    }
    return {};
}

Status WebkitWebviews::minimize(std::string_view label)
{
    gtk_window_iconify(gtk_window(TRY(window(label))));
    return {};
}

Status WebkitWebviews::unminimize(std::string_view label)
{
    gtk_window_deiconify(gtk_window(TRY(window(label))));
    return {};
}

Status WebkitWebviews::maximize(std::string_view label, bool maximized)
{
    GtkWindow* target = gtk_window(TRY(window(label)));
    maximized ? gtk_window_maximize(target) : gtk_window_unmaximize(target);
    return {};
}

Status WebkitWebviews::destroy(std::string_view label)
{
    // Sends no CloseRequested, so the hook cannot keep the window. The View is deleted before this
    // call returns.
    gtk_widget_destroy(TRY(window(label))->window);
    return {};
}

Status WebkitWebviews::move(std::string_view label, int x, int y)
{
    gtk_window_move(gtk_window(TRY(window(label))), x, y);
    return {};
}

Status WebkitWebviews::resize(std::string_view label, Size size)
{
    // Checked before the label, so a bad size is reported as Invalid even for an unknown window.
    if (size.width <= 0 || size.height <= 0)
        return fail(ErrorKind::Invalid, "a window size must be positive");
    gtk_window_resize(gtk_window(TRY(window(label))), size.width, size.height);
    return {};
}

Status WebkitWebviews::set_min_size(std::string_view label, Size size)
{
    View* view = TRY(window(label));
    view->min_size = size;
    apply_size_hints(*view);
    return {};
}

Status WebkitWebviews::set_always_on_top(std::string_view label, bool on_top)
{
    gtk_window_set_keep_above(gtk_window(TRY(window(label))), on_top);
    return {};
}

Status WebkitWebviews::set_decorations(std::string_view label, bool decorated)
{
    View* view = TRY(window(label));
    view->decorated = decorated;
    // The known borders belong to the old decoration, so they are dropped for remember_frame to
    // learn anew.
    view->extents.reset();
    gtk_window_set_decorated(gtk_window(view), decorated);
    return {};
}

Status WebkitWebviews::set_title(std::string_view label, std::string_view title)
{
    // A string_view need not end in a null character, which GTK requires, hence the copy.
    gtk_window_set_title(gtk_window(TRY(window(label))), std::string(title).c_str());
    return {};
}

Status WebkitWebviews::start_dragging(std::string_view label)
{
    GtkWindow* target = gtk_window(TRY(window(label)));
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(target)));
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer)
        return fail("no pointer to drag the window with");
    int x = 0;
    int y = 0;
    // The command comes without a button event to take a place from, so the drag starts at the
    // pointer's present position on the screen, as if by the primary button.
    gdk_device_get_position(pointer, nullptr, &x, &y);
    gtk_window_begin_move_drag(target, GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
    return {};
}

// Values are logical pixels, and the size leaves out the window manager's borders. With a scale of
// 2, a width of 800 covers 1600 device pixels.
Result<WindowGeometry> WebkitWebviews::geometry(std::string_view label) const
{
    View* view = TRY(window(label));
    WindowGeometry geometry;
    gtk_window_get_position(gtk_window(view), &geometry.x, &geometry.y);
    gtk_window_get_size(gtk_window(view), &geometry.width, &geometry.height);
    geometry.scale = gtk_widget_get_scale_factor(view->window);
    return geometry;
}

Result<bool> WebkitWebviews::is_visible(std::string_view label) const
{
    // Tells whether the window was shown, not whether it can be seen: a minimized window still
    // answers true.
    return static_cast<bool>(gtk_widget_get_visible(TRY(window(label))->window));
}

Result<bool> WebkitWebviews::is_minimized(std::string_view label) const
{
    return TRY(window(label))->minimized;
}

Result<bool> WebkitWebviews::is_maximized(std::string_view label) const
{
    return static_cast<bool>(gtk_window_is_maximized(gtk_window(TRY(window(label)))));
}

Result<bool> WebkitWebviews::is_fullscreen(std::string_view label) const
{
    return TRY(window(label))->fullscreen;
}

Status WebkitWebviews::set_fullscreen(std::string_view label, bool fullscreen)
{
    GtkWindow* target = gtk_window(TRY(window(label)));
    fullscreen ? gtk_window_fullscreen(target) : gtk_window_unfullscreen(target);
    return {};
}

Status WebkitWebviews::set_max_size(std::string_view label, Size size)
{
    View* view = TRY(window(label));
    view->max_size = size;
    apply_size_hints(*view);
    return {};
}

Status WebkitWebviews::set_cursor_visible(std::string_view label, bool visible)
{
    View* view = TRY(window(label));
    // The cursor is set on the web view's own GdkWindow, which does not exist before the view is
    // realized.
    GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(view->view));
    if (!native)
        return fail("the window is not shown yet");
    // A null cursor makes the window use its parent's again, which is how the pointer comes back.
    GdkCursor* blank = visible ? nullptr : gdk_cursor_new_for_display(gdk_window_get_display(native), GDK_BLANK_CURSOR);
    gdk_window_set_cursor(native, blank);
    if (blank)
        g_object_unref(blank);
    return {};
}

Status WebkitWebviews::toggle_devtools(std::string_view label)
{
    View* view = TRY(window(label));
    // The views got their developer extras from the same option when they were created, so without
    // it there is no inspector to open.
    if (!m_options.devtools)
        return fail(std::string(devtools_refused));
    WebKitWebInspector* inspector = webkit_web_view_get_inspector(view->view);
    // The inspector has a view of its own only while it is open.
    if (webkit_web_inspector_get_web_view(inspector))
        webkit_web_inspector_close(inspector);
    else
        webkit_web_inspector_show(inspector);
    return {};
}

Status WebkitWebviews::evaluate(std::string_view label, const std::string& script)
{
    View* view = TRY(window(label));
    // No callback is given, so the script's result and its errors are dropped; success means only
    // that the script was handed over.
    webkit_web_view_evaluate_javascript(view->view, script.c_str(), static_cast<gssize>(script.size()),
        nullptr, nullptr, nullptr, nullptr, nullptr);
    return {};
}

// Empty both for an unknown label and for a view that has no address yet. WebKit owns the text, so
// it is copied.
std::string WebkitWebviews::page_url(std::string_view label) const
{
    View* view = find(label);
    const char* uri = view ? webkit_web_view_get_uri(view->view) : nullptr;
    return uri ? uri : "";
}

}
