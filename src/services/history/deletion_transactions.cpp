#include "services/history/deletion_transactions.hpp"

#include "db/busy_retry.hpp"
#include "db/free_page_wipe.hpp"
#include "schema/link_metadata_statements.hpp"
#include "services/history/page_stamp.hpp"
#include "services/history/row_count.hpp"
#include "services/history/text_index.hpp"
#include "support/fault_point.hpp"

#include <algorithm>

namespace corvanta::history_service {

namespace {

using schema::Condition;
using schema::Statement;

constexpr const char* history_table = "`clipboard_history`";

// `sql` followed by " WHERE (which)" when there is a condition, with its values.
Statement where(std::string sql, const std::optional<Condition>& which, std::string_view also = {})
{
    Statement statement { std::move(sql), {}, !which || which->cacheable };
    if (which) {
        statement.sql += " WHERE " + which->sql;
        statement.binds = which->binds;
    }
    if (!also.empty())
        statement.sql += std::string(which ? " AND " : " WHERE ") + std::string(also);
    return statement;
}

Status delete_link_metadata(db::Connection& connection, const std::optional<Condition>& which, LinkMetadataOf links)
{
    if (links == LinkMetadataOf::AllHistory) {
        TRY(db::execute(connection, schema::delete_history_link_metadata_stmt()));
    } else if (links == LinkMetadataOf::Links) {
        // One look-up per metadata row, however many history rows go.
        Statement statement { std::string("DELETE FROM link_metadata WHERE EXISTS (SELECT 1 FROM ") + history_table + " WHERE " + history_table
                + ".`history_id` = link_metadata.history_id AND " + history_table + ".`is_link` = ?",
            { schema::value_of(true) }, !which || which->cacheable };
        if (which) {
            statement.sql += " AND " + which->sql;
            statement.binds.insert(statement.binds.end(), which->binds.begin(), which->binds.end());
        }
        statement.sql += ")";
        TRY(db::execute(connection, statement));
    }
    return {};
}

struct IndexDefinition {
    std::string name;
    std::string sql;
};

Result<std::vector<IndexDefinition>> history_indexes(db::Connection& connection)
{
    return db::load_rows(connection,
        Statement { "SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'clipboard_history' AND sql IS NOT NULL", {} },
        [](const db::Row& row) -> db::Decoded<IndexDefinition> { return IndexDefinition { TRY(row.read<std::string>(0)), TRY(row.read<std::string>(1)) }; });
}

// The indexes are made again with the same statements, so the schema reads
// as before.
Result<std::vector<IndexDefinition>> drop_history_indexes(db::Connection& connection)
{
    auto indexes = TRY(history_indexes(connection));
    for (const auto& index : indexes)
        TRY_STATUS(connection.exec_batch("DROP INDEX " + schema::quote_identifier(index.name)));
    return indexes;
}

Status create_history_indexes(db::Connection& connection, const std::vector<IndexDefinition>& indexes)
{
    for (const auto& index : indexes)
        TRY_STATUS(connection.exec_batch(index.sql));
    return {};
}

// The rows that stay are set aside with their rowids, the table is emptied
// at once (as for a deletion of every row), and they come back, rather than
// the table taking out row after row. Answers how many stayed.
Result<std::int64_t> keep_the_rest_and_empty(db::Connection& connection, const Condition& which)
{
    auto names = TRY(db::load_rows(connection, Statement { "SELECT name FROM pragma_table_info('clipboard_history')", {} },
        db::read_first_column<std::string>));
    std::string columns;
    for (const auto& name : names)
        columns += ", " + schema::quote_identifier(name);
    TRY_STATUS(connection.exec_batch("DROP TABLE IF EXISTS temp.history_rows_kept;"
                                     "CREATE TEMP TABLE history_rows_kept AS SELECT rowid AS kept_rowid, * FROM clipboard_history LIMIT 0"));
    // A row whose condition is NULL is not deleted either.
    auto kept = TRY(db::execute(connection, Statement { std::string("INSERT INTO temp.history_rows_kept SELECT rowid, * FROM ") + history_table
            + " WHERE (" + which.sql + ") IS NOT TRUE", which.binds, false }));
    TRY(db::execute(connection, Statement { std::string("DELETE FROM ") + history_table, {} }));
    TRY(db::execute(connection, Statement { std::string("INSERT INTO ") + history_table + " (rowid" + columns + ") SELECT kept_rowid" + columns
            + " FROM temp.history_rows_kept ORDER BY kept_rowid", {}, false }));
    TRY_STATUS(connection.exec_batch("DROP TABLE temp.history_rows_kept"));
    return static_cast<std::int64_t>(kept);
}

// How many rows the deletion takes, and which way they go best: when three
// in four go or more, the rows left are set aside and the table emptied;
// otherwise the rows are deleted, past half of them with the indexes
// dropped and built again from the rows left. The count stops at three
// quarters, so a deletion of most of a large history does not read all of
// it once more. (Measured at a million rows: setting 84,000 rows aside took
// 2.5 s against 3.4 s for deleting 916,000; for 570,000 of them deleting
// took 4.6 s against 7.9 s.)
struct Reckoning {
    std::int64_t rows = 0;  // exact unless set_aside
    bool set_aside = false;
    bool drop_indexes = false;
};

Result<Reckoning> reckon(db::Connection& connection, const std::optional<Condition>& which, std::int64_t total)
{
    if (!which)
        return Reckoning { total, false, false };
    std::int64_t three_quarters = (3 * total + 3) / 4;
    std::int64_t bound = std::max<std::int64_t>(bulk_delete_rows, three_quarters);
    Statement counted { "SELECT count(*) FROM (SELECT 1 FROM " + std::string(history_table) + " WHERE " + which->sql + " LIMIT ?)", which->binds,
        which->cacheable };
    counted.binds.push_back(schema::value_of(bound));
    auto rows = TRY(db::load_first(connection, std::move(counted), db::read_first_column<std::int64_t>));
    bool set_aside = rows >= three_quarters && rows >= bulk_delete_rows;
    return Reckoning { rows, set_aside, set_aside || rows >= (total + 1) / 2 };
}

// Drops the search index, the page log's triggers and (as reckoned) the
// indexes, deletes, and makes them all again; answers the rows deleted.
Result<std::int64_t> delete_in_bulk(History& history, db::Connection& connection, const std::optional<Condition>& which, Reckoning reckoning,
    std::int64_t total)
{
    db::FastDeletes fast(connection);
    TRY_STATUS(db::mark_free_pages_unwiped(connection));
    bool had_index = TRY(drop_history_text_index(connection));
    bool had_log = TRY(suspend_history_page_log(connection));
    // Without a condition SQLite empties table and indexes at once.
    std::vector<IndexDefinition> indexes;
    if (reckoning.drop_indexes)
        indexes = TRY(drop_history_indexes(connection));
    fault::point("history.bulk_dropped");
    std::int64_t rows = 0;
    if (reckoning.set_aside)
        rows = total - TRY(keep_the_rest_and_empty(connection, *which));
    else if (which)
        rows = static_cast<std::int64_t>(TRY(db::execute(connection, where(std::string("DELETE FROM ") + history_table, which))));
    else
        rows = (TRY(db::execute(connection, where(std::string("DELETE FROM ") + history_table, which))), total);
    fault::point("history.bulk_deleted");
    TRY_STATUS(create_history_indexes(connection, indexes));
    if (had_log)
        TRY_STATUS(resume_history_page_log(connection));
    if (had_index)
        TRY(rebuild_history_text_index(connection, total - rows));
    return rows;
}

// A deletion's transaction, marked as a long write from the moment it holds
// the write lock until it has committed (busy_retry.hpp): a capture waiting
// meanwhile waits for it, however long it takes.
template<typename Body>
Result<DeletedHistory> run_deletion(db::Connection& connection, Body&& body, std::string_view opening)
{
    std::optional<db::LongWrite> long_write;
    return db::run_in_transaction(connection, [&]() -> Result<DeletedHistory> {
        long_write.emplace();
        return body();
    }, opening);
}

}

Result<DeletedHistory> delete_history_rows(History& history, db::Connection& connection, const std::optional<Condition>& which, LinkMetadataOf links)
{
    DeletedHistory deleted;
    std::int64_t total = TRY(count_history_rows(history, connection));
    auto reckoning = TRY(reckon(connection, which, total));
    // Through the partial index of the rows that have an image path.
    if (which)
        deleted.image_paths = TRY(db::load_rows(connection,
            where(std::string("SELECT image_path_full_res FROM ") + history_table, which, "image_path_full_res IS NOT NULL"),
            db::read_first_column<std::string>));
    TRY_STATUS(delete_link_metadata(connection, which, links));
    fault::point("history.link_metadata_deleted");
    if (reckoning.rows == 0)
        return deleted;
    if (reckoning.rows < bulk_delete_rows) {
        deleted.rows = static_cast<std::size_t>(TRY(db::execute(connection, where(std::string("DELETE FROM ") + history_table, which))));
        return deleted;
    }
    deleted.rows = static_cast<std::size_t>(TRY(delete_in_bulk(history, connection, which, reckoning, total)));
    deleted.upkeep = true;
    return deleted;
}

Result<std::int64_t> count_unkept_history_rows(History& history, db::Connection& connection, schema::KeepFlags keep)
{
    auto rows = TRY(count_history_rows(history, connection));
    if (!keep.pinned && !keep.starred)
        return rows;
    return rows - TRY(db::load_first(connection, schema::select_history_kept_count_stmt(keep)));
}

Result<DeletedHistory> trim_history_in_transaction(History& history, db::Connection& connection, std::int64_t limit, schema::KeepFlags keep, std::string_view opening)
{
    return run_deletion(connection, [&]() -> Result<DeletedHistory> {
        auto unkept = TRY(count_unkept_history_rows(history, connection, keep));
        auto over = unkept - std::max<std::int64_t>(limit, 0);
        if (over <= 0)
            return DeletedHistory {};
        return delete_history_rows(history, connection, schema::history_oldest_unkept(over, keep), LinkMetadataOf::Links);
    }, opening);
}

Result<DeletedHistory> delete_matching_history_in_transaction(History& history, db::Connection& connection, schema::Condition date, schema::KeepFlags keep,
    std::string_view opening)
{
    return run_deletion(connection, [&]() -> Result<DeletedHistory> {
        return delete_history_rows(history, connection, schema::history_date_and_keep(std::move(date), keep), LinkMetadataOf::Links);
    }, opening);
}

Result<DeletedHistory> delete_unkept_history_in_transaction(History& history, db::Connection& connection, schema::KeepFlags keep, std::string_view opening)
{
    return run_deletion(connection, [&]() -> Result<DeletedHistory> {
        if (!keep.pinned && !keep.starred)
            return delete_history_rows(history, connection, std::nullopt, LinkMetadataOf::AllHistory);
        return delete_history_rows(history, connection, schema::history_unkept(keep), LinkMetadataOf::Links);
    }, opening);
}

Result<DeletedHistory> delete_history_by_ids_in_transaction(History& history, db::Connection& connection, std::span<const std::string> ids, std::string_view opening)
{
    return run_deletion(connection, [&]() -> Result<DeletedHistory> {
        // The ids go into a table of this connection, so one condition can
        // name any number of them.
        TRY_STATUS(connection.exec_batch("CREATE TEMP TABLE IF NOT EXISTS history_ids_to_delete (id TEXT PRIMARY KEY);"
                                         "DELETE FROM temp.history_ids_to_delete;"));
        TRY(db::for_each_id_chunk(ids, [&](std::span<const std::string> chunk) -> Result<std::uint64_t> {
            if (chunk.empty())
                return 0;
            return db::execute(connection, schema::insert_history_ids_to_delete_stmt(chunk));
        }));
        TRY(db::execute(connection, Statement { "DELETE FROM link_metadata WHERE history_id IN (SELECT id FROM temp.history_ids_to_delete)", {} }));
        auto deleted = TRY(delete_history_rows(history, connection, schema::history_ids_to_delete(), LinkMetadataOf::Nothing));
        TRY_STATUS(connection.exec_batch("DELETE FROM temp.history_ids_to_delete"));
        return deleted;
    }, opening);
}

}
