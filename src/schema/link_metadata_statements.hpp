#pragma once
// Statements on link_metadata: reads of one row by item, history entry or own
// id, and the deletes. Storing a row is replace_link_metadata_stmt.
#include <span>
#include <string>
#include <string_view>

#include "models/link_metadata.hpp"
#include "schema/select.hpp"

namespace corvanta::schema {

// REPLACE INTO: a row with the same metadata_id, history_id or item_id is
// removed first, so absent fields of the new row are NULL afterwards.
Statement replace_link_metadata_stmt(const models::LinkMetadata& metadata);

Query<models::LinkMetadata> select_link_metadata_by_item_id_stmt(std::string_view item_id);
Query<models::LinkMetadata> select_link_metadata_by_history_id_stmt(std::string_view history_id);
Query<models::LinkMetadata> select_link_metadata_by_id_stmt(std::string_view metadata_id);

Statement delete_link_metadata_by_item_id_stmt(std::string_view item_id);
Statement delete_link_metadata_by_history_id_stmt(std::string_view history_id);
Statement delete_link_metadata_by_history_ids_stmt(std::span<const std::string> history_ids);
Statement delete_history_link_metadata_stmt();

}
