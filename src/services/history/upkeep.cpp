#include "services/history/upkeep.hpp"

#include "db/free_page_wipe.hpp"
#include "db/pool.hpp"
#include "services/history/history.hpp"
#include "services/history/text_index.hpp"
#include "support/log.hpp"
#include "support/task_pool.hpp"

#include <chrono>
#include <thread>

namespace corvanta::history_service {

namespace {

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

void upkeep_once()
{
    auto connection = db::get_db_connection();
    if (!history_text_index_complete(*connection))
        if (auto filled = until_not_busy(*connection, fill_history_text_index); !filled && !TaskPool::exiting())
            log::err("Failed to fill the history search index: " + filled.error().message);
    if (db::free_pages_unwiped(*connection))
        if (auto wiped = until_not_busy(*connection, db::wipe_free_pages); !wiped && !TaskPool::exiting())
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
                return;
            }
            runs.asks = 0;
        }
        try {
            upkeep_once();
        } catch (const db::DatabaseUnavailable&) {
            // A restore holds the database; the next start finds the work again.
        }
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
    TaskPool::blocking().post([owner = history.shared_from_this()] { run_while_asked(*owner); });
}

}
