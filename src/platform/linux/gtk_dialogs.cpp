/*
 * Shows native save, open and message dialogs without blocking the caller. Each request moves its
 * options and answer function into a job for the main loop, which builds the dialog, records it in
 * a shared set and shows it. The "response" signal later takes the dialog out of the set, turns
 * the response into a result and calls the answer. The set has no lock, so everything that touches
 * it has to run on the main thread. Cancelling emits the same signal, so both routes end in the
 * same handlers.
 */
#include "platform/linux/gtk_dialogs.hpp"
#include "platform/linux/main_loop_jobs.hpp"

#include <filesystem>
#include <set>
#include <gtk/gtk.h>

namespace corvanta::platform {

namespace {

// The dialogs on screen (main thread only), answered as cancelled at the end.
std::set<gpointer>& open_dialogs()
{
    static std::set<gpointer> open;
    return open;
}

void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters)
{
    for (const auto& filter : filters) {
        // The new filter has a floating reference that the chooser takes over, so it is not
        // released here. An extension comes without its dot: "png" becomes the pattern "*.png".
        GtkFileFilter* gtk_filter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
        for (const auto& extension : filter.extensions)
            gtk_file_filter_add_pattern(gtk_filter, ("*." + extension).c_str());
        gtk_file_chooser_add_filter(chooser, gtk_filter);
    }
}

void on_save_response(GtkNativeDialog* dialog, gint response, gpointer data)
{
    // Leaves the set before the answer runs, so an answer that calls cancel_open() does not get
    // this dialog answered a second time.
    open_dialogs().erase(dialog);
    std::optional<std::filesystem::path> chosen;
    if (response == GTK_RESPONSE_ACCEPT) {
        // The name is null when the choice has no local path; the answer then gets an empty
        // optional, just as for a cancel.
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
    // A native chooser is not a widget and no parent holds it: the reference made here keeps it
    // alive until the response handler's idle callback drops it.
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(options.title.c_str(), nullptr,
        GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), options.proposed_name.c_str());
    add_filters(GTK_FILE_CHOOSER(chooser), options.filters);
    // The handler owns the heap copy of the answer. GLib runs the deleter when the connection goes
    // away, which happens with the dialog's end, so the handler must not delete it.
    g_signal_connect_data(chooser, "response", G_CALLBACK(on_save_response), new SavePathFn(std::move(answer)),
        [](gpointer data, GClosure*) { delete static_cast<SavePathFn*>(data); }, GConnectFlags(0));
    open_dialogs().insert(chooser);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

GtkMessageType message_type(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return GTK_MESSAGE_WARNING;
    case MessageKind::Error:
        return GTK_MESSAGE_ERROR;
    case MessageKind::Info:
        break;
    }
    return GTK_MESSAGE_INFO;
}

void show_message_dialog(const MessageOptions& options, MessageAnswerFn answer)
{
    // The text goes through "%s" so that a percent sign in the message is printed and not read as
    // a format.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, message_type(options.kind), GTK_BUTTONS_NONE,
        "%s", options.message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), options.title.c_str());
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    // A cancel button needs both labels. With only a cancel label given, the dialog shows a single
    // "_OK" button.
    if (options.ok_label && options.cancel_label)
        gtk_dialog_add_button(GTK_DIALOG(dialog), options.cancel_label->c_str(), GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialog), options.ok_label.value_or("_OK").c_str(), GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    // Only the OK button answers true; closing the window or pressing Escape gives another
    // response and so answers false.
    g_signal_connect_data(dialog, "response", G_CALLBACK(+[](GtkDialog* shown, gint response, gpointer data) {
        open_dialogs().erase(shown);
        (*static_cast<MessageAnswerFn*>(data))(response == GTK_RESPONSE_OK);
        // GTK holds the toplevel window itself, so destroying it, not an unref, ends the dialog
        // and releases the stored answer.
        gtk_widget_destroy(GTK_WIDGET(shown));
    }), new MessageAnswerFn(std::move(answer)), [](gpointer data, GClosure*) { delete static_cast<MessageAnswerFn*>(data); },
        GConnectFlags(0));
    open_dialogs().insert(dialog);
    gtk_widget_show_all(dialog);
    gtk_window_present(GTK_WINDOW(dialog));
}

