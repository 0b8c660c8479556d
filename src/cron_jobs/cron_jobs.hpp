#pragma once
// A scheduler of interval jobs that only runs due jobs when asked, and the
// hourly history clean-up registered with it.
#include <chrono>
#include <functional>
#include <mutex>
#include <memory>
#include <vector>

namespace corvanta::history_service {
class History;
}

namespace corvanta::cron_jobs {

class Scheduler {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit Scheduler(Clock clock = [] { return std::chrono::steady_clock::now(); });

    // The first run is due one interval from now.
    void every(std::chrono::milliseconds interval, std::function<void()> job);
    // Runs every due job; each next due time counts from this check.
    void run_pending();

private:
    struct Job {
        std::chrono::milliseconds interval;
        std::chrono::steady_clock::time_point due;
        std::function<void()> run;
    };
    Clock m_clock;
    std::vector<Job> m_jobs;
};

// Due jobs as a subsystem runs them; the program's are the CronJobs below.
class PendingJobs {
public:
    virtual ~PendingJobs() = default;
    virtual void run_pending() = 0;
};

// Applies the history limit and, when switched on, clears old history, from a
// fresh load of the settings table; problems go to standard error.
void auto_clear_history_job(history_service::History& history);

// The program's jobs; any thread. None is due before setup().
class CronJobs final : public PendingJobs {
public:
    explicit CronJobs(std::shared_ptr<history_service::History> history,
        Scheduler::Clock clock = [] { return std::chrono::steady_clock::now(); })
        : m_history(std::move(history))
        , m_scheduler(std::move(clock))
    {
    }

    // Start-up: runs the clean-up once and registers it for every hour.
    void setup();
    // Runs the due jobs (the capture pipeline asks every 200 handled changes).
    void run_pending() override;

private:
    std::shared_ptr<history_service::History> m_history;
    std::mutex m_mutex;
    Scheduler m_scheduler;
};

}
