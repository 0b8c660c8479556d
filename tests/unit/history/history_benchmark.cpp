// The history list, its page anchors and the value search on 100,000 entries, through the
// real service on a migrated database file.
#include <benchmark/benchmark.h>

#include "db/init_db.hpp"
#include "db/database.hpp"
#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"
#include "services/history/clock.hpp"
#include "services/history/history_tables.hpp"
#include "services/history/listing.hpp"
#include "services/history/page_anchors.hpp"
#include "services/history/text_index.hpp"
#include "support/temp_dir.hpp"

namespace {

using namespace corvanta;

// Replaces the whole history with generated rows. Failures are thrown, as there is no test
// assertion here to report them.
void fill_history(const db::Database& database, int rows)
{
    auto connection = database.connection().value();
    (void)connection->exec_batch("DELETE FROM clipboard_history; DELETE FROM link_metadata;");
    // One transaction for all rows: a commit for each of 100,000 inserts would make the set-up far
    // slower. TRY leaves the lambda at the first insert that fails.
    auto added = db::run_in_transaction(*connection, [&]() -> Status {
        for (int index = 0; index < rows; ++index) {
            models::ClipboardHistory row;
            row.history_id = "bench" + std::to_string(index);
            // "needle" in every 100th entry; "earlier" in every 8th of the
            // oldest 60,000, so its newest match lies 40,000 entries back.
            row.value = "entry " + std::to_string(index) + " with some ordinary copied text, a few words long"
                + (index % 100 == 0 ? " needle" : "") + (index < 60'000 && index % 8 == 0 ? " earlier" : "");
            row.is_text = true;
            // Each row is 1 ms newer than the one before, so the index is also the order of age
            // and the highest index is the newest entry.
            row.created_at = row.updated_at = 1'700'000'000'000 + index;
            row.created_date = row.updated_date = history_service::to_date_time(row.updated_at);
            TRY(db::execute(*connection, schema::insert_clipboard_history_stmt(row)));
        }
        return {};
    });
    if (!added)
        throw std::runtime_error(added.error().message);
}

// Members are built in the order declared and destroyed in reverse, so the temporary home exists
// before the database and outlives it. The constructor needs its order too: the schema first, then
// the history tables, the rows and finally the text index over them.
struct Database {
    testing::IsolatedHome home;
    std::shared_ptr<db::Database> database = std::make_shared<db::Database>();
    std::shared_ptr<history_service::History> history = history_service::History::create(database);
    Database()
    {
        db::init_db(*database, db::default_data_location().value());
        history_service::prepare_history_tables(*history, *database->connection().value());
        fill_history(*database, 100'000);
        // The search reads the index only once it is complete.
        if (auto filled = history_service::fill_history_text_index(*database->connection().value()); !filled)
            throw std::runtime_error(filled.error().message);
    }
};

Database& database()
{
    // Built on the first call and then shared, so the rows are inserted only once for all
    // benchmarks that run.
    static Database instance;
    return instance;
}

history_service::History& history() { return *database().history; }

void BM_get_clipboard_history_page(benchmark::State& state)
{
    // Forces the set-up before the timed loop; otherwise the first iteration would include filling
    // the database.
    database();
    for (auto _ : state)
        benchmark::DoNotOptimize(history_service::get_clipboard_history(history(), 100, state.range(0), {}));
}
// Measures the first page and one far down the list, to show what depth costs.
BENCHMARK(BM_get_clipboard_history_page)->Arg(0)->Arg(50'000)->Unit(benchmark::kMillisecond);

// The walk that anchors deep pages, with what its anchors take in memory.
void BM_walk_page_anchors(benchmark::State& state)
{
    database();
    for (auto _ : state)
        benchmark::DoNotOptimize(history_service::walk_page_anchors(history(), history_service::PageAnchors::walk_spacing));
    // Read after the loop, so it measures the anchors left by the last walk.
    state.counters["anchor_bytes"] = static_cast<double>(history().page_anchors().memory());
}
BENCHMARK(BM_walk_page_anchors)->Unit(benchmark::kMillisecond);

// The word is in every 100th row, which makes 1,000 matches, more than the 300 passed to the
// search.
void BM_search_by_value(benchmark::State& state)
{
    database();
    for (auto _ : state)
        benchmark::DoNotOptimize(history_service::find_clipboard_histories_by_value_or_filters(*database().database, "needle", {}, {}, {}, 300, {}));
}
BENCHMARK(BM_search_by_value)->Unit(benchmark::kMillisecond);

// Only the newest row, index 99,999, contains this text, so the search cannot collect 100 matches
// and stop early.
void BM_search_rare_value(benchmark::State& state)
{
    database();
    for (auto _ : state)
        benchmark::DoNotOptimize(history_service::find_clipboard_histories_by_value_or_filters(*database().database, "entry 99999 ", {}, {}, {}, 100, {}));
}
BENCHMARK(BM_search_rare_value)->Unit(benchmark::kMillisecond);

// A common word whose matches all lie far back: 7,500 of them, the newest
// 40,000 entries down.
void BM_search_far_back_value(benchmark::State& state)
{
    // The newest match has index 59,992, the last multiple of 8 below 60,000, so 40,007 newer rows
    // lie before it.
    database();
    for (auto _ : state)
        benchmark::DoNotOptimize(history_service::find_clipboard_histories_by_value_or_filters(*database().database, "earlier", {}, {}, {}, 100, {}));
}
BENCHMARK(BM_search_far_back_value)->Unit(benchmark::kMillisecond);

}
