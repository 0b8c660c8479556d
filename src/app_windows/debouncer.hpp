#pragma once
// Runs an action on its own thread once a quiet time has passed without a
// trigger; every trigger restarts the wait.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace corvanta::app_windows {

class Debouncer {
public:
    Debouncer(std::chrono::milliseconds quiet, std::function<void()> action);
    ~Debouncer();
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    void trigger();

private:
    void run();

    std::chrono::milliseconds m_quiet;
    std::function<void()> m_action;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<std::chrono::steady_clock::time_point> m_due;
    bool m_stopping = false;
    std::thread m_thread;
};

}
