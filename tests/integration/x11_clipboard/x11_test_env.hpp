#pragma once
// What the X11 clipboard tests need around them: a private Xvfb, outside
// processes such as xclip, and a small in-process clipboard owner on its own
// connection that records what it is asked for.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace corvanta::testing {

bool program_available(const std::string& name);

// An Xvfb on a display number it picks itself (-displayfd); killed when destroyed.
class XvfbServer {
public:
    // Nothing when Xvfb is missing or does not come up.
    static std::unique_ptr<XvfbServer> start();
    ~XvfbServer();
    const std::string& display() const { return m_display; }
    void kill_now();

private:
    XvfbServer(pid_t pid, std::string display) : m_pid(pid), m_display(std::move(display)) {}
    pid_t m_pid;
    std::string m_display;
};

struct CommandResult {
    int exit_code = -1;
    std::string output;
};

// Runs a program on the display to its end, with its standard output captured.
CommandResult run_on_display(const std::string& display, const std::vector<std::string>& arguments);
// Starts a program on the display and leaves it running; -1 on failure.
pid_t spawn_on_display(const std::string& display, const std::vector<std::string>& arguments);
void stop_process(pid_t pid);

// Owns CLIPBOARD from its own connection and thread and answers TARGETS and
// the given targets (small data only; a target without data is listed but
// refused); remembers every target it was asked for.
class TestOwner {
public:
    TestOwner(const std::string& display, std::map<std::string, std::optional<std::string>> targets, bool answers = true);
    ~TestOwner();

    // Takes the ownership; answers once the X server confirmed it.
    void take();
    unsigned long window() const { return m_window; }
    std::vector<std::string> requested();

    struct Connection;

private:
    void serve();

    std::unique_ptr<Connection> m_connection;
    std::map<std::string, std::optional<std::string>> m_targets;
    bool m_answers;
    unsigned long m_window = 0;
    std::mutex m_mutex;
    std::vector<std::string> m_requested;
    bool m_stop = false;
    std::thread m_thread;
};

}
