// The tray icon as a StatusNotifierItem: an object on the session bus that
// the desktop's notifier host shows; it registers with the watcher each time
// one appears. The host reports one "activate" per click (turned into presses
// and double clicks here), shows the dbusmenu menu itself, and cannot be told
// to close it.
#include "tray-icon/notifier_menu.hpp"
#include "tray-icon/tray_icon.hpp"

#include <atomic>
#include <gio/gio.h>
#include <gtk/gtk.h>
#include <unistd.h>

namespace corvanta::tray_icon {

namespace {

// The path and interface name are also what emit() sends its signals under, and ITEM_XML repeats
// the interface name, so they must change together.
constexpr const char* ITEM_PATH = "/StatusNotifierItem";
constexpr const char* MENU_PATH = "/MenuBar";
constexpr const char* ITEM_INTERFACE = "org.kde.StatusNotifierItem";
constexpr const char* WATCHER = "org.kde.StatusNotifierWatcher";

// GDBus checks incoming calls against this description, and property() has to answer each property
// listed here with exactly the type given.
constexpr const char* ITEM_XML = R"xml(<node><interface name="org.kde.StatusNotifierItem">
  <property name="Category" type="s" access="read"/>
  <property name="Id" type="s" access="read"/>
  <property name="Title" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="WindowId" type="i" access="read"/>
  <property name="IconName" type="s" access="read"/>
  <property name="IconPixmap" type="a(iiay)" access="read"/>
  <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
  <property name="ItemIsMenu" type="b" access="read"/>
  <property name="Menu" type="o" access="read"/>
  <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
  <signal name="NewTitle"/>
  <signal name="NewIcon"/>
  <signal name="NewToolTip"/>
  <signal name="NewStatus"><arg name="status" type="s"/></signal>
</interface></node>)xml";

// The 400 ms stand when GTK has no default settings object, for example without a display. The
// constructor reads the value once, so a later change of the desktop setting does not reach an
// existing item.
std::chrono::milliseconds double_click_time()
{
    int milliseconds = 400;
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_get(settings, "gtk-double-click-time", &milliseconds, nullptr);
    return std::chrono::milliseconds(milliseconds);
}

// The host's pixmaps are ARGB in network byte order; ours are RGBA.
GVariant* pixmaps(const std::optional<Icon>& icon)
{
    GVariantBuilder list;
    g_variant_builder_init(&list, G_VARIANT_TYPE("a(iiay)"));
    if (icon && icon->rgba) {
        std::vector<std::uint8_t> argb(icon->rgba->size());
        // A pixel of red 10, green 20, blue 30, alpha 255 becomes the bytes 255, 10, 20, 30.
        // Writing bytes instead of whole words gives network order on any processor. The bound
        // leaves out an incomplete last pixel.
        for (std::size_t i = 0; i + 3 < argb.size(); i += 4) {
            const auto* rgba = icon->rgba->data() + i;
            argb[i] = rgba[3];
            argb[i + 1] = rgba[0];
            argb[i + 2] = rgba[1];
            argb[i + 3] = rgba[2];
        }
        // The array is copied into the variant, so `argb` may go out of scope afterwards. The
        // builder then takes over the floating variant through the `@` in the format.
        GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
        g_variant_builder_add(&list, "(ii@ay)", int(icon->width), int(icon->height), bytes);
    }
    return g_variant_builder_end(&list);
}

// One tray icon on the session bus. GDBus calls back into it through raw `this` pointers: on_get
// answers from m_attributes and m_visible, on_call turns host calls into tray events, and the name
// and watcher callbacks together decide when to register. Setters store the new state first and
// then emit a signal that makes the host read it again. It owns the bus reference it is given.
class NotifierItem final : public TrayIcon {
public:
    // The base class reads the id before `attributes` is moved from. m_menu takes its callback
    // from m_attributes, which works because m_attributes is declared, and so initialised,
    // earlier.
    NotifierItem(TrayAttributes attributes, GDBusConnection* bus)
        : TrayIcon(attributes.id), m_attributes(std::move(attributes)), m_bus(bus), m_clicks(double_click_time()),
          m_menu(MENU_PATH, m_attributes.on_menu_item)
    {
        static std::atomic<unsigned> counter { 1 };
        // Process id and counter together make the name unique on the bus: process 4242 gets a
        // name ending in -4242-1 for its first item and -4242-2 for the next.
        m_name = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
        if (m_attributes.menu)
            m_menu.set(*m_attributes.menu);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(ITEM_XML, nullptr);
        static const GDBusInterfaceVTable vtable { &NotifierItem::on_call, &NotifierItem::on_get, nullptr, {} };
        // The object is exported before the name is requested, so a host that learns of the item
        // through registration finds something to query.
        m_object = g_dbus_connection_register_object(m_bus, ITEM_PATH, node->interfaces[0], &vtable, this, nullptr, nullptr);
        // The registration holds its own reference to the interface description, so the node can
        // go at once.
        g_dbus_node_info_unref(node);
        m_owner = g_bus_own_name_on_connection(m_bus, m_name.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE,
            &NotifierItem::on_name_acquired, nullptr, this, nullptr);
        // GDBus reports the present state too: if a watcher already runs, the appeared callback
        // still comes, so no separate first check is needed.
        m_watch = g_bus_watch_name_on_connection(m_bus, WATCHER, G_BUS_NAME_WATCHER_FLAGS_NONE,
            &NotifierItem::on_watcher_appeared, &NotifierItem::on_watcher_vanished, this, nullptr);
    }

