/*
 * Runs interval jobs on the thread that asks for them, with the history clean-up as the registered
 * job. Each clean-up reloads the settings, applies the history limit and then, if enabled, clears
 * old entries. CronJobs holds one mutex through set-up and job runs, so its jobs never overlap,
 * and a job must not call back into the same CronJobs.
 */
#include "cron_jobs/cron_jobs.hpp"

#include "services/history/bodies.hpp"
#include "services/history/changes.hpp"
#include "services/history/history.hpp"
#include "services/settings/setting_values.hpp"
#include "support/log.hpp"

namespace corvanta::cron_jobs {

namespace {

using namespace std::chrono_literals;

struct AutoClear {
    std::string duration_type;
    std::int32_t amount = 0;
    bool keep_pinned = false;
    bool keep_starred = false;
};

AutoClear auto_clear_arguments(const settings::SettingsMap& settings)
{
    AutoClear arguments;
    arguments.duration_type = settings::read(settings, models::setting::autoClearSettingsDurationType);
    arguments.amount = settings::read(settings, models::setting::autoClearSettingsDuration);
    arguments.keep_pinned = history_service::read_keep_on_clear_flags(settings).pinned;
    arguments.keep_starred = history_service::read_keep_on_clear_flags(settings).starred;
    return arguments;
}

}

Scheduler::Scheduler(Clock clock) : m_clock(std::move(clock)) { }

void Scheduler::every(std::chrono::milliseconds interval, std::function<void()> job)
{
    m_jobs.push_back({ interval, m_clock() + interval, std::move(job) });
}

// A job runs at most once per check, however late: with a one-hour interval, due at 10:00 and
// checked at 12:25, it runs once and is next due at 13:25. Jobs must not call every() on this
// scheduler, since growing m_jobs would invalidate the loop.
void Scheduler::run_pending()
{
    for (auto& job : m_jobs) {
        auto now = m_clock();
        if (now < job.due)
            continue;
        job.run();
        job.due = now + job.interval;
    }
}

void auto_clear_history_job(history_service::History& history)
{
    auto settings = settings::load_all_settings(history.database());
    if (!settings) {
        log::err("Failed to load the settings: " + settings.error().message);
        return;
    }
    // A failure here is logged without returning, so the clearing by age still gets its turn.
    if (auto removed = history_service::apply_history_limit(history, *settings); !removed)
        log::err("Failed to apply the history limit: " + removed.error().message);
    if (!settings::read(*settings, models::setting::isAutoClearSettingsEnabled))
        return;
    auto arguments = auto_clear_arguments(*settings);
    (void)history_bodies::clear_clipboard_history_older_than(history, arguments.duration_type, std::to_string(arguments.amount),
        arguments.keep_pinned, arguments.keep_starred);
}

void CronJobs::setup()
{
    std::lock_guard lock(m_mutex);
    // Run directly because every() makes the first run due only after a full interval.
    auto_clear_history_job(*m_history);
    // The lambda keeps its own share of the history alive. Each call of setup() adds another job.
    m_scheduler.every(1h, [history = m_history] { auto_clear_history_job(*history); });
}

void CronJobs::run_pending()
{
    std::lock_guard lock(m_mutex);
    m_scheduler.run_pending();
}

}
