// Clearing a large history from the window while copies arrive: the command
// runs off the main loop, which keeps answering, and every copy made during
// the clear is stored after it, in the order copied.
#include "unit/clipboard/pipeline_fixture.hpp"

#include "commands/dispatcher.hpp"
#include "db/connection.hpp"
#include "support/fake_services.hpp"

#include <future>

namespace corvanta::clipboard {
namespace {

class CaptureDuringClear : public Pipeline {
protected:
    // True while a connection of anyone holds the write lock.
    static bool write_locked(db::Connection& probe)
    {
        if (!probe.exec_batch("BEGIN IMMEDIATE"))
            return probe.last_failure_was_busy();
        (void)probe.exec_batch("ROLLBACK");
        return false;
    }

    testing::FakeServices m_fakes { shared_database() };
};

TEST_F(CaptureDuringClear, TheMainLoopKeepsAnsweringAndEveryCopyIsStored)
{
    insert_entries("old", 100'000, now_ms() - 3'600'000);
    m_fakes.services.settings.set(std::make_shared<settings::AppSettings>(database(), settings::SettingsMap {}));
    commands::Dispatcher dispatcher(m_fakes.services);
    auto owned = std::make_unique<FakeClipboard>();
    auto& clipboard = *owned;
    clipboard.use_real_waits(true);
    ClipboardService service(std::move(owned));
    service.start(host());

    const std::vector<std::string> copies { "copied during the clear 1", "copied during the clear 2", "copied during the clear 3" };
    // The copies come once the clear holds the database.
    std::thread copier([&] {
        auto probe = db::Connection::open(storage::get_db_path()).value();
        auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!write_locked(*probe) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        copy_and_exit(clipboard, copies);
    });
    std::promise<commands::Reply> cleared;
    auto cleared_reply = cleared.get_future();
    // This thread is the main loop: the clear of everything ("days", 0) must
    // not hold it.
    ASSERT_TRUE(dispatcher.dispatch({ "clear_clipboard_history_older_than",
        nlohmann::json { { "durationType", "days" }, { "olderThen", "0" } }, "main",
        [&](commands::Reply reply) { cleared.set_value(std::move(reply)); } }));
    EXPECT_EQ(cleared_reply.wait_for(0s), std::future_status::timeout) << "the clear ran on the main loop";
    std::promise<commands::Reply> counted;
    ASSERT_TRUE(dispatcher.dispatch({ "count_clipboard_histories", nlohmann::json::object(), "main",
        [&](commands::Reply reply) { counted.set_value(std::move(reply)); } }));
    EXPECT_EQ(counted.get_future().wait_for(0s), std::future_status::ready);

    ASSERT_EQ(cleared_reply.wait_for(120s), std::future_status::ready);
    EXPECT_EQ(cleared_reply.get().value, "\"ok\"");
    copier.join();
    EXPECT_TRUE(wait_for_rows(3, 30s));
    service.stop();
    EXPECT_EQ(stored_values(), copies);
}

}
}