    ~NotifierItem() override
    {
        // Cancelling ends a registration call still under way. Its callback can run after the item
        // is gone, which is why it is given no user data. The watch, the name and the object do
        // carry `this` and are released here before the members go, with the connection last
        // because the unregister call needs it.
        g_cancellable_cancel(m_cancel);
        g_object_unref(m_cancel);
        g_bus_unwatch_name(m_watch);
        g_bus_unown_name(m_owner);
        g_dbus_connection_unregister_object(m_bus, m_object);
        g_object_unref(m_bus);
    }

    std::string set_icon(std::optional<Icon> icon) override
    {
        m_attributes.icon = std::move(icon);
        // The signal carries no image; the host answers it by reading IconPixmap, so the new icon
        // has to be stored before this point.
        emit("NewIcon", nullptr);
        return {};
    }

    std::string set_menu(std::optional<Menu> menu) override
    {
        // The menu object stays in place without a menu; it is just given an empty one, and the
        // Menu property keeps its path.
        m_menu.set(menu ? *menu : Menu {});
        return {};
    }

    std::string set_tooltip(std::optional<std::string> tooltip) override
    {
        m_attributes.tooltip = std::move(tooltip);
        // Both signals are needed because property() builds ToolTip and Title from the same text.
        emit("NewToolTip", nullptr);
        emit("NewTitle", nullptr);
        return {};
    }

    void set_visible(bool visible) override
    {
        m_visible = visible;
        emit("NewStatus", g_variant_new("(s)", status()));
    }

    // The host shows the menu on a left click itself when the item says it is only a menu.
    void set_show_menu_on_left_click(bool enabled) override
    {
        // The item interface has no signal of its own for ItemIsMenu, so the change goes out
        // through the standard PropertiesChanged signal with the new value inside.
        m_attributes.menu_on_left_click = enabled;
        GVariantBuilder changed;
        g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&changed, "{sv}", "ItemIsMenu", g_variant_new_boolean(enabled));
        // g_variant_new consumes the builder, and the null stands for an empty list of invalidated
        // properties.
        g_dbus_connection_emit_signal(m_bus, nullptr, ITEM_PATH, "org.freedesktop.DBus.Properties", "PropertiesChanged",
            g_variant_new("(sa{sv}as)", ITEM_INTERFACE, &changed, nullptr), nullptr);
    }
    bool menu_open() const override { return m_menu.open(); }
    void close_menu() override { }
    bool can_close_menu() const override { return false; }
    bool desktop_prefers_dark() const override { return read_desktop_prefers_dark(); }

private:
    const char* status() const { return m_visible ? "Active" : "Passive"; }

