/*
 * Deletes history rows together with their link metadata, inside one transaction per call. The
 * public `..._in_transaction` functions choose which rows go and hand a condition to
 * `delete_history_rows`, which counts the matches, notes their image paths, deletes the metadata
 * and then the rows. Large deletions go through `delete_in_bulk`, which takes down indexes and the
 * page log first and puts them back afterwards. A failed `TRY` in these steps reaches
 * `run_in_transaction` as an error, and the whole call is rolled back.
 */
#include "db/transaction_history.hpp"

#include "db/free_page_wipe.hpp"
#include "db/history_page_stamp.hpp"
#include "db/history_text_index.hpp"
#include "schema/link_metadata_statements.hpp"
#include "support/fault_point.hpp"

#include <algorithm>

namespace corvanta::db {

namespace {

using schema::Condition;
using schema::Statement;

constexpr const char* history = "`clipboard_history`";

// `sql` followed by " WHERE (which)" when there is a condition, with its values.
Statement where(std::string sql, const std::optional<Condition>& which, std::string_view also = {})
{
    Statement statement { std::move(sql), {}, !which || which->cacheable };
    if (which) {
        statement.sql += " WHERE " + which->sql;
        statement.binds = which->binds;
    }
    // The parts are joined without brackets, so a condition with a top-level OR must bring its
    // own. With the condition `a = ?` and the extra `b IS NOT NULL` the text ends in `WHERE a = ?
    // AND b IS NOT NULL`.
    if (!also.empty())
        statement.sql += std::string(which ? " AND " : " WHERE ") + std::string(also);
    return statement;
}

Result<std::int64_t> count_rows(Connection& connection, const std::optional<Condition>& which)
{
    return load_first(connection, where(std::string("SELECT count(*) FROM ") + history, which), read_first_column<std::int64_t>);
}

// Must run while the history rows still exist, because the `Links` case finds its metadata through
// them. `Nothing` passes both branches and deletes nothing, for a caller that has removed the
// metadata itself.
Status delete_link_metadata(Connection& connection, const std::optional<Condition>& which, LinkMetadataOf links)
{
    if (links == LinkMetadataOf::AllHistory) {
        TRY(execute(connection, schema::delete_history_link_metadata_stmt()));
    } else if (links == LinkMetadataOf::Links) {
        // One look-up per metadata row, however many history rows go.
        Statement statement { std::string("DELETE FROM link_metadata WHERE EXISTS (SELECT 1 FROM ") + history + " WHERE " + history
                + ".`history_id` = link_metadata.history_id AND " + history + ".`is_link` = ?",
            { schema::value_of(true) }, !which || which->cacheable };
        if (which) {
            statement.sql += " AND " + which->sql;
            // The condition's values go after the `is_link` value, in the order of the question
            // marks in the text.
            statement.binds.insert(statement.binds.end(), which->binds.begin(), which->binds.end());
        }
        statement.sql += ")";
        TRY(execute(connection, statement));
    }
    return {};
}

struct IndexDefinition {
    std::string name;
    std::string sql;
};

// The automatic indexes behind PRIMARY KEY and UNIQUE have a NULL `sql` and cannot be dropped, so
// the query leaves them out.
Result<std::vector<IndexDefinition>> history_indexes(Connection& connection)
{
    return load_rows(connection,
        Statement { "SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'clipboard_history' AND sql IS NOT NULL" },
        [](const Row& row) -> Decoded<IndexDefinition> { return IndexDefinition { TRY(row.read<std::string>(0)), TRY(row.read<std::string>(1)) }; });
}

// Most rows go: their index entries go with the indexes, which are then
// built again from the rows left (with the same statements, so the schema
// reads as before).
Result<std::vector<IndexDefinition>> drop_history_indexes(Connection& connection)
{
    auto indexes = TRY(history_indexes(connection));
    for (const auto& index : indexes)
        TRY_STATUS(connection.exec_batch("DROP INDEX " + schema::quote_identifier(index.name)));
    return indexes;
}

Status create_history_indexes(Connection& connection, const std::vector<IndexDefinition>& indexes)
{
    for (const auto& index : indexes)
        TRY_STATUS(connection.exec_batch(index.sql));
    return {};
}

Status delete_in_bulk(Connection& connection, const std::optional<Condition>& which, std::int64_t rows, DeletedHistory& deleted)
{
    std::int64_t total = TRY(count_rows(connection, std::nullopt));
    // Under a condition, with 10000 rows in all and 9000 to delete, 1000 stay; 1000 < 9000, so the
    // indexes are dropped and built again. With 4000 to delete, 6000 stay and the indexes are left
    // in place.
    std::int64_t left = total - rows;
    FastDeletes fast(connection);
    TRY_STATUS(mark_free_pages_unwiped(connection));
    bool had_index = TRY(drop_history_text_index(connection));
    bool had_log = TRY(suspend_history_page_log(connection));
    std::vector<IndexDefinition> indexes;
    // Without a condition SQLite empties table and indexes at once.
    if (which && left < rows)
        indexes = TRY(drop_history_indexes(connection));
    fault::point("history.bulk_dropped");
    TRY(execute(connection, where(std::string("DELETE FROM ") + history, which)));
    fault::point("history.bulk_deleted");
    TRY_STATUS(create_history_indexes(connection, indexes));
    // Only what was found at the start is put back. The text index comes last, after the delete,
    // and is given the count of rows that stay.
    if (had_log)
        TRY_STATUS(resume_history_page_log(connection));
    if (had_index)
        TRY(rebuild_history_text_index(connection, left));
    deleted.upkeep = true;
    return {};
}

}

// Expects an open transaction, so that the count, the paths and the deletes all see the same rows.
Result<DeletedHistory> delete_history_rows(Connection& connection, const std::optional<Condition>& which, LinkMetadataOf links)
{
    DeletedHistory deleted;
    auto rows = TRY(count_rows(connection, which));
    deleted.rows = static_cast<std::size_t>(rows);
    // The paths have to be read before the rows are gone. Without a condition the list stays
    // empty.
    if (which)
        deleted.image_paths = TRY(load_rows(connection,
            where(std::string("SELECT image_path_full_res FROM ") + history, which, "image_path_full_res IS NOT NULL"),
            read_first_column<std::string>));
    TRY_STATUS(delete_link_metadata(connection, which, links));
    fault::point("history.link_metadata_deleted");
    // Tested only after the metadata delete, so `AllHistory` clears metadata even when there is no
    // history row.
    if (rows == 0)
        return deleted;
    if (rows < bulk_delete_rows)
        TRY(execute(connection, where(std::string("DELETE FROM ") + history, which)));
    else
        TRY_STATUS(delete_in_bulk(connection, which, rows, deleted));
    return deleted;
}

Result<DeletedHistory> trim_history_in_transaction(Connection& connection, std::int64_t limit, schema::KeepFlags keep, std::string_view opening)
{
    return run_in_transaction(connection, [&]() -> Result<DeletedHistory> {
        auto unkept = TRY(load_first(connection, schema::select_history_unkept_count_stmt(keep)));
        // A limit below 0 counts as 0. With 120 unkept rows, a limit of 100 gives 20 to delete and
        // a limit of -5 gives all 120.
        auto over = unkept - std::max<std::int64_t>(limit, 0);
        if (over <= 0)
            return DeletedHistory {};
        return delete_history_rows(connection, schema::history_oldest_unkept(over, keep), LinkMetadataOf::Links);
    }, opening);
}

Result<DeletedHistory> delete_matching_history_in_transaction(Connection& connection, schema::Condition date, schema::KeepFlags keep,
    std::string_view opening)
{
    return run_in_transaction(connection, [&]() -> Result<DeletedHistory> {
        return delete_history_rows(connection, schema::history_date_and_keep(std::move(date), keep), LinkMetadataOf::Links);
    }, opening);
}

Result<DeletedHistory> delete_unkept_history_in_transaction(Connection& connection, schema::KeepFlags keep, std::string_view opening)
{
    return run_in_transaction(connection, [&]() -> Result<DeletedHistory> {
        // With neither flag set there is nothing to spare, so the call passes no condition and the
        // metadata goes without a look-up in the history rows.
        if (!keep.pinned && !keep.starred)
            return delete_history_rows(connection, std::nullopt, LinkMetadataOf::AllHistory);
        return delete_history_rows(connection, schema::history_unkept(keep), LinkMetadataOf::Links);
    }, opening);
}

Result<DeletedHistory> delete_history_by_ids_in_transaction(Connection& connection, std::span<const std::string> ids, std::string_view opening)
{
    return run_in_transaction(connection, [&]() -> Result<DeletedHistory> {
        // The ids go into a table of this connection, so one condition can
        // name any number of them.
        TRY_STATUS(connection.exec_batch("CREATE TEMP TABLE IF NOT EXISTS history_ids_to_delete (id TEXT PRIMARY KEY);"
                                         "DELETE FROM temp.history_ids_to_delete;"));
        TRY(for_each_id_chunk(ids, [&](std::span<const std::string> chunk) -> Result<std::uint64_t> {
            if (chunk.empty())
                return 0;
            return execute(connection, schema::insert_history_ids_to_delete_stmt(chunk));
        }));
        // The metadata is deleted by id here, which is why `delete_history_rows` is told
        // `Nothing`.
        TRY(execute_in_chunks(connection, ids, schema::delete_link_metadata_by_history_ids_stmt));
        auto deleted = TRY(delete_history_rows(connection, schema::history_ids_to_delete(), LinkMetadataOf::Nothing));
        // The temp table lives as long as the connection, so the ids are cleared once they have
        // been used.
        TRY_STATUS(connection.exec_batch("DELETE FROM temp.history_ids_to_delete"));
        return deleted;
    }, opening);
}

}
