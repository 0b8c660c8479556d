// Files dropped from the desktop onto a window that takes them through the
// program: the drop is taken from the web view before the page sees it, only
// the list of file addresses is read (never the files), and the local paths
// go to the file-drop hook. Drags that carry no file list stay the page's.
#include "platform/linux/webkit_internal.hpp"

namespace corvanta::platform::webkit {

namespace {

struct FileDrop {
    Host* host;
    View* view;
    bool awaiting = false;  // our own request for the file list is under way
};

GdkAtom uri_list() { return gdk_atom_intern_static_string("text/uri-list"); }

bool offers_files(GdkDragContext* context)
{
    for (GList* target = gdk_drag_context_list_targets(context); target; target = target->next)
        if (GDK_POINTER_TO_ATOM(target->data) == uri_list())
            return true;
    return false;
}

// Only "file:" addresses of this machine become paths.
std::vector<std::string> local_paths(GtkSelectionData* data)
{
    std::vector<std::string> paths;
    gchar** uris = gtk_selection_data_get_uris(data);
    for (gchar** uri = uris; uri && *uri; ++uri) {
        gchar* host = nullptr;
        gchar* path = g_filename_from_uri(*uri, &host, nullptr);
        if (path && (!host || g_strcmp0(host, "localhost") == 0))
            paths.emplace_back(path);
        g_free(path);
        g_free(host);
    }
    g_strfreev(uris);
    return paths;
}

gboolean on_drag_drop_cb(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer data)
{
    auto* drop = static_cast<FileDrop*>(data);
    if (!offers_files(context))
        return FALSE;
    drop->awaiting = true;
    // Handled here: the web view's own drop handling does not run.
    gtk_drag_get_data(widget, context, uri_list(), time);
    return TRUE;
}

void on_drag_data_cb(GtkWidget* widget, GdkDragContext* context, gint, gint, GtkSelectionData* selection, guint, guint time,
    gpointer data)
{
    auto* drop = static_cast<FileDrop*>(data);
    if (!drop->awaiting || gtk_selection_data_get_target(selection) != uri_list())
        return;
    drop->awaiting = false;
    g_signal_stop_emission_by_name(widget, "drag-data-received");
    auto paths = local_paths(selection);
    gtk_drag_finish(context, !paths.empty(), FALSE, time);
    if (const auto& hook = drop->host->hooks().on_file_drop; hook && !paths.empty())
        hook(drop->view->label, paths);
}

}

void attach_file_drop(Host& host, View& view)
{
    auto* drop = new FileDrop{&host, &view};
    g_object_set_data_full(G_OBJECT(view.view), "corvanta-file-drop", drop, [](gpointer data) { delete static_cast<FileDrop*>(data); });
    g_signal_connect(view.view, "drag-drop", G_CALLBACK(on_drag_drop_cb), drop);
    g_signal_connect(view.view, "drag-data-received", G_CALLBACK(on_drag_data_cb), drop);
}

}
