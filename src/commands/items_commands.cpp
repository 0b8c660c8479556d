#include "commands/dispatcher.hpp"
#include "commands/pending.hpp"
#include "models/move_records.hpp"

namespace corvanta::commands {

void add_item_commands(std::vector<CommandEntry>& table)
{
    const Form sync = Form::Sync;
    const InjectApp app {};
    using Text = Arg<std::string>;
    table.insert(table.end(), {
        pending("get_collections", sync),
        pending("get_collection", sync, Text { "id" }),
        pending("create_collection", sync, Arg<AnyJson> { "createCollection" }, Arg<bool> { "addDefaultMenuTabBoard" }),
        pending("update_collection_by_id", sync, Arg<AnyJson> { "updatedCollection" }),
        pending("delete_collection_by_id", sync, Arg<models::DeleteByCollectionId> { "deleteCollection" }),
        pending("select_collection_by_id", sync, Arg<models::SelectByCollectionId> { "selectCollection" }),
        pending("get_active_collection_with_clips", sync),
        pending("get_active_collection_with_menu_items", sync),
        pending("create_tab", sync, Arg<AnyJson> { "tab" }),
        pending("update_tab", sync, Arg<AnyJson> { "updatedTab" }),
        pending("update_tabs", sync, Arg<std::vector<AnyJson>> { "updatedTabs" }),
        pending("delete_tab", sync, Text { "tabId" }),
        pending("create_item", sync, Arg<AnyJson> { "item" }),
        pending("update_item_by_id", sync, Arg<AnyJson> { "updatedItem" }),
        pending("update_items_by_ids", sync, app, Arg<Texts> { "itemIds" }, Arg<AnyJson> { "updatedData" }),
        pending("duplicate_item", sync, Text { "itemId" }, Text { "collectionId" }, Text { "tabId" }, Text { "boardId" }),
        pending("delete_item_by_id", sync, Text { "itemId" }, Text { "collectionId" }),
        pending("delete_items_by_ids", sync, Arg<Texts> { "itemIds" }, Text { "collectionId" }),
        pending("add_image_to_item_id", sync, Text { "itemId" }, PathArg { "imagePath" }),
        pending("upload_image_file_to_item_id", sync, Arg<std::vector<uint8_t>> { "buffer" }, Text { "fileType" }, Text { "itemId" }),
        pending("delete_image_by_item_by_id", sync, Text { "itemId" }),
        pending("update_item_value_by_history_id", sync, Text { "historyId" }, Text { "itemId" }),
        pending("update_pinned_items_by_ids", sync, Arg<Texts> { "itemIds" }, Arg<bool> { "isPinned" }),
        pending("move_pinned_clip_item_up_down", sync, Text { "itemId" }, Arg<OptBool> { "moveUp" }, Arg<OptBool> { "moveDown" }),
        pending("unpin_all_items_clips", sync),
        pending("update_moved_clips_in_collection", sync, Arg<std::vector<AnyJson>> { "updatedMoveClips" }),
        pending("link_clip_to_menu_item", sync, Arg<AnyJson> { "item" }, Text { "clipId" }, app),
        pending("duplicate_menu_item", sync, app, Text { "itemId" }, Arg<OptText> { "parentId" }, Arg<int32_t> { "orderNumber" }, Text { "collectionId" }),
        pending("update_menu_item_by_id", sync, app, Arg<AnyJson> { "updatedItem" }),
        pending("update_menu_items_by_ids", sync, app, Arg<Texts> { "itemIds" }, Arg<AnyJson> { "updatedData" }),
        pending("delete_menu_item_by_id", sync, app, Text { "itemId" }, Text { "collectionId" }),
        pending("delete_menu_items_by_ids", sync, app, Arg<Texts> { "itemIds" }, Text { "collectionId" }),
        pending("update_moved_menu_items_in_collection", sync, app, Arg<std::vector<AnyJson>> { "updatedMoveMenuItems" }),
    });
}

}
