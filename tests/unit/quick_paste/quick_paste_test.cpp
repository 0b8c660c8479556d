/*
 * Drives QuickPaste, which prepares, opens and closes the quick-paste window, against a fake host
 * that records calls in order. QuickPaste calls the host for window work, and the host calls back
 * with page_started and on_destroyed, so the two need pointers to each other before a test begins.
 * Delayed work waits in a list until run_spawned, and sleeping just moves the clock. Tests compare
 * the recorded calls, the state, the log lines and the virtual time used.
 */
#include "quick_paste/quick_paste.hpp"

#include "support/log.hpp"

#include <gtest/gtest.h>

namespace corvanta::quick_paste {
namespace {

using namespace std::chrono_literals;

// The program around the quick-paste window, on a virtual clock: sleeping
// advances time at once, and the page "starts" when the clock reaches
// `page_starts_at` after the window was built prepared.
class FakeHost final : public QuickPasteHost {
public:
    // Set after both objects exist; sleep and destroy call back through it.
    QuickPaste* quick = nullptr;
    std::chrono::steady_clock::time_point clock{};
    std::optional<Milliseconds> page_starts_after;  // none: the page never answers
    std::optional<std::chrono::steady_clock::time_point> built_at;
    bool exists = false, prepared = false, locked = false, lock_after_emit = false;
    std::optional<LogicalSize> remembered;
    LogicalSize size;
    double scale = 1;
    Result<quickpaste_position::QuickPastePosition> position = quickpaste_position::QuickPastePosition{0, 0, 1920, 1040, 100, 500, 1};
    std::vector<std::string> calls;
    std::vector<std::pair<Milliseconds, std::function<void()>>> spawned;
    // The exact text of the call to refuse, such as "hide"; empty refuses nothing the tests use.
    std::string failing;

    // Records the call before deciding, so a refused one still appears in calls. With failing set
    // to "hide", the error message is "refused hide".
    Status op(const std::string& call)
    {
        calls.push_back(call);
        if (call == failing)
            return fail("refused " + call);
        return {};
    }
    std::chrono::steady_clock::time_point now() override { return clock; }
    // Reports the page start from inside a sleep, as it would arrive during a wait. It applies to
    // prepared windows alone, and may report again on later sleeps once the time is reached.
    void sleep(Milliseconds duration) override
    {
        clock += duration;
        if (built_at && prepared && page_starts_after && clock - *built_at >= *page_starts_after)
            quick->page_started();
    }
    void spawn_after(Milliseconds delay, std::function<void()> task) override { spawned.emplace_back(delay, std::move(task)); }
    bool is_app_locked() override { return locked; }
    Status open_main_window() override { return op("open main"); }
    std::optional<LogicalSize> remembered_size() override { return remembered; }
    void remember_size(LogicalSize remembered_now) override { remembered = remembered_now; }
    Status save_window_states() override { return op("save states"); }
    Status emit_closed() override { return op("emit closed"); }
    Status emit_opened() override
    {
        // Locks between the caller's first lock check and the show, to reach the second check.
        if (lock_after_emit)
            locked = true;
        return op("emit opened");
    }
    void paste_history_item(const std::string& id) override { calls.push_back("paste " + id); }
    bool window_exists() override { return exists; }
    Status build_window(LogicalSize built, bool as_prepared) override
    {
        // A refused build returns here, before any field changes, so the window still counts as
        // missing.
        TRY_STATUS(op(as_prepared ? "build prepared" : "build"));
        exists = true;
        prepared = as_prepared;
        size = built;
        built_at = clock;
        return {};
    }
    Status set_size(LogicalSize wanted) override
    {
        size = wanted;
        return op("set size");
    }
    Status set_title(const std::string& title) override { return op("title " + title); }
    Result<quickpaste_position::QuickPastePosition> find_position() override { return position; }
    Status move_window(const quickpaste_position::QuickPastePosition&) override { return op("move"); }
    Status show() override { return op("show"); }
    Status unminimize() override { return op("unminimize"); }
    Status focus() override { return op("focus"); }
    Status hide() override { return op("hide"); }
    Status destroy() override
    {
        TRY_STATUS(op("destroy"));
        exists = false;
        // Called after exists is cleared and before destroy returns, so whatever QuickPaste does
        // in response is recorded right after "destroy". A refused destroy skips it and keeps the
        // window.
        quick->on_destroyed();
        return {};
    }
    Result<double> scale_factor() override { return scale; }

