#pragma once
// Scheduled jobs that only count how often they were asked to run.
#include "cron_jobs/cron_jobs.hpp"

#include <atomic>

namespace corvanta::testing {

class CountingJobs final : public cron_jobs::PendingJobs {
public:
    void run_pending() override { ++m_runs; }
    std::atomic<int> m_runs = 0;
};

}
