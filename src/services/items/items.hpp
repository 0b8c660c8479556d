#pragma once
// The items service: every operation on items, collections, tabs and menus
// that reads or writes the database, on the database it was given. Each
// operation takes its own pooled connection; without one it fails with the
// connection's failure. Other failures carry the texts the front end is shown.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "db/database.hpp"
#include "models/clipboard_history.hpp"
#include "models/collection_records.hpp"
#include "models/listed_items.hpp"
#include "models/move_records.hpp"
#include "services/history/save_to_file.hpp"
#include "services/items/store.hpp"

namespace corvanta::items_service {

using models::Collection;
using models::CollectionWithClips;
using models::CollectionWithMenuItems;

class Items {
public:
    // Rows are stamped from `clock`, the history's, so items and history
    // entries tell the same time.
    Items(db::Database& database, Clock clock)
        : m_database(database)
        , m_clock(std::move(clock))
    {
    }

    // Item rows.
    // The row with its image path made absolute; "Item not found: {}" otherwise.
    Result<Item> get_item_by_id(const std::string& item_id) const;
    // Succeeds when the statement ran (whether or not a row matched), else
    // fails with "Failed to update item(s): {}".
    Status update_item_by_id(const std::string& item_id, const UpdatedItemData& data) const;
    Status update_items_by_ids(Ids item_ids, const UpdatedItemData& data) const;
    // Deletes the rows and their placements in the collection in one
    // transaction, then offers their image files to the clean-up. Fails with
    // "Error loading item(s): {}" or "Failed to delete item(s): {}".
    Status delete_item_by_id(const std::string& item_id, const std::string& collection_id) const;
    Status delete_items_by_ids(Ids item_ids, const std::string& collection_id) const;
    // The commands' bodies; failures carry the rejection text.
    Result<std::string> create_item(const CreateItem& item) const;
    Result<std::string> duplicate_item(const std::string& item_id, const std::string& collection_id, const std::string& tab_id,
        const std::string& board_id) const;
    // The source row as stored, renamed "Copy of {}", with a new id and times.
    Result<Item> copy_of_item(const std::string& item_id) const;
    // Inserts a new item and its placement as one transaction, so a kill
    // between the two cannot leave an item that no collection shows. A failed
    // placement is left out (the item is kept), unless it ended the transaction.
    Result<std::string> insert_placed_item(const Item& item, const std::function<Status(db::Connection&)>& place) const;

    // Menu tree.
    // Adds the clip's entry (a failure is only reported) and marks it a menu
    // item; fails only without a connection.
    Result<std::string> link_clip_to_menu_item(const CreateItem& item, const std::string& clip_id) const;
    Result<std::string> duplicate_menu_item(const std::string& item_id, const std::optional<std::string>& parent_id,
        std::int32_t order_number, const std::string& collection_id) const;
    Status set_item_is_menu(const std::string& item_id, bool is_menu) const;
    // Removes entries in one transaction: their children take their place,
    // clips stay as board clips, other items are deleted. Fails with "Error
    // delete menu items by ids: {}".
    Status delete_menu_item_by_id(const std::string& item_id, const std::string& collection_id) const;
    Status delete_menu_items_by_ids(Ids item_ids, const std::string& collection_id) const;
    // Moves entries within their collection, all or none. Fails with "Failed
    // to update moved menu items".
    Status update_moved_menu_items_in_collection(std::span<const models::UpdatedOnMoveMenuData> moves) const;

    // Collections.
    // Read failures answer no row; only a missing connection fails.
    Result<std::optional<Collection>> get_collection(const std::string& collection_id) const;
    Result<std::vector<Collection>> get_collections() const;
    // Creates (with the default menu item, tab and board when asked) and
    // selects the collection, all in one transaction.
    Status create_collection(const models::CreateCollection& collection, bool add_default_menu_tab_board) const;
    // Fails with "Collection ID is required" or the database failure.
    Status update_collection_by_id(const models::UpdatedCollectionData& data) const;
    Status select_collection_by_id(const std::string& collection_id) const;
    // Removes the collection with its tabs, placements and menu entries (and
    // the items of its menu when asked) in one transaction.
    Status delete_collection_by_id(const models::DeleteByCollectionId& request) const;
    // The selected collection with its tabs and clips, or its menu entries;
    // the image paths absolute. No selected collection is the NotFound failure.
    Result<CollectionWithClips> get_active_collection_with_clips() const;
    // The same answer as its JSON text, each clip written as its row is read,
    // so thousands of clips are never held as records at once.
    Result<std::string> active_collection_with_clips_json() const;
    // The same in the compact form of `CollectionWithClipRows`: the clips'
    // keys once and each clip as an array of its values, a third of the text.
    Result<std::string> active_collection_clip_rows_json() const;
    Result<CollectionWithMenuItems> get_active_collection_with_menu_items() const;

