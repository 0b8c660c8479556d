// Captures whose write fails: a database locked by another connection and a
// full file system. A row that was not stored is reported once (a log line
// and the error event, never the value) and never announced as an update.
#include "unit/clipboard/pipeline_fixture.hpp"

#include "db/connection.hpp"
#include "support/log.hpp"

#include <fstream>
#include <sys/mount.h>
#include <thread>

namespace corvanta::clipboard {
namespace {

const std::string error_event = "clipboard://clipboard-monitor/update/error";
const std::string update = "clipboard://clipboard-monitor/update \"clipboard update\"";

// The pool on `path` with a short busy timeout, in place of the test database's one
// for the test.
class CaptureFailure : public Pipeline {
protected:
    void SetUp() override
    {
        Pipeline::SetUp();
        m_saved_pool = database().pool();
    }
    void TearDown() override
    {
        database().replace(m_saved_pool);
        Pipeline::TearDown();
    }
    void use_pool_on(const std::string& path)
    {
        auto pool = db::Pool::create({ .path = path, .max_size = 2, .busy_timeout = 200ms });
        ASSERT_TRUE(pool) << pool.error().message;
        database().replace(*pool);
    }
    // Another connection holds the write lock until released. It waits out
    // the moment a pool that was just replaced takes to close its file.
    std::unique_ptr<db::Connection> lock_database()
    {
        auto holder = db::Connection::open(storage::get_db_path());
        EXPECT_TRUE(holder && (*holder)->exec_batch("PRAGMA busy_timeout = 5000; BEGIN EXCLUSIVE"));
        return holder ? std::move(*holder) : nullptr;
    }
    void expect_reported_failure(const log::Capture& lines, const std::string& value)
    {
        ASSERT_EQ(m_events.size(), 1u);
        EXPECT_EQ(m_tray.m_rebuilds, 0);
        EXPECT_TRUE(m_events.front().starts_with(error_event + " \"The clipboard capture could not be stored: ")) << m_events.front();
        EXPECT_EQ(m_events.front().find(value), std::string::npos);
        int reported = 0;
        for (const auto& line : lines.lines()) {
            reported += line.starts_with("The clipboard capture could not be stored: ");
            EXPECT_EQ(line.find(value), std::string::npos) << line;
        }
        EXPECT_EQ(reported, 1);
    }

    std::shared_ptr<db::Pool> m_saved_pool;
};

TEST_F(CaptureFailure, LockLongerThanTheBusyTimeoutIsWaitedOut)
{
    use_pool_on(storage::get_db_path());
    auto holder = lock_database();
    std::thread release([&] {
        std::this_thread::sleep_for(700ms);
        (void)holder->exec_batch("COMMIT");
    });
    copy_and_notify(text("copied while locked"));
    release.join();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(m_events, std::vector<std::string> { update });
}

TEST_F(CaptureFailure, LockHeldPastTheWindowIsReportedWithoutTheValue)
{
    use_pool_on(storage::get_db_path());
    use_write_window(300ms);
    auto holder = lock_database();
    log::Capture lines;
    auto started = std::chrono::steady_clock::now();
    copy_and_notify(text("private words 7f3a"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    (void)holder->exec_batch("COMMIT");
    EXPECT_EQ(rows(), 0);
    expect_reported_failure(lines, "private words 7f3a");
}

// Copies made while another connection holds the database locked, each
// owner gone a moment after the copy: the monitor reads every one while it
// is offered, and all are stored once the lock ends, in the order copied.
TEST_F(CaptureFailure, CopiesMadeBehindALockAreStoredAfterItInOrder)
{
    use_pool_on(storage::get_db_path());
    auto owned = std::make_unique<FakeClipboard>();
    auto& clipboard = *owned;
    clipboard.use_real_waits(true);
    ClipboardService service(std::move(owned));
    service.start(host());
    const std::vector<std::string> copies { "first copy", "second copy", "third copy", "fourth copy", "fifth copy" };
    {
        auto holder = lock_database();
        copy_and_exit(clipboard, copies);
        EXPECT_EQ(rows(), 0);
        (void)holder->exec_batch("COMMIT");
    }
    EXPECT_TRUE(wait_for_rows(5, 20s));
    service.stop();
    EXPECT_EQ(stored_values(), copies);
}

// A small tmpfs needs the right to mount; without it the test is skipped.
class FullDisk {
public:
    explicit FullDisk(const std::filesystem::path& at)
        : m_at(at)
    {
        std::filesystem::create_directories(at);
        m_mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(m_at.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    void fill()
    {
        std::ofstream filler(m_at / "filler", std::ios::binary);
        std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) { }
    }

private:
    std::filesystem::path m_at;
    bool m_mounted = false;
};

TEST_F(CaptureFailure, FullFileSystemIsReportedWithoutTheValue)
{
    testing::TempDir dir;
    FullDisk disk(dir / "small");
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a small file system";
    auto path = (dir / "small" / "history.db").string();
    exec("VACUUM INTO '" + path + "'");
    use_pool_on(path);
    disk.fill();
    log::Capture lines;
    std::string value = "kept out of the log " + std::string(4000, 'q');
    copy_and_notify(text(value));
    expect_reported_failure(lines, "kept out of the log");
    database().replace(m_saved_pool);
}

}
}
