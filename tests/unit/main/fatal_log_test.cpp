/*
 * Checks the log that records startup and fatal errors, and the rules for showing a message box.
 * STARTUP_PHASE ties them together: log_startup moves it to 1, a fatal report on the main thread
 * moves it to 2, and together with the calling thread it decides whether a box appears. The
 * fixture collects boxes in a list and keeps the log in an isolated home directory.
 */
#include "main/fatal_log.hpp"
#include "support/fatal.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <regex>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace corvanta;
using namespace corvanta::startup;

namespace {

class FatalLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_panic_logger();
        // The phase is global and would otherwise keep the value the previous test left.
        STARTUP_PHASE = 0;
        set_message_box_shower([this](const std::string& title, const std::string& text) {
            m_boxes.push_back(title + "|" + text);
        });
    }
    // The shower holds a pointer to this fixture, so it must be gone before the fixture is.
    void TearDown() override { set_message_box_shower({}); }

    std::filesystem::path log() const { return m_home.home() / ".local/state/app.velmaronworks.corVanta/logs/corvanta.log"; }

    corvanta::testing::IsolatedHome m_home;
    std::vector<std::string> m_boxes;
};

}

TEST_F(FatalLogTest, StartupLineAndTrimThreshold)
{
    std::filesystem::create_directories(log().parent_path());
    // 204800 bytes is the largest log that is kept and appended to; one byte more, as below, and
    // it starts afresh.
    corvanta::testing::write_file(log(), std::string(204800, 'x'));
    log_startup("app.velmaronworks.corVanta", "1.2.3");
    EXPECT_EQ(STARTUP_PHASE.load(), 1);
    auto kept = corvanta::testing::read_file(log());
    // Only the length of the sample line counts, and the time stamp has a fixed width, so the date
    // in it does not matter.
    EXPECT_EQ(kept.size(), 204800u + std::string("2024-05-01 13:02:03 Corvanta 1.2.3 starts on linux x86_64\n").size());

    corvanta::testing::write_file(log(), std::string(204801, 'x'));
    log_startup("app.velmaronworks.corVanta", "");
    auto fresh = corvanta::testing::read_file(log());
    // An empty version leaves two spaces in the line.
    EXPECT_TRUE(std::regex_match(fresh, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d Corvanta  starts on linux x86_64\n)"))) << fresh;
}

TEST_F(FatalLogTest, FatalRecordAndAtMostOneBox)
{
    log_startup("app.velmaronworks.corVanta", "1.0.0");
    report_fatal("Failed to setup app: boom", "src/x.cpp:10:5");
    report_fatal("second failure", "src/y.cpp:1:1");

    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "Corvanta|Corvanta could not start.\n\nFailed to setup app: boom\n\nMore details are in " + log().string());
    // The first report moved the phase to 2, which is why the second was logged but showed no box.
    EXPECT_EQ(STARTUP_PHASE.load(), 2);
    auto text = corvanta::testing::read_file(log());
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n\d{4}-\d\d-\d\d \d\d:\d\d:\d\d Error: Failed to setup app: boom \(src/x.cpp:10:5\)\n)"))) << text;
    EXPECT_NE(text.find("Error: second failure (src/y.cpp:1:1)"), std::string::npos);
}

TEST_F(FatalLogTest, BoxRulesByThreadAndPhase)
{
    log_startup("app.velmaronworks.corVanta", "1.0.0"); // phase 1
    std::thread([] { report_fatal("worker failure", "w.cpp:1:1"); }).join();
    EXPECT_TRUE(m_boxes.empty()); // other threads show a box only in phase 0

    STARTUP_PHASE = 0;
    std::thread([] { report_fatal("context failure", "c.cpp:1:1"); }).join();
    EXPECT_EQ(m_boxes.size(), 1u);

    STARTUP_PHASE = 2; // app_ready was called
    report_fatal("late failure", "l.cpp:1:1");
    // Still the one box from phase 0: in phase 2 not even the main thread shows one.
    EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(FatalLogTest, FatalOnAWorkerThrowsInsteadOfEndingTheProcess)
{
    log_startup("app.velmaronworks.corVanta", "1.0.0");
    bool thrown = false;
    std::thread([&] {
        // Caught inside the thread, because an exception that leaves a thread function ends the
        // whole process.
        try {
            fatal("Error connecting to db pool");
        } catch (const FatalError& error) {
            thrown = std::string(error.what()) == "Error connecting to db pool";
        }
    }).join();
    EXPECT_TRUE(thrown);
    EXPECT_NE(corvanta::testing::read_file(log()).find("Error: Error connecting to db pool ("), std::string::npos);
}

namespace {

// Recursion the compiler cannot turn into a loop.
[[gnu::noinline]] int overflow_stack(int depth)
{
    // The volatile array and the addition after the call keep each frame on the stack. At 256
    // bytes or more per call, an 8 MiB stack is gone within 32768 calls, long before depth could
    // overflow.
    volatile char frame[256];
    frame[0] = char(depth);
    if (depth < 0)
        return 0;
    return overflow_stack(depth + 1) + frame[0];
}

}

TEST_F(FatalLogTest, StackOverflowStillWritesItsRecord)
{
    log_startup("app.velmaronworks.corVanta", "1.0.0");
    // The crash happens in a child, so the test process survives to read the log.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        install_panic_logger();
        // _exit skips the exit handlers and the test framework's own cleanup, which belong to the
        // parent.
        _exit(overflow_stack(0));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    // Writing the record must not swallow the signal: the child still has to die of it.
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    auto text = corvanta::testing::read_file(log());
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n\d{4}-\d\d-\d\d \d\d:\d\d:\d\d Error: fatal signal 11\n)"))) << text;
}
