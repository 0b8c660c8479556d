#include "platform/linux/main_loop_jobs.hpp"

#include <glib.h>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace corvanta::platform {

namespace {

struct Job {
    std::function<void()> work;
    guint source = 0;
};

struct Jobs {
    std::mutex mutex;
    bool closed = false;
    std::set<guint> pending;
};

Jobs& jobs()
{
    static Jobs state;
    return state;
}

gboolean run_job_cb(gpointer data)
{
    static_cast<Job*>(data)->work();
    return G_SOURCE_REMOVE;
}

void release_job_cb(gpointer data)
{
    // Declared before the lock, so the work is released after it: releasing
    // it may wake a waiter that posts again.
    std::unique_ptr<Job> job(static_cast<Job*>(data));
    std::lock_guard lock(jobs().mutex);
    jobs().pending.erase(job->source);
}

}

void post_to_main_loop(std::function<void()> work)
{
    auto job = std::make_unique<Job>(Job { std::move(work) });
    std::lock_guard lock(jobs().mutex);
    if (jobs().closed)
        return; // `job` goes here, after the lock
    // The lock is held until the id is recorded, so the release (which takes
    // the lock) never sees a job without its id.
    auto* raw = job.release();
    raw->source = g_idle_add_full(G_PRIORITY_DEFAULT, run_job_cb, raw, release_job_cb);
    jobs().pending.insert(raw->source);
}

void close_main_loop_jobs()
{
    std::vector<guint> queued;
    {
        std::lock_guard lock(jobs().mutex);
        jobs().closed = true;
        queued.assign(jobs().pending.begin(), jobs().pending.end());
    }
    for (guint source : queued)
        g_source_remove(source);
}

}
