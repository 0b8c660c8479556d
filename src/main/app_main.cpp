#include "main/app_main.hpp"

#include "app_windows/deep_links.hpp"
#include "app_windows/embedded_assets.hpp"
#include "app_windows/plugin_commands.hpp"
#include "app_windows/window_commands.hpp"
#include "app_windows/window_ops.hpp"
#include "db/database.hpp"
#include "events/events.hpp"
#include "storage/data_folder.hpp"
#include "main/desktop_hotkeys.hpp"
#include "main/desktop_tray.hpp"
#include "main/dotenv.hpp"
#include "main/fatal_log.hpp"
#include "main/program_updater.hpp"
#include "main/setup.hpp"
#include "main/shell_app.hpp"
#include "platform/dialogs.hpp"
#include "platform/linux/gtk_dialogs.hpp"
#include "platform/linux/libsecret_secrets.hpp"
#include "platform/linux/x11_clipboard.hpp"
#include "platform/keys.hpp"
#include "platform/opener.hpp"
#include "platform/secrets.hpp"
#include "cron_jobs/cron_jobs.hpp"
#include "services/history/history.hpp"
#include "services/history/save_to_file.hpp"
#include "services/items/items.hpp"
#include "services/link_metadata/audio_commands.hpp"
#include "services/settings/settings_export.hpp"
#include "services/settings/translations.hpp"
#include "services/shell/process.hpp"
#include "support/fatal.hpp"
#include "support/log.hpp"

#include <filesystem>
#include <future>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <csignal>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace corvanta::startup {

namespace {

// The longest text the box shows; the pipe holds it whole before the child runs.
constexpr std::size_t largest_box_text = 32 * 1024;

// From any thread: a child of our own executable shows the box, and the
// failing thread waits for it. The text goes through a pipe. Without a
// display it goes to stderr.
void show_box_in_child(const std::string& title, const std::string& text)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    std::error_code error;
    std::string executable = std::filesystem::read_symlink("/proc/self/exe", error).string();
    int ends[2] = { -1, -1 };
    std::string shown = text.substr(0, largest_box_text);
    bool sent = !error && pipe2(ends, O_CLOEXEC) == 0 && write(ends[1], shown.data(), shown.size()) == ssize_t(shown.size());
    if (ends[1] >= 0)
        close(ends[1]);
    const char* arguments[] = { executable.c_str(), "--fatal-dialog", nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], fatal_dialog_descriptor);
    pid_t child = 0;
    sent = sent && posix_spawn(&child, executable.c_str(), &actions, nullptr, const_cast<char**>(arguments), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (ends[0] >= 0)
        close(ends[0]);
    if (!sent) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    int status = 0;
    waitpid(child, &status, 0);
}

// Asked from a worker thread: the dialog runs on the main thread while the
// worker waits for the answer; a dialog that went away counts as cancelled.
history_service::SaveFileDialog save_dialog_on(std::shared_ptr<platform::Dialogs> dialogs)
{
    return { [dialogs](const std::string& suggested_name) -> std::optional<std::filesystem::path> {
        auto answer = std::make_shared<std::promise<std::optional<std::filesystem::path>>>();
        auto chosen = answer->get_future();
        if (!dialogs->save_file({ "Save", suggested_name, {} }, [answer](std::optional<std::filesystem::path> path) { answer->set_value(std::move(path)); }))
            return std::nullopt;
        answer.reset();
        try {
            return chosen.get();
        } catch (const std::future_error&) {
            return std::nullopt;
        }
    } };
}

// The program's services; the settings store and the clipboard follow in
// the set-up step. Nothing here touches the display yet.
commands::Services& program_services(ShellApp& app)
{
    auto dialogs = platform::make_gtk_dialogs();
    auto database = std::make_shared<db::Database>();
    auto history = history_service::History::create(database);
    static commands::Services services {
        .events = app,
        .database = database,
        .dialogs = dialogs,
        .secrets = platform::make_libsecret_store(),
        .opener = platform::make_desktop_opener(),
        .save_file = std::make_shared<history_service::SaveFileDialog>(save_dialog_on(dialogs)),
        .settings_export = std::make_shared<settings::SettingsExportHost>(settings::SettingsExportHost { dialogs, CORVANTA_VERSION }),
        .history = history,
        .items = std::make_shared<items_service::Items>(*database, history->clock()),
        .translator = std::make_shared<translations::Translator>(),
        .cron_jobs = std::make_shared<cron_jobs::CronJobs>(history),
    };
    services.updater = make_program_updater();
    services.windows = std::make_shared<ShellWindows>(app, services);
    install_setting_reactions(services, app);
    services.grant_local_file = [&app](const std::filesystem::path& path) {
        if (auto* shell = app.shell())
            shell->local_files().grant(path);
    };
    return services;
}

