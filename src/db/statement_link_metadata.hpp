/*
 * Reads and writes link metadata rows, which are reached by their own id, by item id or by history
 * id. Writes answer a row count and reads a whole record, each in a `Result` that carries the
 * error instead when the statement fails.
 */
#pragma once
// The operations on link_metadata.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "db/row_records.hpp"
#include "db/statement.hpp"

namespace corvanta::db {

Result<std::uint64_t> exec_replace_link_metadata(Connection& connection, const models::LinkMetadata& metadata);
// The `string_view` ids here are borrowed and must stay alive until the call returns.
Result<models::LinkMetadata> load_link_metadata_by_item_id(Connection& connection, std::string_view item_id);
Result<models::LinkMetadata> load_link_metadata_by_history_id(Connection& connection, std::string_view history_id);
Result<models::LinkMetadata> load_link_metadata_by_id(Connection& connection, std::string_view metadata_id);
Result<std::uint64_t> exec_delete_link_metadata_by_item_id(Connection& connection, std::string_view item_id);
Result<std::uint64_t> exec_delete_link_metadata_by_history_id(Connection& connection, std::string_view history_id);
// In chunks of 500 ids.
Result<std::uint64_t> exec_delete_link_metadata_by_history_ids(Connection& connection, std::span<const std::string> history_ids);
// Every row of a history entry; the rows of items stay.
Result<std::uint64_t> exec_delete_history_link_metadata(Connection& connection);

}
