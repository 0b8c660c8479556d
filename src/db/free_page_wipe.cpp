#include "db/free_page_wipe.hpp"

#include "db/execute.hpp"
#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "support/task_pool.hpp"

#include <algorithm>

namespace corvanta::db {

namespace {

// The zeros are stored as rows of this table, which takes every free page,
// and are then deleted: the pages go back to the free list holding zeros.
// A row without zeros is the mark.
constexpr const char* create_table = "CREATE TABLE IF NOT EXISTS history_free_page_wipe (zeros BLOB)";
constexpr const char* insert_mark = "INSERT INTO history_free_page_wipe (zeros) VALUES (NULL)";
constexpr const char* count_marks = "SELECT count(*) FROM sqlite_schema WHERE name = 'history_free_page_wipe'"
                                    " AND EXISTS (SELECT 1 FROM history_free_page_wipe)";
constexpr const char* insert_zeros = "INSERT INTO history_free_page_wipe (zeros) VALUES (zeroblob(?))";
constexpr const char* delete_rows = "DELETE FROM history_free_page_wipe";

// Pages per slice: 8 MiB at the usual page size, a moment of the write lock.
constexpr std::int64_t slice_pages = 2048;

// A large deletion touches index pages all over the table; 64 MiB keeps
// them in memory instead of writing and reading them again.
constexpr const char* large_cache = "PRAGMA cache_size = -65536";

Result<std::int64_t> pragma_number(Connection& connection, const char* pragma)
{
    return load_first(connection, schema::Statement { std::string("PRAGMA ") + pragma, {}, false }, read_first_column<std::int64_t>);
}

Result<std::string> pragma_text(Connection& connection, const char* pragma)
{
    return std::to_string(TRY(pragma_number(connection, pragma)));
}

// Takes up to `budget` free pages with zeros; answers how many it took.
Result<std::int64_t> fill_slice(Connection& connection, std::int64_t budget)
{
    return run_in_transaction(connection, [&]() -> Result<std::int64_t> {
        auto free = TRY(pragma_number(connection, "freelist_count"));
        auto pages = std::min({ free, budget, slice_pages });
        if (pages <= 0)
            return 0;
        // An overflow page holds all but 4 bytes of zeros; the row's own
        // page is a free one too, so one page less of zeros fills the rest.
        auto page_size = TRY(pragma_number(connection, "page_size"));
        std::int64_t bytes = std::max<std::int64_t>(pages - 1, 0) * (page_size - 4);
        TRY(execute(connection, schema::Statement { insert_zeros, { schema::value_of(bytes) }, false }));
        return pages;
    });
}

}

FastDeletes::FastDeletes(Connection& connection)
    : m_connection(connection)
    , m_secure_delete(pragma_text(connection, "secure_delete").value_or("1"))
    , m_cache_size(pragma_text(connection, "cache_size").value_or("-2000"))
{
    (void)m_connection.exec_batch(std::string("PRAGMA secure_delete = FAST;") + large_cache);
}

FastDeletes::~FastDeletes()
{
    (void)m_connection.exec_batch("PRAGMA secure_delete = " + m_secure_delete + "; PRAGMA cache_size = " + m_cache_size);
}

Status mark_free_pages_unwiped(Connection& connection)
{
    return connection.exec_batch(std::string(create_table) + ";" + insert_mark);
}

bool free_pages_unwiped(Connection& connection)
{
    auto marks = load_first(connection, schema::Statement { count_marks, {}, false }, read_first_column<std::int64_t>);
    return marks && *marks > 0;
}

Status wipe_free_pages(Connection& connection)
{
    // Pages other writers free meanwhile are zeroed by SQLite itself; the
    // budget keeps the job from chasing them.
    auto budget = TRY(pragma_number(connection, "freelist_count"));
    while (budget > 0) {
        // At exit the rest waits for the next start.
        if (TaskPool::exiting())
            return fail("stopped");
        auto taken = TRY(fill_slice(connection, budget));
        if (taken == 0)
            break;
        budget -= taken;
    }
    // The pages hold zeros now: freeing them need not write them again.
    FastDeletes fast(connection);
    TRY(run_in_transaction(connection, [&]() -> Result<std::uint64_t> {
        return execute(connection, schema::Statement { delete_rows, {}, false });
    }));
    return {};
}

}
