// Where the windows are on the desktop: sizes with and without the frame,
// monitors with their work areas, the pointer and the active window. GTK
// answers in logical pixels; these answers are physical (times the scale).
#include "platform/linux/webkit_internal.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
// Xlib names its result type Status; ours is meant below.
#undef Status

namespace corvanta::platform::webkit {

namespace {

// The frame a window manager draws around a decorated window, learned from
// the first decorated window seen mapped, for placing windows not yet mapped.
GdkRectangle learned_extents{0, 0, 0, 0};

GtkWindow* gtk_window(const View* view) { return GTK_WINDOW(view->window); }

int scale_of(const View* view) { return gtk_widget_get_scale_factor(view->window); }

bool mapped(const View* view) { return gtk_widget_get_mapped(view->window); }

MonitorInfo monitor_info(GdkMonitor* monitor)
{
    GdkRectangle area;
    GdkRectangle work;
    gdk_monitor_get_geometry(monitor, &area);
    gdk_monitor_get_workarea(monitor, &work);
    int scale = gdk_monitor_get_scale_factor(monitor);
    return MonitorInfo{area.x * scale, area.y * scale, area.width * scale, area.height * scale, double(scale),
        work.x * scale, work.y * scale, work.width * scale, work.height * scale};
}

// The frame the window manager will draw around this window before it is
// ever mapped (logical width and height of the borders): asked of the
// window manager for this very window (_NET_REQUEST_FRAME_EXTENTS), which
// answers in _NET_FRAME_EXTENTS. A window placed with a frame learned from
// another window, or none, ends partly outside the work area.
std::optional<GdkRectangle> requested_extents(View* view)
{
    GdkDisplay* display = gtk_widget_get_display(view->window);
    GdkScreen* screen = gtk_widget_get_screen(view->window);
    if (!GDK_IS_X11_DISPLAY(display) || !gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS")))
        return std::nullopt;
    gtk_widget_realize(view->window);
    GdkWindow* native = gtk_widget_get_window(view->window);
    if (!native || !GDK_IS_X11_WINDOW(native))
        return std::nullopt;
    Display* x_display = GDK_DISPLAY_XDISPLAY(display);
    Window xid = GDK_WINDOW_XID(native);
    Atom extents = XInternAtom(x_display, "_NET_FRAME_EXTENTS", False);
    auto read = [&]() -> std::optional<GdkRectangle> {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        std::optional<GdkRectangle> found;
        if (XGetWindowProperty(x_display, xid, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &left, &data) == Success && data) {
            if (type == XA_CARDINAL && format == 32 && count == 4) {
                auto* sides = reinterpret_cast<long*>(data);
                int scale = std::max(1, scale_of(view));
                found = GdkRectangle{0, 0, int(sides[0] + sides[1]) / scale, int(sides[2] + sides[3]) / scale};
            }
            XFree(data);
        }
        return found;
    };
    XEvent request {};
    request.xclient.type = ClientMessage;
    request.xclient.window = xid;
    request.xclient.message_type = XInternAtom(x_display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(x_display, DefaultRootWindow(x_display), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    // The window manager answers at once; a short bounded wait for it.
    for (int attempt = 0; attempt < 40; ++attempt) {
        XSync(x_display, False);
        if (auto found = read())
            return found;
        g_usleep(5000);
    }
    return std::nullopt;
}

// The frame rectangle (logical): live when mapped, else the last one seen,
// else the requested place and size with the frame the window manager will
// draw (asked once per window, else learned from another window).
GdkRectangle frame_of(View* view)
{
    if (mapped(view)) {
        GdkRectangle frame;
        gdk_window_get_frame_extents(gtk_widget_get_window(view->window), &frame);
        return frame;
    }
    if (view->frame)
        return *view->frame;
    GdkRectangle frame{0, 0, 0, 0};
    gtk_window_get_position(gtk_window(view), &frame.x, &frame.y);
    gtk_window_get_size(gtk_window(view), &frame.width, &frame.height);
    if (view->decorated) {
        if (!view->extents)
            view->extents = requested_extents(view).value_or(learned_extents);
        frame.width += view->extents->width;
        frame.height += view->extents->height;
    }
    return frame;
}

}

void apply_size_hints(View& view)
{
    GdkGeometry hints{};
    int mask = 0;
    if (view.min_size) {
        hints.min_width = view.min_size->width;
        hints.min_height = view.min_size->height;
        mask |= GDK_HINT_MIN_SIZE;
    }
    if (view.max_size) {
        hints.max_width = view.max_size->width;
        hints.max_height = view.max_size->height;
        mask |= GDK_HINT_MAX_SIZE;
    }
    gtk_window_set_geometry_hints(GTK_WINDOW(view.window), nullptr, &hints, static_cast<GdkWindowHints>(mask));
}

void remember_frame(View& view)
{
    if (!mapped(&view))
        return;
    GdkRectangle frame = frame_of(&view);
    view.frame = frame;
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(view.window), &width, &height);
    if (view.decorated && frame.width > width)
        learned_extents = GdkRectangle{0, 0, frame.width - width, frame.height - height};
}

Result<Size> WebkitWebviews::inner_size(std::string_view label) const
{
    View* view = TRY(window(label));
    int width = 0;
    int height = 0;
    gtk_window_get_size(gtk_window(view), &width, &height);
    int scale = scale_of(view);
    return Size{width * scale, height * scale};
}

Result<Size> WebkitWebviews::outer_size(std::string_view label) const
{
    View* view = TRY(window(label));
    remember_frame(*view);
    GdkRectangle frame = frame_of(view);
    return Size{frame.width * scale_of(view), frame.height * scale_of(view)};
}

Result<Point> WebkitWebviews::outer_position(std::string_view label) const
{
    View* view = TRY(window(label));
    GdkRectangle frame = frame_of(view);
    return Point{frame.x * scale_of(view), frame.y * scale_of(view)};
}

Status WebkitWebviews::set_outer_position(std::string_view label, Point position)
{
    View* view = TRY(window(label));
    int scale = scale_of(view);
    // Gravity north-west: the frame's top-left corner goes to the point.
    gtk_window_move(gtk_window(view), position.x / scale, position.y / scale);
    if (view->frame && !mapped(view)) {
        view->frame->x = position.x / scale;
        view->frame->y = position.y / scale;
    }
    return {};
}

Result<double> WebkitWebviews::scale_factor(std::string_view label) const
{
    return double(scale_of(TRY(window(label))));
}

Result<std::optional<MonitorInfo>> WebkitWebviews::current_monitor(std::string_view label) const
{
    View* view = TRY(window(label));
    GdkDisplay* display = gtk_widget_get_display(view->window);
    GdkMonitor* monitor = nullptr;
    if (mapped(view)) {
        monitor = gdk_display_get_monitor_at_window(display, gtk_widget_get_window(view->window));
    } else {
        GdkRectangle frame = frame_of(view);
        monitor = gdk_display_get_monitor_at_point(display, frame.x + frame.width / 2, frame.y + frame.height / 2);
    }
    if (!monitor)
        return std::optional<MonitorInfo>();
    return std::optional(monitor_info(monitor));
}

Result<std::vector<MonitorInfo>> WebkitWebviews::monitors() const
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return fail("no display");
    std::vector<MonitorInfo> list;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
        list.push_back(monitor_info(gdk_display_get_monitor(display, i)));
    return list;
}

Status WebkitWebviews::center(std::string_view label)
{
    auto monitor = TRY(current_monitor(label));
    if (!monitor)
        return fail("the window is on no monitor");
    Size outer = TRY(outer_size(label));
    return set_outer_position(label, Point{monitor->work_x + (monitor->work_width - outer.width) / 2,
        monitor->work_y + (monitor->work_height - outer.height) / 2});
}

std::optional<Point> WebkitWebviews::pointer_position() const
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return std::nullopt;
    Display* x_display = GDK_DISPLAY_XDISPLAY(display);
    Window root = DefaultRootWindow(x_display);
    Window root_return = 0;
    Window child = 0;
    int x = 0, y = 0, window_x = 0, window_y = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(x_display, root, &root_return, &child, &x, &y, &window_x, &window_y, &mask))
        return std::nullopt;
    return Point{x, y};
}

Result<bool> WebkitWebviews::has_keyboard_focus(std::string_view label) const
{
    View* view = find(label);
    return view && gtk_window_has_toplevel_focus(GTK_WINDOW(view->window));
}

Result<bool> WebkitWebviews::is_foreground(std::string_view label) const
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return false;
    Display* x_display = GDK_DISPLAY_XDISPLAY(display);
    Atom active = XInternAtom(x_display, "_NET_ACTIVE_WINDOW", True);
    Window found = 0;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (active != None && XGetWindowProperty(x_display, DefaultRootWindow(x_display), active, 0, 1, False, XA_WINDOW,
            &type, &format, &count, &left, &data) == Success && data) {
        if (type == XA_WINDOW && format == 32 && count == 1)
            found = *reinterpret_cast<Window*>(data);
        XFree(data);
    }
    // Without a window manager nothing names the active window: the window
    // holding the keyboard is the one in front.
    if (found == 0)
        return has_keyboard_focus(label);
    View* view = find(label);
    GdkWindow* native = view ? gtk_widget_get_window(view->window) : nullptr;
    return native && GDK_IS_X11_WINDOW(native) && GDK_WINDOW_XID(native) == found;
}

}
