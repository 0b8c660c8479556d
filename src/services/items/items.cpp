// Creating and duplicating items, with their first placement.
#include "services/items/items.hpp"

#include "db/row_cursor.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"
#include "services/history/listing.hpp"
#include "support/ids.hpp"
#include "support/log.hpp"

namespace corvanta::items_service {

namespace {

// The value comes from the history entry when one is named (its own value
// is then ignored), wrapped for masking when asked.
std::string value_of_new_item(const db::Database& database, const CreateItem& args)
{
    // Without a history id the given value is used as it is, or an empty text if there is none;
    // the mask tags below are not added to it.
    if (!args.history_id)
        return args.value.value_or("");
    auto entry = history_service::get_clipboard_history_by_id(database, *args.history_id);
    // A missing entry, a failed lookup and an entry without a value all give an empty text, so the
    // item is still created.
    if (!entry || !entry->value)
        return "";
    // Comparing the optional with true makes an unset flag count as false. The value "abc" becomes
    // "[mask]abc[/mask]".
    if (args.is_masked == true)
        return "[mask]" + *entry->value + "[/mask]";
    return *entry->value;
}

// Each flag the caller left unset is stored as false. A new flag on the row needs a line here, or
// it keeps whatever a fresh Item holds.
void copy_flags(const CreateItem& args, Item& row)
{
    row.is_folder = args.is_folder.value_or(false);
    row.is_separator = args.is_separator.value_or(false);
    row.is_board = args.is_board.value_or(false);
    row.is_menu = args.is_menu.value_or(false);
    row.is_clip = args.is_clip.value_or(false);
    row.is_disabled = args.is_disabled.value_or(false);
    row.is_image = args.is_image.value_or(false);
    row.is_image_data = args.is_image_data.value_or(false);
    row.is_masked = args.is_masked.value_or(false);
    row.is_text = args.is_text.value_or(false);
    row.is_form = args.is_form.value_or(false);
    row.is_template = args.is_template.value_or(false);
    row.is_code = args.is_code.value_or(false);
    row.is_link = args.is_link.value_or(false);
    row.is_video = args.is_video.value_or(false);
    row.has_emoji = args.has_emoji.value_or(false);
    row.has_masked_words = args.has_masked_words.value_or(false);
    // Kinds that only their own editors turn on.
    row.is_path = row.is_file = row.is_pinned = row.is_favorite = row.is_protected = false;
    row.is_command = row.is_web_request = row.is_web_scraping = false;
    row.is_deleted = false;
}

}

// Needs row.item_id to be set already, since the copied file is named after it. A failed copy is
// only logged, and the item is then created without an image path.
void Items::attach_copied_image(const CreateItem& args, Item& row) const
{
    if (!args.image_path_full_res || args.is_image != true)
        return;
    row.image_hash = std::to_string(now_ms(m_clock));
    row.image_type = "png";
    auto copied = copy_image_to_item_folder(row.item_id, *args.image_path_full_res);
    if (!copied) {
        log::out("Error saving image: " + copied.error().message);
        return;
    }
    row.image_path_full_res = *copied;
}

// Besides filling the row this may write an image file, before any row exists for the item. The id
// must come first because the copy uses it.
Item Items::new_item_row(const CreateItem& args) const
{
    Item row;
    row.item_id = new_id();
    row.name = args.name;
    row.value = value_of_new_item(m_database, args);
    attach_copied_image(args, row);
    row.description = args.description;
    row.color = args.color;
    row.links = args.links;
    row.detected_language = args.detected_language;
    row.image_data_url = args.image_data_url;
    row.border_width = args.border_width;
    row.image_preview_height = args.image_preview_height;
    row.image_height = args.image_height;
    row.image_width = args.image_width;
    row.image_scale = args.image_scale;
    copy_flags(args, row);
    row.is_active = true;
    row.show_description = true;
    row.layout_split = 1;
    row.created_at = row.updated_at = now_ms(m_clock);
    row.created_date = row.updated_date = now_date_time(m_clock);
    return row;
}

Result<std::string> Items::create_item(const CreateItem& args) const
{
    // Built before insert_placed_item starts its transaction, so the history lookup and the image
    // copy run outside it.
    auto row = new_item_row(args);
    // A failed placement leaves an unplaced item; the id is still answered.
    auto inserted = insert_placed_item(row, [&](db::Connection& connection) -> Status {
        // The menu flag wins: a menu item is placed in the menu even if a tab id was also given.
        // With neither, nothing is placed and the item is inserted alone.
        if (args.is_menu == true)
            return add_menu_item_to_collection(connection, args.collection_id, row.item_id, args.parent_id, args.order_number);
        if (args.tab_id)
            return add_clip_to_collection(connection, args.collection_id, row.item_id, *args.tab_id, args.parent_id, args.order_number);
        return {};
    });
    if (!inserted)
        return logged_failure("Failed to create the item: ", std::move(inserted).error());
    // The id was generated with the row, so it is known without asking the database.
    return row.item_id;
}

// Only builds the copy; inserting it is left to the caller. All other fields stay as stored,
// including the image path, so both rows name the same file. That is a case in which
// item_image_target finds another row and picks a fresh name.
Result<Item> Items::copy_of_item(const std::string& item_id) const
{
    auto connection = TRY(m_database.connection());
    auto source = db::load_first(*connection, schema::select_item_by_id_stmt(item_id));
    if (!source)
        return fail("Item not found: Item not found: " + source.error().message);
    Item copy = std::move(*source);
    copy.item_id = new_id();
    // The prefix is added each time: duplicating "Copy of Note" gives "Copy of Copy of Note".
    copy.name = "Copy of " + copy.name;
    copy.created_at = copy.updated_at = now_ms(m_clock);
    copy.created_date = copy.updated_date = now_date_time(m_clock);
    return copy;
}

Result<std::string> Items::duplicate_item(const std::string& item_id, const std::string& collection_id, const std::string& tab_id,
    const std::string& board_id) const
{
    auto copy = TRY(copy_of_item(item_id));
    // The board is passed as the parent and the order number is 0. The placement uses the
    // connection handed to the lambda, so it belongs to the same transaction as the insert.
    auto inserted = insert_placed_item(copy, [&](db::Connection& connection) {
        return add_clip_to_collection(connection, collection_id, copy.item_id, tab_id, board_id, 0);
    });
    if (!inserted)
        return fail_prefixed("Failed to create the item: ", std::move(inserted).error());
    return copy.item_id;
}

}
