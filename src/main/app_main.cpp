#include "main/app_main.hpp"

#include "db/data_folder.hpp"
#include "main/app_builder.hpp"
#include "main/dotenv.hpp"
#include "main/fatal_log.hpp"
#include "main/setup.hpp"
#include "support/fatal.hpp"

#include <filesystem>
#include <glib-unix.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace corvanta::startup {

namespace {

constexpr const char* version = CORVANTA_VERSION;

// From any thread: a child of our own executable shows the box, and the
// failing thread waits for it. Without a display the text goes to stderr.
void show_box_in_child(const std::string& title, const std::string& text)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
    const char* arguments[] = { executable.c_str(), "--fatal-dialog", text.c_str(), nullptr };
    pid_t child = 0;
    if (posix_spawn(&child, executable.c_str(), nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    int status = 0;
    waitpid(child, &status, 0);
}

gboolean run_setup_cb(gpointer data)
{
    auto* builder = static_cast<AppBuilder*>(data);
    Status done = builder->hooks().setup ? builder->hooks().setup() : Status {};
    if (!done)
        fatal("Failed to setup app: error encountered during setup hook: " + done.error().message);
    return G_SOURCE_REMOVE;
}

gboolean quit_cb(gpointer data)
{
    g_main_loop_quit(static_cast<GMainLoop*>(data));
    return G_SOURCE_REMOVE;
}

// Until the windows exist there is no page to deliver events to.
class WindowlessApp : public commands::AppHandle {
public:
    void emit(const std::string&, const std::string&) override { }
    void emit_to(const std::string&, const std::string&, const std::string&) override { }
};

WindowlessApp g_app;

Status setup_app()
{
    auto location = db::default_data_location();
    if (!location)
        fatal("failed to retrieve app_data_dir: " + location.error().message);
    return setup_app_data(*location, g_app);
}

}

int show_fatal_dialog(const char* text)
{
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "%s\n", text);
        return 0;
    }
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", text);
    gtk_window_set_title(GTK_WINDOW(dialog), "Corvanta");
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return 0;
}

int app_main(int argc, char** argv)
{
    install_panic_logger();
    std::error_code error;
    load_dotenv(std::filesystem::current_path(error));
    set_message_box_shower(show_box_in_child);

    std::string identifier;
    if (!run_on_large_stack([&] { identifier = std::string(db::app_identifier); }))
        fatal("unable to create thread with 8MiB stack");
    log_startup(identifier, version);

    static AppBuilder builder;
    builder.set_hooks({ .page_load = {}, .window_event = {}, .setup = setup_app });
    if (auto built = builder.build(); !built)
        fatal("Error While Running Corvanta App: " + built.error().message);

    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGINT, quit_cb, loop);
    g_unix_signal_add(SIGTERM, quit_cb, loop);
    g_idle_add(run_setup_cb, &builder);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    return 0;
}

}
