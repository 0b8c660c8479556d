/*
 * Supplies the tray tests with a display, a way to wait, D-Bus calls and a watcher to register
 * with. It all hangs on GLib's default main context: loop_until turns it, and the watcher's
 * callbacks and the replies for call_and_wait arrive only while it turns. That lets test and icon
 * talk over the bus from one thread. TrayRecorder fills its lists from the icon's callbacks, which
 * the tests then compare.
 */
#include "tray_desktop.hpp"

#include "integration/x11_clipboard/x11_test_env.hpp"

#include <gtk/gtk.h>

namespace corvanta::testing {

namespace {

constexpr const char* WATCHER_XML = R"xml(<node><interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
</interface></node>)xml";

// The user data is the TestWatcher that registered the object. The borrowed service name is copied
// into its list, and the empty reply completes the item's call.
void on_watcher_call(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
    GDBusMethodInvocation* invocation, gpointer data)
{
    const char* service = nullptr;
    g_variant_get(parameters, "(&s)", &service);
    static_cast<TestWatcher*>(data)->registered.emplace_back(service);
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

}

const std::string& tray_display()
{
    // Static, so the server runs until the process ends. DISPLAY has to be set before
    // gtk_init_check, which reads it.
    static std::unique_ptr<XvfbServer> server;
    static const std::string display = [] {
        server = XvfbServer::start();
        if (!server)
            return std::string();
        setenv("DISPLAY", server->display().c_str(), 1);
        return gtk_init_check(nullptr, nullptr) ? server->display() : std::string();
    }();
    return display;
}

// The condition is checked once more after the loop, so it may run again after it was true and
// must bear that. The 2 ms sleep happens only when no event was waiting.
bool loop_until(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end)
        if (!g_main_context_iteration(nullptr, FALSE))
            g_usleep(2000);
    return done();
}

GVariant* call_and_wait(GDBusConnection* bus, const std::string& name, const char* path, const char* interface,
    const char* method, GVariant* parameters, std::string* error)
{
    struct Answer {
        bool done = false;
        GVariant* reply = nullptr;
        std::string error;
    } answer;
    // The call gives up after 3000 ms, before the 5-second wait below ends, so a missing answer
    // still arrives as an error through the callback, while the local it writes to exists.
    g_dbus_connection_call(bus, name.c_str(), path, interface, method, parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, 3000,
        nullptr, [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* answer = static_cast<Answer*>(data);
            GError* failure = nullptr;
            answer->reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &failure);
            if (failure)
                answer->error = failure->message;
            g_clear_error(&failure);
            answer->done = true;
        }, &answer);
    loop_until([&] { return answer.done; }, std::chrono::seconds(5));
    if (error)
        *error = answer.error;
    return answer.reply;
}

TestWatcher::TestWatcher()
{
    const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address)
        return;
    // A connection of its own, not the shared session one, can be closed with the watcher, as a
    // restart needs.
    auto flags = GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    m_bus = g_dbus_connection_new_for_address_sync(address, flags, nullptr, nullptr, nullptr);
    if (!m_bus)
        return;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(WATCHER_XML, nullptr);
    static const GDBusInterfaceVTable vtable { &on_watcher_call, nullptr, nullptr, {} };
    // The object is in place before the name is requested, so an item that sees the name appear
    // can register at once.
    m_object = g_dbus_connection_register_object(m_bus, "/StatusNotifierWatcher", node->interfaces[0], &vtable, this, nullptr, nullptr);
    g_dbus_node_info_unref(node);
    // Without queueing, a name held by another watcher leads to the lost callback instead of an
    // open-ended wait.
    m_owner = g_bus_own_name_on_connection(m_bus, "org.kde.StatusNotifierWatcher", G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
        [](GDBusConnection*, const char*, gpointer data) { static_cast<TestWatcher*>(data)->m_owned = true; },
        [](GDBusConnection*, const char*, gpointer data) { static_cast<TestWatcher*>(data)->m_lost = true; }, this, nullptr);
    loop_until([this] { return m_owned || m_lost; });
}

// Undoes the constructor in reverse order. Without a connection nothing was set up, so there is
// nothing to undo.
TestWatcher::~TestWatcher()
{
    if (!m_bus)
        return;
    g_bus_unown_name(m_owner);
    g_dbus_connection_unregister_object(m_bus, m_object);
    g_dbus_connection_close_sync(m_bus, nullptr, nullptr);
    g_object_unref(m_bus);
}

tray_icon::TrayAttributes TrayRecorder::attributes(tray_icon::Menu menu)
{
    tray_icon::TrayAttributes attributes;
    attributes.id = "app-tray";
    attributes.tooltip = "Corvanta";
    attributes.menu = std::move(menu);
    attributes.menu_on_left_click = false;
    // Both callbacks keep a pointer to this recorder, so it must neither move nor go away while
    // the icon lives.
    attributes.on_event = [this](const tray_icon::TrayEvent& event) { events.push_back(event); };
    attributes.on_menu_item = [this](const std::string& id) { chosen.push_back(id); };
    return attributes;
}

std::vector<std::string> TrayRecorder::clicks() const
{
    using namespace tray_icon;
    std::vector<std::string> out;
    for (const auto& event : events) {
        // Any button that is neither left nor right reads as "middle". A double click is named by
        // its kind, whatever its state.
        std::string button = event.button == MouseButton::Left ? "left" : event.button == MouseButton::Right ? "right" : "middle";
        out.push_back(button + (event.kind == EventKind::DoubleClick ? " double" : event.state == ButtonState::Down ? " down" : " up"));
    }
    return out;
}

}
