// Its own program: once the program quits, no command may run again here.
#include <gtest/gtest.h>

#include "services/shell/process.hpp"
#include "services/shell/shell_command.hpp"
#include "support/task_pool.hpp"
#include "support/temp_dir.hpp"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <thread>

namespace corvanta::shell {
namespace {

using namespace std::chrono_literals;

// Whether a process exists and has not ended (a zombie has ended).
bool running(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

std::vector<pid_t> pids_in(const std::filesystem::path& folder)
{
    std::vector<pid_t> pids;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        pid_t pid = 0;
        if (in >> pid)
            pids.push_back(pid);
    }
    return pids;
}

// More long commands than the workers have threads: a short command still
// answers at once, and quitting ends every long one with what it started.
TEST(ShellQuit, LongCommandsNeitherHoldUpOthersNorOutliveTheProgram)
{
    testing::TempDir dir;
    const unsigned long_runs = std::max(4u, std::thread::hardware_concurrency()) + 2;
    std::vector<std::future<Result<std::string>>> long_answers;
    for (unsigned i = 0; i < long_runs; ++i) {
        auto answer = std::make_shared<std::promise<Result<std::string>>>();
        long_answers.push_back(answer->get_future());
        std::string command = "sleep 600 & echo $! > " + (dir / std::to_string(i)).string() + "; wait";
        TaskPool::workers().post([answer, command] { answer->set_value(run_shell_command(command, {}, {}, {})); });
    }
    auto quick = std::make_shared<std::promise<Result<std::string>>>();
    auto quick_answer = quick->get_future();
    TaskPool::workers().post([quick] { quick->set_value(run_shell_command("echo quick", {}, {}, {})); });
    ASSERT_EQ(quick_answer.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(quick_answer.get().value_or("failed"), "quick");

    for (int wait = 0; wait < 3000 && pids_in(dir.path()).size() < long_runs; ++wait)
        std::this_thread::sleep_for(10ms);
    auto sleepers = pids_in(dir.path());
    ASSERT_EQ(sleepers.size(), long_runs);
    end_running_children();
    for (auto& answer : long_answers) {
        ASSERT_EQ(answer.wait_for(30s), std::future_status::ready);
        auto result = answer.get();
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message, "Failed to execute command: the program is quitting");
    }
    for (pid_t pid : sleepers) {
        for (int wait = 0; wait < 500 && running(pid); ++wait)
            std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(running(pid)) << pid;
    }
    // Nothing starts once the program quits.
    EXPECT_EQ(run_shell_command("echo late", {}, {}, {}).error().message, "Failed to execute command: the program is quitting");
}

}
}
