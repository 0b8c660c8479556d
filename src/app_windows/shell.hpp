#pragma once
// The application shell: owns the web context's windows, the page bridge, the
// back end's events and the local files pages may load. `run_shell` builds it
// and hands the main thread to its event loop.
#include "app_windows/event_listeners.hpp"
#include "app_windows/held_events.hpp"
#include "app_windows/window_services.hpp"
#include "support/task_pool.hpp"
#include "context/app_context.hpp"
#include "context/local_files.hpp"
#include "platform/webview.hpp"

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>

namespace corvanta::quick_paste {
class QuickPaste;
}

namespace corvanta::app_windows {

class Shell;
class WindowStates;
class ShellQuickPasteHost;

struct ShellOptions {
    std::vector<std::string> args;  // the process's command line, program path first
    bool automation = false;        // also "--automation" or CORVANTA_AUTOMATION=1
    platform::CommandSink* commands = nullptr;
    // Called after the shell's own handling, on the main thread.
    std::function<void(Shell&, const platform::WindowEvent&)> on_window_event;
    std::function<void(Shell&, const std::string& label, platform::PageLoadStage)> on_page_load;
    // Runs on the main thread just before the event loop ends.
    std::function<void()> before_quit;
    // Notices of changed data a page off the screen gets once, when it shows.
    std::set<std::string, std::less<>> held_while_hidden;
    // A broken start; by default the message goes to standard error and the
    // process ends with status 101.
    std::function<void(const std::string& message)> on_fatal;
};

// Runs once, on the main thread, in the event loop's first turn.
using SetupHook = std::function<Status(Shell&)>;

// Claims the single instance (a later start hands over and answers 0), builds
// the shell, runs `setup` and then the event loop; answers the exit status.
int run_shell(const context::AppContext& context, ShellOptions options, SetupHook setup);

// True once a page asked the program to start again; the caller of
// `run_shell` then replaces the process with a fresh start of itself.
bool restart_requested();

class Shell {
public:
    Shell(const context::AppContext& context, platform::Webviews& webviews, ShellOptions options);
    ~Shell();

    const context::AppContext& context() const { return m_context; }
    const ShellOptions& options() const { return m_options; }
    platform::Webviews& webviews() { return m_webviews; }  // main thread only
    // Pages may load files of the local-file scheme only from the data folder's
    // image folders and the files granted here (paths the back end answered).
    context::LocalFileGrants& local_files() { return m_local_files; }
    void set_data_folder(const std::filesystem::path& folder);

    // The address of one of the program's pages, e.g. "index.html".
    std::string page_url(std::string_view page) const;

    // Runs `work` on the main thread and waits for its Status or Result; on the
    // main thread it runs at once. Never call it while the main thread waits.
    template<typename Work>
    auto on_main(Work work) -> decltype(work());
    void post(std::function<void()> work) { m_webviews.post(std::move(work)); }
    void spawn(std::function<void()> task) { m_workers.post(std::move(task)); }

    // Delivers an event to the windows that listen to it (all, or `target`).
    // Any thread.
    void emit(const std::string& event, const nlohmann::json& payload, std::optional<std::string> target = std::nullopt);
    // The same with the payload already JSON text; it goes on unparsed.
    void emit_text(const std::string& event, std::string payload_json, std::optional<std::string> target = std::nullopt);
    // Which page listens to which event. Main thread only.
    EventListeners& listeners() { return m_listeners; }
    // Saves and ends like quit_app, after the current call's answer has gone
    // out; the program then starts afresh (restart_requested()).
    void restart();

    // Builds a window and, unless its label is excluded, restores its
    // remembered geometry. Main thread.
    Status create_window(const platform::WindowOptions& options);
    // Runs `task` on a worker after the delay, unless the shell stops first.
    void spawn_after(std::chrono::milliseconds delay, std::function<void()> task);

    // Before the first window; the services outlive the shell.
    void set_services(const WindowServices& services) { m_services.emplace(services); }
    const WindowServices& services() const { return m_services ? *m_services : no_window_services(); }
    // Reads ".windows-state" from `folder`; before this, geometry is not kept.
    void load_window_states(const std::filesystem::path& folder);
    WindowStates* window_states() { return m_states.get(); }
    quick_paste::QuickPaste& quick_paste() { return *m_quick_paste; }

    // Held by window tasks for their whole run so they do not interleave.
    std::mutex& window_tasks_lock() { return m_window_tasks; }
    // True only for the first call in the life of the process.
    bool take_first_app_ready() { return !m_app_ready_seen.exchange(true); }
    // Ends the event loop; run_shell then answers `status`.
    void quit(int status);
    bool stopping() const { return m_stopping; }

private:
    void handle_message(const platform::PageMessage& message, platform::EnvelopeFn envelope);
    void admit_and_run(const platform::PageMessage& message, const platform::ReplyFn& reply);
    bool handle_window_event(const platform::WindowEvent& event);
    void follow_quick_paste(const platform::WindowEvent& event);
    void handle_page_load(const std::string& label, platform::PageLoadStage stage);
    platform::SchemeResponse serve_local_file(const platform::SchemeRequest& request) const;
    void deliver(const std::string& event, const std::string& payload_json, const std::optional<std::string>& target);
    void evaluate_event(const std::string& label, const HeldEvent& event);

    const context::AppContext& m_context;
    platform::Webviews& m_webviews;
    ShellOptions m_options;
    context::LocalFileGrants m_local_files;
    EventListeners m_listeners;
    HeldEvents m_held_events;
    std::mutex m_window_tasks;
    std::atomic<bool> m_app_ready_seen{false};
    std::atomic<bool> m_stopping{false};
    std::optional<WindowServices> m_services;
    std::unique_ptr<WindowStates> m_states;
    std::unique_ptr<ShellQuickPasteHost> m_quick_paste_host;
    std::unique_ptr<quick_paste::QuickPaste> m_quick_paste;
    // Last: its threads finish before the members they use go away. One
    // waits; up to three more start while all are busy.
    TaskPool m_workers{1, "shell-worker", 4};
};

template<typename Work>
auto Shell::on_main(Work work) -> decltype(work())
{
    using Answer = decltype(work());
    if (m_webviews.on_main_thread())
        return work();
    auto promise = std::make_shared<std::promise<Answer>>();
    auto future = promise->get_future();
    post([promise, work = std::move(work)]() mutable { promise->set_value(work()); });
    while (future.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        if (m_stopping)
            return std::unexpected(Error("The application is closing"));
    }
    return future.get();
}

}
