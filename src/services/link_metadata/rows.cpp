#include "services/link_metadata/rows.hpp"

#include "db/pool.hpp"
#include "db/row_cursor.hpp"
#include "schema/link_metadata_statements.hpp"
#include "support/ids.hpp"

namespace corvanta::link_metadata {

namespace {

template<typename Load>
std::optional<models::LinkMetadata> load_one(Load load)
{
    auto connection = db::get_db_connection();
    if (!connection)
        return std::nullopt;
    auto row = load(connection->connection());
    if (!row)
        return std::nullopt;
    return std::move(*row);
}

template<typename Delete>
void delete_ignoring_errors(Delete remove)
{
    if (auto connection = db::get_db_connection())
        (void)remove(connection->connection());
}

}

std::optional<models::LinkMetadata> get_link_metadata_by_item_id(const std::string& item_id)
{
    return load_one([&](db::Connection& connection) { return db::load_first(connection, schema::select_link_metadata_by_item_id_stmt(item_id)); });
}

std::optional<models::LinkMetadata> get_link_metadata_by_history_id(const std::string& history_id)
{
    return load_one([&](db::Connection& connection) { return db::load_first(connection, schema::select_link_metadata_by_history_id_stmt(history_id)); });
}

Status insert_link_metadata(const models::LinkMetadata& metadata)
{
    auto connection = TRY(db::get_db_connection());
    TRY(db::execute(connection.connection(), schema::replace_link_metadata_stmt(metadata)));
    return {};
}

void delete_link_metadata_by_item_id(const std::string& item_id)
{
    delete_ignoring_errors([&](db::Connection& connection) { return db::execute(connection, schema::delete_link_metadata_by_item_id_stmt(item_id)); });
}

void delete_link_metadata_by_history_id(const std::string& history_id)
{
    delete_ignoring_errors(
        [&](db::Connection& connection) { return db::execute(connection, schema::delete_link_metadata_by_history_id_stmt(history_id)); });
}

Status delete_link_metadata(const std::optional<std::string>& history_id, const std::optional<std::string>& item_id)
{
    if (!history_id && !item_id)
        return fail(ErrorKind::Invalid, "History ID or Item ID is required");
    if (history_id)
        delete_link_metadata_by_history_id(*history_id);
    if (item_id)
        delete_link_metadata_by_item_id(*item_id);
    return {};
}

std::optional<models::LinkMetadata> copy_link_metadata_to_new_item_id(const std::string& metadata_id, const std::string& item_id)
{
    auto copy = load_one([&](db::Connection& connection) { return db::load_first(connection, schema::select_link_metadata_by_id_stmt(metadata_id)); });
    if (!copy)
        return std::nullopt;
    copy->metadata_id = new_id();
    copy->history_id.reset();
    copy->item_id = item_id;
    if (!insert_link_metadata(*copy))
        return std::nullopt;
    return copy;
}

}
