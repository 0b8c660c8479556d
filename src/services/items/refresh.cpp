// Giving an item the content of a history entry: its text, or a copy of its
// image with the entry's image facts.
#include "services/items/items.hpp"

#include "db/row_cursor.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"
#include "services/history/listing.hpp"
#include "services/text/base64.hpp"

namespace corvanta::items_service {

// Requires entry.image_path_full_res to be set, because it is dereferenced without a test;
// update_item_value_by_history_id checks it before calling.
Status Items::refresh_image(const models::ClipboardHistory& entry, const std::string& item_id) const
{
    if (!is_valid_item_id(item_id))
        return fail(ErrorKind::Invalid, std::string(invalid_item_id_message));
    // The copy comes before the row update, so the row is pointed at the new path only once the
    // copy has succeeded.
    auto copied = copy_image_to_item_folder(item_id, *entry.image_path_full_res);
    if (!copied)
        return fail_prefixed("Error updating image: ", std::move(copied).error());
    schema::ItemImageFromHistory image;
    // Stores the path returned by the copy, not the history entry's own path, so the item refers
    // to its own file.
    image.image_path_full_res = *copied;
    // Without a low-resolution preview the data URL keeps its default and no empty one is built.
    if (entry.image_data_low_res)
        image.image_data_url = "data:image/png;base64," + text::base64_encode(*entry.image_data_low_res, text::Padding::Without);
    image.image_height = entry.image_height;
    image.image_width = entry.image_width;
    image.image_preview_height = entry.image_preview_height;
    image.image_hash = entry.image_hash;
    auto connection = TRY(m_database.connection());
    if (auto updated = db::execute(*connection, schema::update_item_image_from_history_stmt(image, now_ms(m_clock), now_date_time(m_clock), item_id)); !updated)
        return logged_failure("Failed to update item: ", std::move(updated).error());
    return {};
}

Status Items::update_item_value_by_history_id(const std::string& history_id, const std::string& item_id) const
{
    auto entry = history_service::get_clipboard_history_by_id(m_database, history_id);
    if (!entry)
        return fail(ErrorKind::NotFound, "History item not found");
    // Both the path and the image flag are needed to take the image route. An entry with only one
    // of them is handled as text below.
    if (entry->image_path_full_res && entry->is_image == true)
        return refresh_image(*entry, item_id);
    auto connection = TRY(m_database.connection());
    // An entry without text passes an empty optional, which is distinct from an empty string. The
    // view points into entry, which stays alive until the statement has run.
    std::optional<std::string_view> value;
    if (entry->value)
        value = *entry->value;
    if (auto updated = db::execute(*connection, schema::update_item_value_stmt(value, now_ms(m_clock), now_date_time(m_clock), item_id)); !updated)
        return logged_failure("Failed to update item: ", std::move(updated).error());
    return {};
}

}
