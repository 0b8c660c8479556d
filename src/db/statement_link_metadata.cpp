/*
 * Runs the SQL that stores, finds and deletes link metadata rows. Each function takes a statement
 * from a builder in `schema` and passes it to `execute` for writes or to `load_first` for reads,
 * where `build_link_metadata_row` turns the row into a record. No transaction is begun here, so
 * calls that belong together need one from the caller.
 */
#include "db/statement_link_metadata.hpp"

#include "db/row_cursor.hpp"
#include "schema/link_metadata_statements.hpp"

namespace corvanta::db {

Result<std::uint64_t> exec_replace_link_metadata(Connection& connection, const models::LinkMetadata& metadata)
{
    return execute(connection, schema::replace_link_metadata_stmt(metadata));
}

Result<models::LinkMetadata> load_link_metadata_by_item_id(Connection& connection, std::string_view item_id)
{
    return load_first(connection, schema::select_link_metadata_by_item_id_stmt(item_id), build_link_metadata_row);
}

Result<models::LinkMetadata> load_link_metadata_by_history_id(Connection& connection, std::string_view history_id)
{
    return load_first(connection, schema::select_link_metadata_by_history_id_stmt(history_id), build_link_metadata_row);
}

Result<models::LinkMetadata> load_link_metadata_by_id(Connection& connection, std::string_view metadata_id)
{
    return load_first(connection, schema::select_link_metadata_by_id_stmt(metadata_id), build_link_metadata_row);
}

Result<std::uint64_t> exec_delete_link_metadata_by_item_id(Connection& connection, std::string_view item_id)
{
    return execute(connection, schema::delete_link_metadata_by_item_id_stmt(item_id));
}

Result<std::uint64_t> exec_delete_link_metadata_by_history_id(Connection& connection, std::string_view history_id)
{
    return execute(connection, schema::delete_link_metadata_by_history_id_stmt(history_id));
}

Result<std::uint64_t> exec_delete_link_metadata_by_history_ids(Connection& connection, std::span<const std::string> history_ids)
{
    // Each chunk is a statement of its own: 1200 ids in chunks of 500 run as 500, 500 and 200. A
    // failure in a later one does not undo the earlier ones unless the caller has a transaction
    // open.
    return for_each_id_chunk(history_ids, [&](std::span<const std::string> chunk) {
        return execute(connection, schema::delete_link_metadata_by_history_ids_stmt(chunk));
    });
}

Result<std::uint64_t> exec_delete_history_link_metadata(Connection& connection)
{
    return execute(connection, schema::delete_history_link_metadata_stmt());
}

}
