#pragma once
// A window of its own that holds the input focus on a test display and acts
// like an editor receiving a paste: it notes every key pressed, and on
// Control+v converts CLIPBOARD and notes the text it read, with the times.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corvanta::testing {

class PasteTarget {
public:
    using Clock = std::chrono::steady_clock;
    struct Paste {
        Clock::time_point key_at;  // the KeyPress of v arrived
        Clock::time_point read_at; // the CLIPBOARD text was read
        std::string text;
    };

    // Maps the window and gives it the focus; check ready() before use.
    explicit PasteTarget(const std::string& display);
    ~PasteTarget();
    bool ready() const { return m_ready; }

    // Keys pressed ("Control_L", "v", "Tab", ...) and "paste:TEXT" for each read.
    std::vector<std::string> log();
    std::vector<Paste> pastes();
    // Waits until the log holds `count` entries; false after the time-out.
    bool wait_for_log(std::size_t count, std::chrono::milliseconds timeout);
    void clear();

    struct Connection;

private:
    void run();

    std::unique_ptr<Connection> m_connection;
    bool m_ready = false;
    std::mutex m_mutex;
    std::vector<std::string> m_log;
    std::vector<Paste> m_pastes;
    bool m_stop = false;
    std::thread m_thread;
};

}
