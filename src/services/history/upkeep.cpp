#include "services/history/upkeep.hpp"

#include "db/free_page_wipe.hpp"
#include "db/pool.hpp"
#include "services/history/history.hpp"
#include "services/history/text_index.hpp"
#include "support/log.hpp"
#include "support/task_pool.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace corvanta::history_service {

namespace {

// Runs going on in the process, of every history.
std::mutex g_runs_mutex;
std::condition_variable g_runs_ended;
int g_runs = 0;

void count_run(int change)
{
    std::lock_guard lock(g_runs_mutex);
    g_runs += change;
    if (g_runs == 0)
        g_runs_ended.notify_all();
}

// A write that holds the database for longer than the busy timeout (a clear,
// another process) makes a step fail as busy; the step is then tried again.
constexpr std::chrono::seconds busy_pause { 1 };
constexpr int busy_tries = 600;

template<typename Step>
Status until_not_busy(db::Connection& connection, Step&& step)
{
    for (int tries = 1;; ++tries) {
        auto done = step(connection);
        if (done || !connection.last_failure_was_busy() || tries == busy_tries || TaskPool::exiting())
            return done;
        std::this_thread::sleep_for(busy_pause);
    }
}

void upkeep_once(const db::Database& database)
{
    // Without a connection (a restore holds the database) the next start
    // finds the work again.
    auto pooled = database.connection();
    if (!pooled)
        return;
    auto& connection = **pooled;
    if (!history_text_index_complete(connection))
        if (auto filled = until_not_busy(connection, fill_history_text_index); !filled && !TaskPool::exiting())
            log::err("Failed to fill the history search index: " + filled.error().message);
    if (db::free_pages_unwiped(connection))
        if (auto wiped = until_not_busy(connection, db::wipe_free_pages); !wiped && !TaskPool::exiting())
            log::err("Failed to overwrite the space of cleared history: " + wiped.error().message);
}

void run_while_asked(History& history)
{
    auto& runs = history.upkeep_runs();
    while (true) {
        {
            std::lock_guard lock(runs.mutex);
            if (runs.asks == 0 || TaskPool::exiting()) {
                runs.running = false;
                count_run(-1);
                return;
            }
            runs.asks = 0;
        }
        upkeep_once(history.database());
    }
}

}

void start_history_upkeep(History& history)
{
    auto& runs = history.upkeep_runs();
    std::lock_guard lock(runs.mutex);
    ++runs.asks;
    if (runs.running)
        return;
    runs.running = true;
    count_run(1);
    TaskPool::blocking().post([owner = history.shared_from_this()] { run_while_asked(*owner); });
}

void wait_for_history_upkeep()
{
    std::unique_lock lock(g_runs_mutex);
    g_runs_ended.wait(lock, [] { return g_runs == 0; });
}

}
