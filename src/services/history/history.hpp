#pragma once
// The history service's state, made once for the program and handed to
// whatever stores, lists or deletes history (each test makes its own): the
// database it lives in, the clock, what the capture remembers between
// copies, the page anchors, the
// row count and the upkeep's runs. History operations that use any of it
// take it first.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "db/database.hpp"
#include "services/history/clock.hpp"
#include "services/history/page_anchors.hpp"
#include "services/history/row_count.hpp"
#include "services/history/upkeep.hpp"

namespace corvanta::history_service {

struct HistoryOptions {
    Clock clock;
    // How long one capture or deletion waits in all for a database that
    // another connection or process holds locked.
    std::chrono::milliseconds write_window { 10'000 };
};

class History : public std::enable_shared_from_this<History> {
public:
    // Owned by a shared pointer: the background walk and upkeep keep it
    // (and its database) while they run.
    static std::shared_ptr<History> create(std::shared_ptr<db::Database> database, HistoryOptions options = {});
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    db::Database& database() const { return *m_database; }
    const Clock& clock() const { return m_clock; }
    std::int64_t now_ms() const { return m_clock.now_ms(); }
    // Now plus the write window.
    std::chrono::steady_clock::time_point write_deadline() const;

    // The same-text rule: true when `text` is a reformatted copy of the text
    // captured just before from the same application, within a second;
    // otherwise it becomes the last captured text.
    bool skip_as_same_text(const std::string& text, const std::optional<std::string>& app);
    void clear_last_copied_text();

    // The handled-change counter that paces the hourly job (wraps at 32 bits).
    void increment_capture_counter();
    void reset_capture_counter();
    std::int32_t read_capture_counter() const;

    PageAnchors& page_anchors() { return m_page_anchors; }
    RowCount& row_count() { return m_row_count; }
    UpkeepRuns& upkeep_runs() { return m_upkeep_runs; }

private:
    History(std::shared_ptr<db::Database> database, HistoryOptions options);

    struct LastCopiedText {
        std::string text;
        std::optional<std::string> app;
        std::int64_t copied_at_ms = 0;
    };

    const std::shared_ptr<db::Database> m_database;
    const Clock m_clock;
    const std::chrono::milliseconds m_write_window;
    mutable std::mutex m_capture_mutex;
    std::optional<LastCopiedText> m_last_copied;
    std::uint32_t m_capture_counter = 0;
    PageAnchors m_page_anchors;
    RowCount m_row_count;
    UpkeepRuns m_upkeep_runs;
};

}
