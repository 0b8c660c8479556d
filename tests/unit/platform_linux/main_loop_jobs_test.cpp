#include "platform/linux/main_loop_jobs.hpp"

#include <future>
#include <glib.h>
#include <gtest/gtest.h>
#include <thread>

namespace corvanta::platform {
namespace {

// Work that sets `promise` when it runs; releasing it unrun breaks the promise.
std::function<void()> answering(std::shared_ptr<std::promise<int>> promise)
{
    return [promise] { promise->set_value(7); };
}

void run_pending()
{
    while (g_main_context_iteration(nullptr, FALSE)) { }
}

// One process, one queue: the cases run in order, open queue first.
TEST(MainLoopJobs, RunsWhileOpenAndReleasesUnrunWorkOnceClosed)
{
    auto ran = std::make_shared<std::promise<int>>();
    auto ran_answer = ran->get_future();
    std::thread([work = answering(std::move(ran))] { post_to_main_loop(work); }).join();
    run_pending();
    EXPECT_EQ(ran_answer.get(), 7);

    // Queued when the loop ends: a thread waiting on it is let go.
    auto queued = std::make_shared<std::promise<int>>();
    auto queued_answer = queued->get_future();
    post_to_main_loop(answering(std::move(queued)));
    close_main_loop_jobs();
    EXPECT_THROW(queued_answer.get(), std::future_error);

    // Posted after the end: released at once, and nothing runs later.
    auto late = std::make_shared<std::promise<int>>();
    auto late_answer = late->get_future();
    post_to_main_loop(answering(std::move(late)));
    EXPECT_THROW(late_answer.get(), std::future_error);
    EXPECT_FALSE(g_main_context_pending(nullptr));
}

}
}