    // A null destination broadcasts the signal. A floating `parameters` is consumed by the call,
    // and null means a signal without arguments.
    void emit(const char* signal, GVariant* parameters)
    {
        g_dbus_connection_emit_signal(m_bus, nullptr, ITEM_PATH, ITEM_INTERFACE, signal, parameters, nullptr);
    }

    void register_with_watcher()
    {
        // Owning the name and seeing the watcher are reported separately and in either order. Both
        // callbacks come here, and whichever is second makes the call; a watcher that returns
        // later finds the name already owned and triggers a new registration.
        if (!m_name_owned || !m_watcher_present)
            return;
        g_dbus_connection_call(m_bus, WATCHER, "/StatusNotifierWatcher", WATCHER, "RegisterStatusNotifierItem",
            g_variant_new("(s)", m_name.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, m_cancel, &NotifierItem::on_registered,
            nullptr);
    }

    // A refused registration waits for the next watcher; nothing to undo.
    static void on_registered(GObject* bus, GAsyncResult* result, gpointer)
    {
        GError* error = nullptr;
        if (GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error))
            g_variant_unref(reply);
        // The call must be finished even when the outcome does not matter, so that its reply or
        // error is freed.
        g_clear_error(&error);
    }

    static void on_name_acquired(GDBusConnection*, const char*, gpointer data)
    {
        auto* self = static_cast<NotifierItem*>(data);
        self->m_name_owned = true;
        self->register_with_watcher();
    }

    static void on_watcher_appeared(GDBusConnection*, const char*, const char*, gpointer data)
    {
        auto* self = static_cast<NotifierItem*>(data);
        self->m_watcher_present = true;
        self->register_with_watcher();
    }

    static void on_watcher_vanished(GDBusConnection*, const char*, gpointer data)
    {
        auto* self = static_cast<NotifierItem*>(data);
        self->m_watcher_present = false;
        // With the watcher gone, an open mark would have nobody left to clear it, and menu_open()
        // would go on reporting it.
        self->m_menu.forget_open();
    }

    // Gives a new floating variant, which GDBus takes over, or null for an unknown name. The
    // strings are copied into the variant, so the local `title` may end here. Without a tooltip,
    // the application name serves as title, and failing that an empty text.
    GVariant* property(const char* name) const
    {
        std::string_view which = name;
        std::string title = m_attributes.tooltip.value_or(g_get_application_name() ? g_get_application_name() : "");
        if (which == "Category")
            return g_variant_new_string("ApplicationStatus");
        if (which == "Id")
            return g_variant_new_string(g_get_prgname() ? g_get_prgname() : m_name.c_str());
        if (which == "Title")
            return g_variant_new_string(title.c_str());
        if (which == "Status")
            return g_variant_new_string(status());
        if (which == "WindowId")
            return g_variant_new_int32(0);
        if (which == "IconName")
            return g_variant_new_string("");
        if (which == "IconPixmap")
            return pixmaps(m_attributes.icon);
        // The tooltip's fields are icon name, pixmaps, title and body; only the title is filled,
        // and pixmaps(std::nullopt) supplies an empty array of the required type.
        if (which == "ToolTip")
            return g_variant_new("(s@a(iiay)ss)", "", pixmaps(std::nullopt), title.c_str(), "");
        if (which == "ItemIsMenu")
            return g_variant_new_boolean(m_attributes.menu_on_left_click);
        if (which == "Menu")
            return g_variant_new_object_path(MENU_PATH);
        return nullptr;
    }

    static GVariant* on_get(GDBusConnection*, const char*, const char*, const char*, const char* name, GError** error, gpointer data)
    {
        GVariant* value = static_cast<NotifierItem*>(data)->property(name);
        // GDBus requires an error to be set whenever a getter returns null.
        if (!value)
            g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", name);
        return value;
    }

