/*
 * Reads, writes and deletes the stored link metadata rows, each operation asking m_database for a
 * connection of its own. Look-ups go through load_one and deletes through delete_ignoring_errors,
 * which both hide database errors, while insert_link_metadata reports them.
 */
#include "services/link_metadata/rows.hpp"

#include "db/database.hpp"
#include "db/row_cursor.hpp"
#include "schema/link_metadata_statements.hpp"
#include "support/ids.hpp"

namespace corvanta::link_metadata {

template<typename Load>
std::optional<models::LinkMetadata> LinkRows::load_one(Load load) const
{
    auto connection = m_database.connection();
    // A failed connection, a failed query and a missing row all come back as nothing, so callers
    // cannot tell them apart.
    if (!connection)
        return std::nullopt;
    auto row = load(connection->connection());
    if (!row)
        return std::nullopt;
    return std::move(*row);
}

template<typename Delete>
void LinkRows::delete_ignoring_errors(Delete remove) const
{
    // Without a connection nothing is deleted and the caller does not learn of it.
    if (auto connection = m_database.connection())
        (void)remove(connection->connection());
}

std::optional<models::LinkMetadata> LinkRows::get_link_metadata_by_item_id(const std::string& item_id) const
{
    return load_one([&](db::Connection& connection) { return db::load_first(connection, schema::select_link_metadata_by_item_id_stmt(item_id)); });
}

std::optional<models::LinkMetadata> LinkRows::get_link_metadata_by_history_id(const std::string& history_id) const
{
    return load_one([&](db::Connection& connection) { return db::load_first(connection, schema::select_link_metadata_by_history_id_stmt(history_id)); });
}

Status LinkRows::insert_link_metadata(const models::LinkMetadata& metadata) const
{
    auto connection = TRY(m_database.connection());
    TRY(db::execute(connection.connection(), schema::replace_link_metadata_stmt(metadata)));
    return {};
}

void LinkRows::delete_link_metadata_by_item_id(const std::string& item_id) const
{
    delete_ignoring_errors([&](db::Connection& connection) { return db::execute(connection, schema::delete_link_metadata_by_item_id_stmt(item_id)); });
}

void LinkRows::delete_link_metadata_by_history_id(const std::string& history_id) const
{
    delete_ignoring_errors(
        [&](db::Connection& connection) { return db::execute(connection, schema::delete_link_metadata_by_history_id_stmt(history_id)); });
}

Status LinkRows::delete_link_metadata(const std::optional<std::string>& history_id, const std::optional<std::string>& item_id) const
{
    // One id is enough; with both, the rows of each are deleted. Past this check the answer is
    // success, even if a delete failed, because those errors are dropped.
    if (!history_id && !item_id)
        return fail(ErrorKind::Invalid, "History ID or Item ID is required");
    if (history_id)
        delete_link_metadata_by_history_id(*history_id);
    if (item_id)
        delete_link_metadata_by_item_id(*item_id);
    return {};
}

std::optional<models::LinkMetadata> LinkRows::copy_link_metadata_to_new_item_id(const std::string& metadata_id, const std::string& item_id) const
{
    auto copy = load_one([&](db::Connection& connection) { return db::load_first(connection, schema::select_link_metadata_by_id_stmt(metadata_id)); });
    if (!copy)
        return std::nullopt;
    // The copy needs an id of its own to be a separate row. Its history id is cleared so that a
    // look-up by history entry does not find the copy.
    copy->metadata_id = new_id();
    copy->history_id.reset();
    copy->item_id = item_id;
    // A copy that could not be stored is not returned, so a result means the row was written.
    if (!insert_link_metadata(*copy))
        return std::nullopt;
    return copy;
}

}
