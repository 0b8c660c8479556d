// The bare engine under the program's tuning: one GTK window with one web
// view showing a small page, the context and settings made by the program's
// own calls. The resource benchmark runs it beside the program, so that what
// our pages cost above the engine shows in one run.
//
//     engine_floor [--hidden] [--page FILE]
//
// --hidden: the window is never shown; --page: the page is FILE's HTML (the
// benchmark gives the same page with a line of script, or with React drawing
// it, to tell what running any script, or the framework, costs the engine).
#include "platform/linux/webkit_tuning.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstring>
#include <string>

namespace webkit = corvanta::platform::webkit;

constexpr const char* small_page = R"(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Engine floor</title></head>
<body><h1>Clipboard history</h1><p>A small page with a few words on it.</p></body></html>)";

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    bool hidden = false;
    std::string page = small_page;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hidden") == 0) {
            hidden = true;
        } else if (std::strcmp(argv[i], "--page") == 0 && i + 1 < argc) {
            gchar* text = nullptr;
            GError* error = nullptr;
            if (!g_file_get_contents(argv[++i], &text, nullptr, &error)) {
                g_printerr("engine_floor: %s\n", error->message);
                g_error_free(error);
                return 2;
            }
            page = text;
            g_free(text);
        } else {
            g_printerr("usage: engine_floor [--hidden] [--page FILE]\n");
            return 2;
        }
    }
    std::string folder = std::string(g_get_user_data_dir()) + "/corvanta-engine-floor";
    std::string cache = std::string(g_get_user_cache_dir()) + "/corvanta-engine-floor";
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", folder.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    WebKitWebContext* context = webkit::new_small_tool_context(data);
    WebKitSettings* settings = webkit::new_small_tool_settings(false);
    // As the program's windows: undecorated and transparent, the page paints all.
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1105, 710);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window)))
        gtk_widget_set_visual(window, visual);
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings, nullptr));
    GdkRGBA clear{0, 0, 0, 0};
    webkit_web_view_set_background_color(view, &clear);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    gtk_widget_show(GTK_WIDGET(view));
    webkit_web_view_load_html(view, page.c_str(), "about:blank");
    if (!hidden)
        gtk_widget_show(window);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    // Ended by the benchmark with SIGTERM: leave the main loop as the program does.
    g_unix_signal_add(SIGTERM, [](gpointer) -> gboolean { gtk_main_quit(); return G_SOURCE_REMOVE; }, nullptr);
    gtk_main();
    g_object_unref(settings);
    g_object_unref(data);
    return 0;
}
