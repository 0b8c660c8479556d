// Owns one name on the session bus until it is ended, so that a case can
// stand in for a desktop service the program looks for at start (a
// notification-area watcher, whose name alone makes the program publish its
// tray menu on the bus). Prints "owned" once the name is ours, or "lost".
//
//     bus_name_holder NAME
#include <gio/gio.h>

#include <cstdio>

namespace {

void on_acquired(GDBusConnection*, const gchar*, gpointer)
{
    std::puts("owned");
    std::fflush(stdout);
}

void on_lost(GDBusConnection*, const gchar*, gpointer loop)
{
    std::puts("lost");
    std::fflush(stdout);
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: bus_name_holder NAME\n", stderr);
        return 2;
    }
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    guint owner = g_bus_own_name(G_BUS_TYPE_SESSION, argv[1], G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, on_acquired, on_lost, loop, nullptr);
    g_main_loop_run(loop);
    g_bus_unown_name(owner);
    g_main_loop_unref(loop);
    return 1;
}