gboolean quit_on_signal_cb(gpointer data)
{
    app_windows::quit_app(*static_cast<app_windows::Shell*>(data));
    return G_SOURCE_CONTINUE;
}

// SIGTERM and SIGINT end the program the way quit_app does.
void quit_on_signals(app_windows::Shell& shell)
{
    g_unix_signal_add(SIGTERM, quit_on_signal_cb, &shell);
    g_unix_signal_add(SIGINT, quit_on_signal_cb, &shell);
}

// The set-up step, in the event loop's first turn.
Status setup_app(app_windows::Shell& shell, ShellApp& app, commands::Services& services)
{
    app.attach(shell);
    static ProgramHistoryPaste paste(services);
    shell.set_services({ .settings = services.settings, .tray = services.tray_menu, .paste = paste });
    services.keys.set(platform::make_xtest_key_injector());
    // The monitor runs from now on; it captures nothing until the settings
    // store below is in place.
    if (auto clipboard = platform::X11Clipboard::open())
        setup_clipboard_service(services, std::move(*clipboard));
    else
        log::err("The clipboard cannot be watched: " + clipboard.error().message);
    auto location = db::default_data_location();
    if (!location)
        fatal("failed to retrieve app_data_dir: " + location.error().message);
    TRY_STATUS(setup_app_data(*location, services));
    shell.set_data_folder(storage::get_data_dir());
    // Geometry stays beside the default data folder even when the data moved.
    shell.load_window_states(location->app_data_dir);
    TRY_STATUS(app_windows::create_main_window(shell));
    quit_on_signals(shell);
    app_windows::setup_deep_link(shell, *services.opener);
    static DesktopCapabilities desktop(shell, *services.translator);
    TRY_STATUS(setup_tray(desktop, services));
    init_hotkeys(desktop, services);
    return {};
}

}

int show_fatal_dialog()
{
    // Only a pipe counts: a file or terminal on descriptor 3 is not our parent's text.
    struct stat info {};
    if (fstat(fatal_dialog_descriptor, &info) != 0 || !S_ISFIFO(info.st_mode))
        return 2;
    std::string text;
    char buffer[4096];
    for (ssize_t got; text.size() < largest_box_text && (got = read(fatal_dialog_descriptor, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        text.append(buffer, std::size_t(got));
    }
    if (text.empty())
        return 2;
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return 0;
    }
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", text.c_str());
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

    auto context = context::build_context_on_big_stack(app_windows::embedded_assets());
    if (!context) {
        log::err("The application context failed during creation: " + context.error().message);
        return 101;
    }
    log_startup(context->config.identifier, context->config.version);

    static ShellApp app;
    auto& services = program_services(app);
    static const commands::CommandFamily shell_families[] = { app_windows::shell_plugin_commands([] { return app.shell(); }) };
    static commands::Dispatcher dispatcher(services, shell_families);
    context->permissions = commands::permission_table(dispatcher.entries());
    static DispatcherSink sink(dispatcher);

    app_windows::ShellOptions options;
    options.args.assign(argv, argv + argc);
    options.commands = &sink;
    options.on_window_event = [&services](app_windows::Shell&, const platform::WindowEvent& event) {
        stop_recording_on_window_event(services, event);
    };
    // Pages in the tray are not woken by copies; they catch up when shown.
    options.held_while_hidden = { std::string(events::clipboard_update), std::string(events::clips_update) };
    options.on_page_load = [&services](app_windows::Shell&, const std::string& label, platform::PageLoadStage stage) {
        stop_recording_on_page_load(services, label, stage);
    };
    // A dialog left open must not keep its caller waiting past the end, no
    // command may outlive the program, and nothing may reach the shell once
    // it is gone.
    options.before_quit = [&services] {
        services.dialogs->cancel_open();
        shell::end_running_children();
        app.detach();
    };
    options.on_fatal = [](const std::string& message) { fatal("Error While Running Corvanta App: " + message); };
    return app_windows::run_shell(*context, std::move(options), [&services](app_windows::Shell& shell) -> Status {
        if (auto done = setup_app(shell, app, services); !done)
            fatal("Failed to setup app: error encountered during setup hook: " + done.error().message);
        return {};
    });
}

}