void on_open_response(GtkNativeDialog* dialog, gint response, gpointer data)
{
    open_dialogs().erase(dialog);
    std::optional<std::vector<std::filesystem::path>> chosen;
    if (response == GTK_RESPONSE_ACCEPT) {
        chosen.emplace();
        GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
        for (GSList* item = files; item; item = item->next)
            chosen->emplace_back(static_cast<char*>(item->data));
        // Frees the list and its strings together; the paths above already hold copies.
        g_slist_free_full(files, g_free);
        // An accept that yields no local paths is reported as a cancel, so a list that reaches the
        // answer has at least one entry.
        if (chosen->empty())
            chosen.reset();
    }
    (*static_cast<OpenPathsFn*>(data))(std::move(chosen));
    // As with the save dialog, the last reference is dropped from the idle loop, because the
    // signal emission still uses the dialog here.
    g_idle_add([](gpointer object) -> gboolean {
        g_object_unref(object);
        return G_SOURCE_REMOVE;
    }, dialog);
}

// A folder opens as it is; a file opens its folder with the file chosen.
void start_at(GtkFileChooser* chooser, const std::filesystem::path& path)
{
    // The error code keeps the file system checks from throwing; a path that cannot be examined
    // counts as missing. A missing /home/user/docs/new.txt therefore opens /home/user/docs.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        gtk_file_chooser_set_current_folder(chooser, path.c_str());
    else if (std::filesystem::exists(path, error))
        gtk_file_chooser_set_filename(chooser, path.c_str());
    else if (path.has_parent_path())
        gtk_file_chooser_set_current_folder(chooser, path.parent_path().c_str());
}

void show_open_dialog(const OpenOptions& options, OpenPathsFn answer)
{
    auto action = options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(options.title.c_str(), nullptr, action,
        options.directory ? "_Select" : "_Open", "_Cancel");
    auto* file_chooser = GTK_FILE_CHOOSER(chooser);
    gtk_file_chooser_set_select_multiple(file_chooser, options.multiple);
    // Without a starting place it opens in the home folder, not the recent files.
    start_at(file_chooser, options.default_path.value_or(g_get_home_dir()));
    add_filters(file_chooser, options.filters);
    g_signal_connect_data(chooser, "response", G_CALLBACK(on_open_response), new OpenPathsFn(std::move(answer)),
        [](gpointer data, GClosure*) { delete static_cast<OpenPathsFn*>(data); }, GConnectFlags(0));
    open_dialogs().insert(chooser);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

class GtkDialogs final : public Dialogs {
public:
    // Success only means the request was handed over; the choice arrives through the answer, on
    // the main thread. The lambda is mutable so that the answer can be moved out of it.
    Status save_file(SaveFileOptions options, SavePathFn answer) override
    {
        post_to_main_loop([options = std::move(options), answer = std::move(answer)]() mutable {
            show_save_dialog(options, std::move(answer));
        });
        return {};
    }

    Status message(MessageOptions options, MessageAnswerFn answer) override
    {
        post_to_main_loop([options = std::move(options), answer = std::move(answer)]() mutable {
            show_message_dialog(options, std::move(answer));
        });
        return {};
    }

    Status open(OpenOptions options, OpenPathsFn answer) override
    {
        post_to_main_loop([options = std::move(options), answer = std::move(answer)]() mutable {
            show_open_dialog(options, std::move(answer));
        });
        return {};
    }

    void cancel_open() override
    {
        // Works on a copy, because each response handler erases its dialog from the real set
        // during the loop. The answers run inside the emission, before this returns, and on the
        // calling thread, which must be the main one.
        auto open = open_dialogs();
        for (gpointer dialog : open)
            g_signal_emit_by_name(dialog, "response", GTK_RESPONSE_CANCEL);
    }

    Status run_on_main(std::function<void()> work) override
    {
        post_to_main_loop(std::move(work));
        return {};
    }
};

}

std::shared_ptr<Dialogs> make_gtk_dialogs() { return std::make_shared<GtkDialogs>(); }

}
