// The history page (limit 100) and the text search on 100,000 history rows,
// on the schema as migrated and with the proposed tuning: an index on
// clipboard_history(updated_date), which every newest-first list orders by,
// and memory-mapped reads.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "db/migrations.hpp"
#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"
#include "schema/link_metadata_statements.hpp"
#include "support/temp_dir.hpp"

namespace corvanta::db {
namespace {

constexpr int history_rows = 100'000;
constexpr const char* proposed_tuning =
    "CREATE INDEX IF NOT EXISTS idx_history_updated_date ON clipboard_history(updated_date); PRAGMA mmap_size = 268435456;";

// Builds one filled database in its own temporary folder. All the work is done in the constructor,
// so nothing of the setup falls into a timed loop.
class HistoryDatabase {
public:
    explicit HistoryDatabase(bool tuned)
    {
        m_connection = std::move(Connection::open((m_dir.path() / "corvanta.db").string()).value());
        (void)apply_built_in_migrations(*m_connection).value();
        (void)run_in_transaction(*m_connection, [&]() -> Status {
            // One transaction covers all inserts. Without it SQLite would commit, and sync to
            // disk, once for each of the 100,000 rows.
            for (int index = 0; index < history_rows; ++index)
                TRY_STATUS(add_row(index));
            return {};
        }).value();
        // The tuning comes after the rows, so the index is built once over the full table and not
        // updated on every insert.
        if (tuned)
            (void)m_connection->exec_batch(proposed_tuning).value();
    }

    Connection& connection() { return *m_connection; }

private:
    Status add_row(int index)
    {
        models::ClipboardHistory entry;
        entry.history_id = "history-" + std::to_string(index);
        entry.value = "Copied text number " + std::to_string(index) + " with some words around it, like a real clipboard entry";
        entry.value_preview = entry.value;
        // The largest product is 99,999 * 7919 = 791,892,081, which still fits a 32-bit int. A
        // much larger history_rows would overflow here.
        entry.value_hash = std::to_string(index * 7919);
        entry.is_text = true;
        entry.is_link = index % 10 == 0;
        // Rows are one millisecond apart, so the newest-first order has no ties and history-99999
        // comes first.
        entry.created_at = entry.updated_at = 1'700'000'000'000 + index;
        entry.created_date = entry.updated_date = models::from_sys_time(
            std::chrono::sys_time<std::chrono::nanoseconds>(std::chrono::milliseconds(entry.updated_at)));
        TRY(db::execute(*m_connection, schema::insert_clipboard_history_stmt(entry)));
        // Every tenth row, the same ones flagged is_link above, gets a link row: 10,000 in total.
        if (index % 10 == 0)
            TRY(db::execute(*m_connection, schema::replace_link_metadata_stmt({.metadata_id = "link-" + std::to_string(index),
                .history_id = entry.history_id, .link_url = "https://example.org/" + std::to_string(index), .link_title = "Example"})));
        return {};
    }

    // Members are destroyed in reverse order, so the connection closes before the folder holding
    // its file goes away. Keep the folder declared first.
    corvanta::testing::TempDir m_dir;
    std::unique_ptr<Connection> m_connection;
};

// range 0: 0 = schema as migrated, 1 = with the proposed tuning.
Connection& database(const benchmark::State& state)
{
    // Both databases are built on the first call, whichever one is asked for, and then shared by
    // all runs. That works because the benchmarks only read.
    static HistoryDatabase as_migrated(false);
    static HistoryDatabase tuned(true);
    return state.range(0) ? tuned.connection() : as_migrated.connection();
}

void history_page(benchmark::State& state)
{
    auto& connection = database(state);
    for (auto _ : state) {
        // With 100,000 rows the page is full at offset 0 and at offset 1000, so a shorter result
        // means a wrong query and not the end of the data.
        auto page = db::load_rows(connection, schema::select_history_page_stmt(100, state.range(1)));
        if (!page || page->size() != 100)
            state.SkipWithError("page query failed");
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(history_page)->ArgNames({"tuned", "offset"})->ArgsProduct({{0, 1}, {0, 1000}})->Unit(benchmark::kMillisecond);

void text_search(benchmark::State& state)
{
    auto& connection = database(state);
    // "number 9999" matches 11 rows spread over the table; "words" matches every row.
    schema::HistorySearch search{.query = state.range(1) ? "number 9999" : "words", .limit = 100};
    // The rare text has fewer matches than the limit of 100, so its search cannot stop early on a
    // full result. The common one can fill the limit from any 100 rows.
    for (auto _ : state) {
        auto rows = db::load_rows(connection, schema::select_history_with_link_metadata_boxed_stmt(search));
        if (!rows)
            state.SkipWithError("search failed");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(text_search)->ArgNames({"tuned", "rare"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}
}
