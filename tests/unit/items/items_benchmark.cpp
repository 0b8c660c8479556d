// The two listings of the active collection on 10,000 placed clips and 2,000
// menu entries, through the real service on a migrated database file, alone
// and with the reply text the command sends (the clips' reply is written as
// its rows are read).
#include <benchmark/benchmark.h>

#include "commands/command.hpp"
#include "db/init_db.hpp"
#include "db/database.hpp"
#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/collection_statements.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"
#include "schema/menu_statements.hpp"
#include "services/items/items.hpp"
#include "support/temp_dir.hpp"

namespace {

using namespace corvanta;

// The id prefix keeps clips and menu entries apart: both loops in fill start at index 0, and clip0
// and menu0 must be different items.
schema::Item bench_item(int index, bool menu)
{
    schema::Item row;
    row.item_id = (menu ? "menu" : "clip") + std::to_string(index);
    row.name = "Saved clip number " + std::to_string(index);
    row.value = "Some saved text of an ordinary length, number " + std::to_string(index);
    row.description = "A short description";
    row.is_active = true;
    row.is_clip = !menu;
    row.is_menu = menu;
    row.is_text = true;
    row.layout_split = 1;
    row.created_at = row.updated_at = items_service::now_ms(history_service::Clock {});
    row.created_date = row.updated_date = items_service::now_date_time(history_service::Clock {});
    return row;
}

void fill(const db::Database& database, const std::string& collection, const std::string& tab)
{
    auto connection = database.connection().value();
    // One transaction covers all 24,000 inserts, two for each of 12,000 rows, so there is one
    // commit instead of one per statement. TRY leaves the lambda at the first failure.
    auto added = db::run_in_transaction(*connection, [&]() -> Status {
        for (int index = 0; index < 10'000; ++index) {
            TRY(db::execute(*connection, schema::insert_item_stmt(bench_item(index, false))));
            TRY(db::execute(*connection, schema::insert_collection_clip_stmt({ collection, "clip" + std::to_string(index), tab, std::nullopt, index })));
        }
        for (int index = 0; index < 2'000; ++index) {
            TRY(db::execute(*connection, schema::insert_item_stmt(bench_item(index, true))));
            std::optional<std::string> parent;
            // Builds 200 top-level entries with nine children each. Index 27 goes under menu20 at
            // position 7, while index 20 has no parent and position 0. A parent is always inserted
            // before its children.
            if (index % 10 != 0)
                parent = "menu" + std::to_string(index - index % 10);
            TRY(db::execute(*connection, schema::insert_collection_menu_stmt({ collection, "menu" + std::to_string(index), parent, index % 10 })));
        }
        return {};
    });
    // A half-filled database would give meaningless timings, so a failure ends the run.
    if (!added)
        throw std::runtime_error(added.error().message);
}

// The members depend on their order: the home exists before the database is opened, items is built
// from the database, and destruction runs the other way, so the home goes last.
struct Database {
    testing::IsolatedHome home;
    db::Database database;
    const items_service::Items items { database, history_service::Clock {} };
    Database()
    {
        db::init_db(database, db::default_data_location().value());
        if (!items.create_collection({ "Bench", true, std::nullopt }, true))
            throw std::runtime_error("collection not created");
        // Reading the new collection back yields the ids the placements need. The clips all go
        // into its first tab, and at(0) throws if it has none.
        auto active = items.get_active_collection_with_clips().value();
        fill(database, active.collection.collection_id, active.tabs.at(0).tab_id);
    }
};

Database& database()
{
    // Built on the first call and shared by all the benchmarks. Each one calls this before its
    // timing loop, so filling the database is not measured.
    static Database instance;
    return instance;
}

void BM_active_collection_with_clips(benchmark::State& state)
{
    const auto& items = database().items;
    for (auto _ : state)
        benchmark::DoNotOptimize(items.get_active_collection_with_clips());
}
BENCHMARK(BM_active_collection_with_clips)->Unit(benchmark::kMillisecond);

void BM_active_collection_with_clips_reply(benchmark::State& state)
{
    const auto& items = database().items;
    // Here the service produces the text itself, so this time is not the plain listing plus a
    // separate conversion.
    for (auto _ : state)
        benchmark::DoNotOptimize(items.active_collection_with_clips_json().value());
}
BENCHMARK(BM_active_collection_with_clips_reply)->Unit(benchmark::kMillisecond);

void BM_active_collection_with_menu_items(benchmark::State& state)
{
    const auto& items = database().items;
    for (auto _ : state)
        benchmark::DoNotOptimize(items.get_active_collection_with_menu_items());
}
BENCHMARK(BM_active_collection_with_menu_items)->Unit(benchmark::kMillisecond);

void BM_active_collection_with_menu_items_reply(benchmark::State& state)
{
    const auto& items = database().items;
    // This reply is made in two steps, the full listing and then its conversion to text, so the
    // difference from the benchmark above is the cost of the conversion.
    for (auto _ : state)
        benchmark::DoNotOptimize(commands::to_json_text(items.get_active_collection_with_menu_items().value()));
}
BENCHMARK(BM_active_collection_with_menu_items_reply)->Unit(benchmark::kMillisecond);

}