    // Runs the waiting tasks at once, ignoring their delays and leaving the clock alone. The list
    // is moved out first because a task may spawn another one, which then waits for the next run.
    void run_spawned()
    {
        auto tasks = std::move(spawned);
        spawned.clear();
        for (auto& [delay, task] : tasks)
            task();
    }
};

class QuickPasteTest : public ::testing::Test {
protected:
    QuickPasteTest() { host.quick = &quick; }
    // Leaves a prepared window if none existed and the build was not refused, and clears the calls
    // so that a test sees just its own.
    void prepare()
    {
        quick.spawn_prepare(5000ms);
        host.run_spawned();
        host.calls.clear();
    }
    FakeHost host;
    // Must follow host, which its initialiser uses; the constructor body then links back the other
    // way.
    QuickPaste quick{host};
    log::Capture lines;
};

TEST_F(QuickPasteTest, APreparedWindowIsReusedAndAnnouncedBeforeItShows)
{
    prepare();
    ASSERT_EQ(quick.state(), QuickPasteState::Prepared);
    host.page_starts_after = 0ms;
    // The page has answered before the toggle, so opening has no need to wait for it.
    quick.page_started();
    ASSERT_TRUE(quick.toggle("Quick Paste"));
    // The page hears of the opening after size and title are set and before the window is moved
    // and shown.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set size", "title Quick Paste", "emit opened", "move", "show", "focus"}));
    EXPECT_TRUE(quick.is_open());
    // The second toggle destroys it, and the next preparation follows after a second.
    host.calls.clear();
    ASSERT_TRUE(quick.toggle("Quick Paste"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"destroy", "emit closed"}));
    EXPECT_EQ(quick.state(), QuickPasteState::None);
    ASSERT_EQ(host.spawned.size(), 1u);
    EXPECT_EQ(host.spawned[0].first, 1000ms);
}

TEST_F(QuickPasteTest, APageThatAnswersLateWithinASecondIsKept)
{
    prepare();
    // The clock has not moved since the build, so the page answers once the toggle has slept 600
    // ms in total, within the second it is given.
    host.page_starts_after = 600ms;
    ASSERT_TRUE(quick.toggle("t"));
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "destroy"), 0);
    EXPECT_TRUE(lines.lines().empty());
}

TEST_F(QuickPasteTest, APageThatNeverAnswersIsReplacedOnceWithoutWaiting)
{
    prepare();
    auto start = host.clock;
    ASSERT_TRUE(quick.toggle("t"));
    EXPECT_GE(host.clock - start, 1000ms);
    // The upper bound allows some overshoot of the second, yet leaves no room for a second full
    // wait on the replacement.
    EXPECT_LT(host.clock - start, 1100ms);
    EXPECT_EQ(lines.lines(), (std::vector<std::string>{"The prepared Quick Paste window does not answer"}));
    // Matches the whole text, so "build prepared" would not be counted.
    auto builds = std::count(host.calls.begin(), host.calls.end(), "build");
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(host.exists && !host.prepared && quick.is_open());
}

TEST_F(QuickPasteTest, SizesComeFromMemoryLimitedByTheWorkAreaAndClamped)
{
    // A remembered width below 310 drops the whole size for 310 x 420, which is why the height 600
    // is lost too. Otherwise the height is limited to the work height divided by the scale, less
    // 56, and then kept between 420 and 800: 1040 - 56 = 984 is cut to 800, 728 / 1.5 - 56 is
    // about 429.3 and stands, and 300 - 56 = 244 is raised to 420.
    struct Case {
        std::optional<LogicalSize> remembered;
        quickpaste_position::QuickPastePosition work;
        double width, height;
    } cases[] = {
        {LogicalSize{150, 600}, {0, 0, 1920, 1040, 0, 0, 1}, 310, 420},
        {LogicalSize{480, 900}, {0, 0, 1920, 1040, 0, 0, 1}, 480, 800},
        {LogicalSize{500, 800}, {0, 0, 1366, 728, 0, 0, 1.5}, 500, 728 / 1.5 - 56},
        {LogicalSize{500, 800}, {0, 0, 300, 300, 0, 0, 1}, 310, 420},
        {std::nullopt, {0, 0, 1920, 1040, 0, 0, 1}, 310, 420},
    };
    for (const auto& test : cases) {
        // A new host and opener per case, since a second toggle on the same pair would close the
        // window instead of sizing it.
        FakeHost fresh;
        QuickPaste opener(fresh);
        fresh.quick = &opener;
        fresh.remembered = test.remembered;
        fresh.position = test.work;
        ASSERT_TRUE(opener.toggle("t"));
        EXPECT_DOUBLE_EQ(fresh.size.width, test.width);
        EXPECT_DOUBLE_EQ(fresh.size.height, test.height);
    }
}

