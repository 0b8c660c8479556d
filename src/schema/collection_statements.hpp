#pragma once
// Statements on collections, tabs and collection_clips (the placements of
// boards and clips on tabs).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "models/collection_records.hpp"
#include "models/listed_items.hpp"
#include "models/move_records.hpp"
#include "schema/select.hpp"

namespace corvanta::schema {

const std::string& collection_columns();
const std::string& tab_columns();
// The 59 item columns of a placed clip, then its order, parent and tab (62).
const std::string& collection_clip_item_columns();
const std::string& collection_clips_join();

// The fixed text that selects one collection and deselects all others; its
// one parameter, the collection id, is written "$1".
inline constexpr std::string_view mark_selected_collection_sql =
    "\n  UPDATE 'collections'\n  SET is_selected = CASE\n      WHEN collection_id = $1 THEN true\n      ELSE false\n  END\n  ";

Query<models::Collection> select_collection_row_stmt(std::string_view collection_id);
Query<models::Collection> select_selected_collection_stmt();
Query<models::Collection> select_all_collections_stmt();
Query<models::Tab> select_tabs_by_collection_id_stmt(std::string_view collection_id);
Query<models::CollectionClipItem> select_collection_clips_stmt(std::string_view collection_id);

Statement insert_collection_stmt(const models::Collection& collection);
Statement insert_tab_stmt(const models::Tab& tab);
Statement insert_collection_clip_stmt(const models::CollectionClip& clip);

// The present fields of the payload, after the identifier column, which is
// always written with the condition's id (so the row is never renamed).
Statement update_collection_stmt(const models::UpdatedCollectionData& data, std::string_view collection_id);
Statement update_tab_stmt(const models::UpdatedTabData& data, std::string_view tab_id);

Statement move_collection_clip_stmt(std::optional<std::string_view> parent_id, std::string_view tab_id,
    std::int32_t order_number, std::string_view collection_id, std::string_view item_id);
Statement move_collection_clip_stmt(const models::UpdatedOnMoveClipData& move);

Statement delete_collection_by_id_stmt(std::string_view collection_id);
Statement delete_tab_by_id_stmt(std::string_view tab_id);
Statement delete_tabs_by_collection_id_stmt(std::string_view collection_id);
Statement delete_collection_clips_by_collection_id_stmt(std::string_view collection_id);
Statement delete_collection_clip_stmt(std::string_view collection_id, std::string_view item_id);
Statement delete_collection_clips_by_item_ids_stmt(std::string_view collection_id, std::span<const std::string> item_ids);

}
