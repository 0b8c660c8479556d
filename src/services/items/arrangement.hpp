#pragma once
// Where items stand: collections, their tabs with the clips and boards placed
// on them, and the menu tree of each collection. Failures carry the texts
// the front end is shown.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "models/collection_records.hpp"
#include "models/listed_items.hpp"
#include "models/move_records.hpp"
#include "services/items/store.hpp"

namespace corvanta::items_service {

using models::Collection;
using models::CollectionWithClips;
using models::CollectionWithMenuItems;

// Menu tree.
// Adds the clip's entry (a failure is only reported) and marks it a menu item;
// fails only without a connection.
Result<std::string> link_clip_to_menu_item(const CreateItem& item, const std::string& clip_id);
Result<std::string> duplicate_menu_item(const Clock& clock, const std::string& item_id, const std::optional<std::string>& parent_id,
    std::int32_t order_number, const std::string& collection_id);
Status set_item_is_menu(const std::string& item_id, bool is_menu);
// Removes entries in one transaction: their children take their place, clips
// stay as board clips, other items are deleted. Fails with "Error delete
// menu items by ids: {}".
Status delete_menu_item_by_id(const std::string& item_id, const std::string& collection_id);
Status delete_menu_items_by_ids(Ids item_ids, const std::string& collection_id);
// Moves entries within their collection, all or none. Fails with "Failed to
// update moved menu items".
Status update_moved_menu_items_in_collection(std::span<const models::UpdatedOnMoveMenuData> moves);

// Collections.
// Read failures answer no row; only a missing connection fails.
Result<std::optional<Collection>> get_collection(const std::string& collection_id);
Result<std::vector<Collection>> get_collections();
// Creates (with the default menu item, tab and board when asked) and selects
// the collection, all in one transaction.
Status create_collection(const Clock& clock, const models::CreateCollection& collection, bool add_default_menu_tab_board);
// Fails with "Collection ID is required" or the database failure.
Status update_collection_by_id(const models::UpdatedCollectionData& data);
Status select_collection_by_id(const std::string& collection_id);
// Removes the collection with its tabs, placements and menu entries (and the
// items of its menu when asked) in one transaction.
Status delete_collection_by_id(const models::DeleteByCollectionId& request);
// The selected collection with its tabs and clips, or its menu entries; the
// image paths absolute. No selected collection is the NotFound failure.
Result<CollectionWithClips> get_active_collection_with_clips();
// The same answer as its JSON text, each clip written as its row is read, so
// thousands of clips are never held as records at once.
Result<std::string> active_collection_with_clips_json();
// The same in the compact form of `CollectionWithClipRows`: the clips' keys
// once and each clip as an array of its values, a third of the text.
Result<std::string> active_collection_clip_rows_json();
Result<CollectionWithMenuItems> get_active_collection_with_menu_items();

// Tabs and board placement.
Result<std::string> insert_tab(const models::Tab& tab);
Result<std::string> create_tab(const models::CreateTab& tab);
models::Tab default_tab(const std::string& collection_id);
// Fails with "Tab ID is required" or the database failure; `update_tabs`
// writes every tab it can and lists the failures of the others.
Status update_tab(const models::UpdatedTabData& data);
Status update_tabs(std::span<const models::UpdatedTabData> tabs);
Status delete_tab(const std::string& tab_id);
// Each move in turn; a move that breaks a constraint (the item already on the
// new tab) is skipped, any other failure undoes the list: "Failed to update
// moved clips: {}".
Status update_moved_clips_in_collection(std::span<const models::UpdatedOnMoveClipData> moves);

}
