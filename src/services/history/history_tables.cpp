#include "services/history/history_tables.hpp"

#include "db/free_page_wipe.hpp"
#include "schema/history_queries.hpp"
#include "services/history/history.hpp"
#include "services/history/page_stamp.hpp"
#include "services/history/text_index.hpp"
#include "services/history/upkeep.hpp"
#include "support/log.hpp"

namespace corvanta::history_service {

namespace {

constexpr const char* history_date_index = "CREATE INDEX IF NOT EXISTS idx_history_updated_date ON clipboard_history(updated_date)";

}

void prepare_history_tables(History& history, db::Connection& connection)
{
    // The history lists read newest first; without this index every page
    // sorts the whole table. Kept out of the migrations, whose list is fixed.
    if (auto indexed = connection.exec_batch(history_date_index); !indexed)
        log::err("Failed to create the history date index: " + indexed.error().message);
    if (auto indexed = connection.exec_batch(std::string(schema::create_history_partial_indexes)); !indexed)
        log::err("Failed to create the history's partial indexes: " + indexed.error().message);
    // Without it the history pages are read by their offset only.
    if (auto stamped = prepare_history_page_stamp(connection); !stamped)
        log::err("Failed to create the history page stamp: " + stamped.error().message);
    prepare_history_text_index(history, connection);
    // A large clear cut short by a kill left its freed pages to overwrite.
    if (db::free_pages_unwiped(connection))
        start_history_upkeep(history);
}

}
