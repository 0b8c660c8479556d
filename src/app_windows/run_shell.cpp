// Assembly of the shell: single instance first, then GTK, the webviews, the
// set-up step in the loop's first turn, and the loop.
#include "app_icon/app_icon.hpp"
#include "app_windows/deep_links.hpp"
#include "app_windows/shell.hpp"
#include "app_windows/window_states.hpp"
#include "context/bridge_rules.hpp"
#include "context/permissions.hpp"
#include "platform/folders.hpp"
#include "platform/linux/webkit_webviews.hpp"
#include "platform/opener.hpp"
#include "platform/single_instance.hpp"
#include "support/log.hpp"

#include <cstdlib>
#include <gtk/gtk.h>
#include <unistd.h>

namespace corvanta::app_windows {

namespace {

// Later starts can arrive before the shell exists; they wait here until it does.
class LaterStarts {
public:
    void arrive(platform::StartRequest request)
    {
        std::lock_guard lock(m_mutex);
        if (m_shell)
            forward(std::move(request));
        else
            m_waiting.push_back(std::move(request));
    }
    void attach(Shell* shell)
    {
        std::lock_guard lock(m_mutex);
        m_shell = shell;
        for (auto& request : m_waiting)
            forward(std::move(request));
        m_waiting.clear();
    }

private:
    void forward(platform::StartRequest request)
    {
        Shell* shell = m_shell;
        shell->post([shell, request = std::move(request)] { on_second_instance(*shell, request.args, request.working_folder); });
    }

    std::mutex m_mutex;
    Shell* m_shell = nullptr;
    std::vector<platform::StartRequest> m_waiting;
};

bool wants_automation(const ShellOptions& options)
{
    const char* variable = std::getenv("CORVANTA_AUTOMATION");
    if (options.automation || (variable && std::string_view(variable) == "1"))
        return true;
    for (const auto& arg : options.args)
        if (arg == "--automation")
            return true;
    return false;
}

std::string working_folder()
{
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

platform::WebkitOptions webkit_options(const context::AppContext& context, bool automation)
{
    platform::WebkitOptions options;
    auto data = platform::data_home().value_or(std::filesystem::temp_directory_path());
    auto cache = platform::cache_home().value_or(std::filesystem::temp_directory_path());
    // Fixed below the default data folder, so a moved data folder keeps local storage.
    options.data_folder = data / context.config.identifier / "webview";
    options.cache_folder = cache / context.config.identifier / "webview";
    options.page_scheme = context::page_scheme;
    options.local_file_scheme = context::local_file_scheme;
    options.automation = automation;
#ifndef NDEBUG
    options.devtools = true;
#endif
    options.app_name = context.config.product_name;
    options.app_version = context.config.version;
    options.statistics_origin = context.config.statistics_origin;
    options.new_token = context::new_load_token;
    // Under the same rule as the page's own requests to open an address.
    options.open_outside = [&context, opener = std::shared_ptr<platform::Opener>(platform::make_desktop_opener())](const std::string& uri) {
        if (context::check_open_url(context.permissions, uri))
            (void)opener->open_uri(uri);
    };
    return options;
}

// Every window shows the program's icon; the window manager and the task
// bar pick the size they need from the list.
void set_window_icons()
{
    GList* icons = nullptr;
    for (std::uint32_t size : app_icon::carried_sizes()) {
        auto image = app_icon::rgba(size);
        if (!image)
            continue;
        GBytes* pixels = g_bytes_new(image->pixels.data(), image->pixels.size());
        icons = g_list_append(icons, gdk_pixbuf_new_from_bytes(pixels, GDK_COLORSPACE_RGB, TRUE, 8, int(image->width),
            int(image->height), int(image->width * 4)));
        g_bytes_unref(pixels);
    }
    gtk_window_set_default_icon_list(icons);
    g_list_free_full(icons, g_object_unref);
}

void default_fatal(const std::string& message)
{
    log::err(message);
    std::exit(101);
}

struct FirstTurn {
    Shell* shell;
    SetupHook setup;
    std::function<void(const std::string&)> fatal;
};

gboolean run_setup_cb(gpointer data)
{
    auto* turn = static_cast<FirstTurn*>(data);
    Status status = turn->setup ? turn->setup(*turn->shell) : Status();
    if (!status)
        turn->fatal("Failed to setup app: error encountered during setup hook: " + status.error().message);
    return G_SOURCE_REMOVE;
}

}

int run_shell(const context::AppContext& context, ShellOptions options, SetupHook setup)
{
    auto fatal = options.on_fatal ? options.on_fatal : default_fatal;
    auto later_starts = std::make_shared<LaterStarts>();
    auto instance = platform::SingleInstance::claim(platform::runtime_folder(),
        platform::StartRequest{options.args, working_folder()},
        [later_starts](platform::StartRequest request) { later_starts->arrive(std::move(request)); });
    if (!instance) {
        fatal("Error While Running Corvanta App: " + instance.error().message);
        return 101;
    }
    if ((*instance)->role() == platform::SingleInstance::Role::HandedOver)
        return 0;
    if ((*instance)->role() == platform::SingleInstance::Role::NotReached) {
        log::err("Nothing started: " + (*instance)->why_not_reached());
        return 1;
    }
    // The windows' class is "corvanta", "Corvanta" whatever the executable is
    // called: the desktop entry's StartupWMClass names it.
    g_set_prgname("corvanta");
    if (!gtk_init_check(nullptr, nullptr)) {
        fatal("Error While Running Corvanta App: cannot open the display");
        return 101;
    }
    set_window_icons();
    auto webviews = platform::make_webkit_webviews(webkit_options(context, wants_automation(options)));
    Shell shell(context, *webviews, std::move(options));
    later_starts->attach(&shell);
    FirstTurn turn{&shell, std::move(setup), fatal};
    g_idle_add_full(G_PRIORITY_HIGH, run_setup_cb, &turn, nullptr);
    int status = platform::run_gtk_main_loop();
    later_starts->attach(nullptr);
    // The exit hook of the window state: every window's geometry once more.
    if (auto* states = shell.window_states())
        (void)states->save_all(window_state::all_flags);
    return status;
}

}
