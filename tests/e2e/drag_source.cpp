// A desktop program the end-to-end cases drag files out of: a small window
// at the top left whose drag offers the given files as a list of "file:"
// addresses, the way a file manager does. It prints "ready" once mapped and
// "ended" when a drag finished, then leaves.
//
//     drag_source FILE...
#include <gtk/gtk.h>

#include <cstdio>

namespace {

gchar** g_uris = nullptr;

void on_data_get(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer)
{
    gtk_selection_data_set_uris(data, g_uris);
}

void on_drag_end(GtkWidget*, GdkDragContext*, gpointer)
{
    std::puts("ended");
    std::fflush(stdout);
    gtk_main_quit();
}

gboolean on_mapped(GtkWidget*, GdkEvent*, gpointer)
{
    std::puts("ready");
    std::fflush(stdout);
    return FALSE;
}

}

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    if (argc < 2) {
        std::fputs("usage: drag_source FILE...\n", stderr);
        return 2;
    }
    g_uris = g_new0(gchar*, argc);
    for (int i = 1; i < argc; ++i)
        g_uris[i - 1] = g_filename_to_uri(argv[i], nullptr, nullptr);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Drag Source");
    gtk_window_set_default_size(GTK_WINDOW(window), 160, 160);
    gtk_window_move(GTK_WINDOW(window), 20, 20);
    GtkTargetEntry files{const_cast<gchar*>("text/uri-list"), 0, 0};
    gtk_drag_source_set(window, GDK_BUTTON1_MASK, &files, 1, GDK_ACTION_COPY);
    g_signal_connect(window, "drag-data-get", G_CALLBACK(on_data_get), nullptr);
    g_signal_connect(window, "drag-end", G_CALLBACK(on_drag_end), nullptr);
    g_signal_connect(window, "map-event", G_CALLBACK(on_mapped), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    // Never outlives a case that failed halfway.
    g_timeout_add_seconds(120, [](gpointer) -> gboolean { gtk_main_quit(); return G_SOURCE_REMOVE; }, nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    g_strfreev(g_uris);
    return 0;
}