TEST_F(QuickPasteTest, WithoutAPositionTheWindowStillOpensUnplaced)
{
    host.position = fail("No monitor found");
    ASSERT_TRUE(quick.toggle("t"));
    // The move is skipped and the failure logged, while toggle itself still succeeds.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "move"), 0);
    EXPECT_EQ(lines.lines(), (std::vector<std::string>{"Failed to find the Quick Paste position: No monitor found"}));
    EXPECT_TRUE(quick.is_open());
}

TEST_F(QuickPasteTest, ALockedAppOpensTheMainWindowInstead)
{
    host.locked = true;
    ASSERT_TRUE(quick.toggle("t"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"open main"}));

    // Locked between the first check and the show: the new window goes.
    FakeHost late;
    QuickPaste opener(late);
    late.quick = &opener;
    late.lock_after_emit = true;
    ASSERT_TRUE(opener.toggle("t"));
    // The window is destroyed first and the main window opened last, and toggle reports success.
    EXPECT_EQ(late.calls.back(), "open main");
    EXPECT_FALSE(late.exists);
}

TEST_F(QuickPasteTest, ResizesWithinAPixelKeepTheBaseSizeAndAUserResizeIsSaved)
{
    host.remembered = LogicalSize{480, 900};
    host.position = quickpaste_position::QuickPastePosition{0, 0, 1366, 728, 0, 0, 1};
    ASSERT_TRUE(quick.toggle("t"));  // set 480 x 672, base 480 x 900
    // Off by 0.5 and 0.4 from the 480 x 672 that was set, so it counts as the program's own
    // resize. Remembering it would shrink the stored height from 900 to 672 because of one small
    // screen.
    quick.on_resized(480.5, 672.4);
    EXPECT_DOUBLE_EQ(host.remembered->height, 900);
    quick.on_resized(400, 500);
    EXPECT_DOUBLE_EQ(host.remembered->width, 400);
    host.calls.clear();
    ASSERT_TRUE(host.destroy());
    // "save states" appears because the user resized; closing an untouched window goes from
    // "destroy" straight to "emit closed".
    EXPECT_EQ(host.calls, (std::vector<std::string>{"destroy", "save states", "emit closed"}));
}

TEST_F(QuickPasteTest, HidePasteCloseAndItsFailures)
{
    EXPECT_EQ(quick.hide_paste_close("h1").error().message, "Failed to get quickpaste window");
    EXPECT_TRUE(host.calls.empty());
    ASSERT_TRUE(quick.toggle("t"));
    host.calls.clear();
    auto start = host.clock;
    ASSERT_TRUE(quick.hide_paste_close("h1"));
    // The 200 ms pass on the virtual clock.
    EXPECT_EQ(host.clock - start, 200ms);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"hide", "paste h1", "destroy", "emit closed"}));

    ASSERT_TRUE(quick.toggle("t"));
    host.failing = "hide";
    EXPECT_EQ(quick.hide_paste_close("h2").error().message, "Failed to hide window: refused hide");
    // failing holds one call, so hiding works again and the error now comes from closing.
    host.failing = "destroy";
    EXPECT_EQ(quick.hide_paste_close("h2").error().message, "Failed to close window: refused destroy");
}

TEST_F(QuickPasteTest, PreparingSkipsWhenSomethingExistsAndAFailedBuildStaysNone)
{
    host.failing = "build prepared";
    prepare();
    EXPECT_EQ(quick.state(), QuickPasteState::None);
    host.failing.clear();
    ASSERT_TRUE(quick.toggle("t"));
    // An open window must survive a preparation that comes due late: the task finds it and builds
    // nothing.
    quick.spawn_prepare(1000ms);
    host.run_spawned();
    EXPECT_TRUE(quick.is_open());
    // A prepared window destroyed unseen only resets the state.
    ASSERT_TRUE(host.destroy());
    // Destroying the open window queued a preparation of its own; dropping it leaves the one from
    // prepare.
    host.spawned.clear();
    prepare();
    host.calls.clear();
    ASSERT_TRUE(host.destroy());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"destroy"}));
    // Nobody saw this window, so no closing is announced and no replacement is queued.
    EXPECT_TRUE(host.spawned.empty());
}

TEST_F(QuickPasteTest, TheTrayBringsAnOpenWindowForwardAndTheLockClosesIt)
{
    ASSERT_TRUE(quick.toggle("t"));
    host.calls.clear();
    // Unlike toggle, this does not close an open window.
    quick.open_task("t");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"show", "unminimize", "focus"}));
    host.calls.clear();
    quick.close_if_open();
    EXPECT_EQ(host.calls.front(), "destroy");
    EXPECT_FALSE(quick.is_open());
}

}
}
