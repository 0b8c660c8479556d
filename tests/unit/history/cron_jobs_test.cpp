/*
 * Checks the scheduler and the job that clears old history. Job times come from a steady-clock
 * variable owned by the test, while the age of entries is measured against now_ms. Moving one does
 * not move the other, so a job can become due without its entries growing older.
 */
#include "unit/history/history_fixture.hpp"

#include "cron_jobs/cron_jobs.hpp"

namespace corvanta::cron_jobs {
namespace {

using testing::HistoryDatabase;
using namespace std::chrono_literals;

TEST(Scheduler, RunsDueJobsOnlyWhenAsked)
{
    auto now = std::chrono::steady_clock::time_point {};
    Scheduler scheduler([&] { return now; });
    int runs = 0;
    scheduler.every(1h, [&] { ++runs; });
    scheduler.run_pending();
    EXPECT_EQ(runs, 0);
    now += 1h;
    scheduler.run_pending();
    scheduler.run_pending();
    EXPECT_EQ(runs, 1);
    now += 3h;  // missed intervals run once, then count from this check
    scheduler.run_pending();
    // The last check was at 4 h, so the next run is due at 5 h and 4 h 59 min is still too early.
    now += 59min;
    scheduler.run_pending();
    EXPECT_EQ(runs, 2);
}

class AutoClearJob : public HistoryDatabase { };

TEST_F(AutoClearJob, AppliesTheLimitAndClearsOldHistory)
{
    // 86,400,000 ms are one day, so this entry is 31 days old.
    insert(entry("month_old", now_ms() - 31LL * 86'400'000));
    insert(entry("fresh", now_ms() - 1000));
    auto_clear_history_job(history());
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 2);  // clearing is off

    set_setting(testing::bool_setting("isAutoClearSettingsEnabled", true));
    auto_clear_history_job(history());  // defaults: older than 1 month
    EXPECT_FALSE(row("month_old"));
    EXPECT_TRUE(row("fresh"));

    set_setting(testing::text_setting("autoClearSettingsDurationType", "hour"));
    auto_clear_history_job(history());
    EXPECT_TRUE(row("fresh"));

    set_setting(testing::text_setting("autoClearSettingsDurationType", "days"));
    // Zero days puts the cutoff at the present, so even the entry from a second ago is cleared.
    set_setting(testing::int_setting("autoClearSettingsDuration", 0));
    auto_clear_history_job(history());
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 0);
}

TEST_F(AutoClearJob, RunsAtStartAndThenHourly)
{
    auto now = std::chrono::steady_clock::time_point {};
    CronJobs jobs(shared_history(), [&] { return now; });
    set_setting(testing::bool_setting("isAutoClearSettingsEnabled", true));
    insert(entry("old", now_ms() - 40LL * 86'400'000));
    jobs.setup();
    EXPECT_FALSE(row("old"));
    insert(entry("old2", now_ms() - 40LL * 86'400'000));
    // The steady clock has not moved since setup, so the job is not due and the old entry stays.
    jobs.run_pending();
    EXPECT_TRUE(row("old2"));
    now += 1h;
    jobs.run_pending();
    EXPECT_FALSE(row("old2"));
}

}
}