    static void on_call(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* parameters,
        GDBusMethodInvocation* invocation, gpointer data)
    {
        std::string_view which = method;
        // Scroll carries an integer and a string, so reading it as two integers would not fit; it
        // is acknowledged without an event. The remaining methods share the (x, y) form, and
        // SecondaryActivate ends up as the middle button.
        if (which != "Scroll") {
            int x = 0, y = 0;
            g_variant_get(parameters, "(ii)", &x, &y);
            MouseButton button = which == "Activate" ? MouseButton::Left : which == "ContextMenu" ? MouseButton::Right : MouseButton::Middle;
            static_cast<NotifierItem*>(data)->clicked(button, x, y);
        }
        // Each call gets its empty reply, Scroll included, or the caller would wait until its
        // timeout. It goes out after the event callbacks have run, so a slow callback delays the
        // host.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }

    void clicked(MouseButton button, int x, int y)
    {
        TrayEvent where;
        where.id = id();
        where.x = x;
        where.y = y;
        where.rect = { double(x), double(y), 0, 0 }; // the host does not tell where the icon is
        where.button = button;
        std::vector<TrayEvent> events;
        if (button == MouseButton::Left) {
            // Only the left button passes through m_clicks, which needs the time of the call to
            // tell single from double clicks.
            events = m_clicks.activate(ActivateClicks::Clock::now(), where);
        } else {
            where.state = ButtonState::Down;
            // The host reports one call per click, so both halves are made up here: two copies in
            // the Down state, the second then turned into Up.
            events = { where, where };
            events[1].state = ButtonState::Up;
        }
        for (const auto& event : events)
            if (m_attributes.on_event)
                m_attributes.on_event(event);
    }

    // Keep this ahead of m_menu, whose constructor argument is read from it.
    TrayAttributes m_attributes;
    GDBusConnection* m_bus;
    ActivateClicks m_clicks;
    NotifierMenu m_menu;
    std::string m_name;
    GCancellable* m_cancel = g_cancellable_new();
    unsigned m_object = 0, m_owner = 0, m_watch = 0;
    bool m_name_owned = false, m_watcher_present = false, m_visible = true;
};

}

std::unique_ptr<TrayIcon> make_notifier_item(TrayAttributes attributes)
{
    // The reference obtained here passes to the item, whose destructor releases it. Without a
    // session bus the caller gets null.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        return nullptr;
    return std::make_unique<NotifierItem>(std::move(attributes), bus);
}

std::unique_ptr<TrayIcon> make_desktop_tray_icon(TrayAttributes attributes)
{
    // A gboolean and not a bool, because the "(b)" format writes a full gboolean through the
    // pointer.
    gboolean watcher = FALSE;
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        // Blocks for at most a second. A missing bus, a timeout or an error leaves `watcher`
        // false, which leads to the status icon.
        GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", g_variant_new("(s)", WATCHER), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
        if (reply) {
            g_variant_get(reply, "(b)", &watcher);
            g_variant_unref(reply);
        }
        // Drops only this function's reference; make_notifier_item fetches its own.
        g_object_unref(bus);
    }
    return watcher ? make_notifier_item(std::move(attributes)) : make_status_icon(std::move(attributes));
}

// The portal's "color-scheme": 1 prefers dark. Any failure: light.
bool read_desktop_prefers_dark()
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    // Waits at most 500 ms, since the calling thread is blocked meanwhile.
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
        "org.freedesktop.portal.Settings", "Read", g_variant_new("(ss)", "org.freedesktop.appearance", "color-scheme"),
        nullptr, G_DBUS_CALL_FLAGS_NONE, 500, nullptr, &error);
    g_object_unref(bus);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    // The setting can arrive wrapped in more than one variant, so layers are peeled off until a
    // plain value is left. Each inner value is fetched before its wrapper is released.
    while (value && g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
        GVariant* inner = g_variant_get_variant(value);
        g_variant_unref(value);
        value = inner;
    }
    // The type is checked before reading, so a value that is not an unsigned 32-bit integer counts
    // as light, as do 0 and 2.
    bool dark = value && g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32) && g_variant_get_uint32(value) == 1;
    if (value)
        g_variant_unref(value);
    g_variant_unref(reply);
    return dark;
}

}
