#include "platform/linux/gtk_dialogs.hpp"

#include <gtk/gtk.h>

namespace corvanta::platform {

namespace {

// Queues work for the main loop; work that never runs is still released.
void post_to_main(std::function<void()> work)
{
    auto* job = new std::function<void()>(std::move(work));
    g_idle_add_full(G_PRIORITY_DEFAULT, [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
    }, job, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters)
{
    for (const auto& filter : filters) {
        GtkFileFilter* gtk_filter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
        for (const auto& extension : filter.extensions)
            gtk_file_filter_add_pattern(gtk_filter, ("*." + extension).c_str());
        gtk_file_chooser_add_filter(chooser, gtk_filter);
    }
}

void on_save_response(GtkNativeDialog* dialog, gint response, gpointer data)
{
    std::optional<std::filesystem::path> chosen;
    if (response == GTK_RESPONSE_ACCEPT) {
        if (char* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            chosen = file;
            g_free(file);
        }
    }
    (*static_cast<SavePathFn*>(data))(std::move(chosen));
    // Released after the signal has finished with the dialog.
    g_idle_add([](gpointer object) -> gboolean {
        g_object_unref(object);
        return G_SOURCE_REMOVE;
    }, dialog);
}

void show_save_dialog(const SaveFileOptions& options, SavePathFn answer)
{
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(options.title.c_str(), nullptr,
        GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), options.proposed_name.c_str());
    add_filters(GTK_FILE_CHOOSER(chooser), options.filters);
    g_signal_connect_data(chooser, "response", G_CALLBACK(on_save_response), new SavePathFn(std::move(answer)),
        [](gpointer data, GClosure*) { delete static_cast<SavePathFn*>(data); }, GConnectFlags(0));
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

class GtkDialogs final : public Dialogs {
public:
    Status save_file(SaveFileOptions options, SavePathFn answer) override
    {
        post_to_main([options = std::move(options), answer = std::move(answer)]() mutable {
            show_save_dialog(options, std::move(answer));
        });
        return {};
    }

    Status run_on_main(std::function<void()> work) override
    {
        post_to_main(std::move(work));
        return {};
    }
};

}

std::shared_ptr<Dialogs> make_gtk_dialogs() { return std::make_shared<GtkDialogs>(); }

}