    // Tabs and board placement.
    Result<std::string> insert_tab(const models::Tab& tab) const;
    Result<std::string> create_tab(const models::CreateTab& tab) const;
    // Fails with "Tab ID is required" or the database failure; `update_tabs`
    // writes every tab it can and lists the failures of the others.
    Status update_tab(const models::UpdatedTabData& data) const;
    Status update_tabs(std::span<const models::UpdatedTabData> tabs) const;
    Status delete_tab(const std::string& tab_id) const;
    // Each move in turn; a move that breaks a constraint (the item already on
    // the new tab) is skipped, any other failure undoes the list: "Failed to
    // update moved clips: {}".
    Status update_moved_clips_in_collection(std::span<const models::UpdatedOnMoveClipData> moves) const;

    // Pins.
    // Pins the listed items after the highest number in use (in list order),
    // or unpins them (number NULL). Fails with "Failed to pin items: {}".
    Status update_pinned_items_by_ids(Ids item_ids, bool is_pinned) const;
    // Swaps the item's pin number with its nearest neighbour among all rows;
    // `move_up` wins. Fails with "Error loading target item: {}" or "Failed to
    // move the pinned item: {}".
    Status move_pinned_clip_item_up_down(const std::string& item_id, bool move_up, bool move_down) const;
    // Unpins every pinned item (number 0). Fails with "Failed to unpin items: {}".
    Status unpin_all_items_clips() const;

    // Images.
    // Copies a source image into the item's folder as "<id>.png" (or a fresh
    // name beside it when another item row names that file) and answers the
    // stored path of the copy.
    Result<std::string> copy_image_to_item_folder(const std::string& item_id, const std::filesystem::path& source) const;
    // Attaches an image file from disk; failures carry the rejection text.
    // The file is read and decoded before anything is written.
    Status add_image_to_item_id(const std::string& item_id, const std::filesystem::path& image_path) const;
    // Stores image bytes sent by the page under the extension of `file_type`,
    // after checking their size and type and decoding them.
    Status upload_image_file_to_item_id(std::span<const std::uint8_t> buffer, const std::string& file_type,
        const std::string& item_id) const;
    // Fails with "Error loading item: {}" or "Failed to delete the image: {}".
    Status delete_image_by_item_by_id(const std::string& item_id) const;

    // Fails with "History item not found", "Invalid item id" or "Error
    // updating image: {}" (and "Failed to update item: {}" for a failed write).
    Status update_item_value_by_history_id(const std::string& history_id, const std::string& item_id) const;

    // Saving a clip to a file the user chooses: "saved", "cancel" or "History
    // item value is missing"; every other failure is an error with its text
    // ("Failed to find item" for an unknown item). `as_mp3` wins over `as_image`.
    Result<std::string> save_to_file_clip_item(const std::string& item_id, bool as_image, bool as_mp3,
        const history_service::SaveFileDialog& dialog,
        const history_service::Downloader& download = history_service::download_body) const;

private:
    enum class ClipLayout { Records, Rows };
    Result<std::string> write_active_collection(ClipLayout layout) const;
    Status refresh_image(const models::ClipboardHistory& entry, const std::string& item_id) const;
    Item new_item_row(const CreateItem& args) const;
    void attach_copied_image(const CreateItem& args, Item& row) const;

    db::Database& m_database;
    const Clock m_clock;
};

models::Tab default_tab(const std::string& collection_id);

inline constexpr std::size_t max_upload_image_bytes = 10u << 20;
inline constexpr std::string_view upload_too_large_message = "Image file is too large (max 10 MB)";
// The bytes of an upload sent as base64 text (the pages' form); a text too
// long for max_upload_image_bytes is refused before it is decoded.
Result<std::vector<std::uint8_t>> decode_uploaded_image(std::string_view base64);

}
