// Reading, changing and deleting item rows, and the placement inserts.
#include "services/items/items.hpp"

#include "storage/data_folder.hpp"
#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/collection_statements.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"
#include "schema/menu_statements.hpp"
#include "services/history/clock.hpp"
#include "services/history/image_cleanup.hpp"
#include "support/fault_point.hpp"
#include "support/log.hpp"

#include <ctime>
#include <vector>

namespace corvanta::items_service {

namespace {

// Picks the statement from which fields the update carries, as judged by item_update_form. The
// Flags and Plain forms receive no time at all, Run receives only the milliseconds, and Touch
// leaves the switch for the general statement, which takes both the milliseconds and the date.
Result<std::uint64_t> run_item_update(db::Connection& connection, const Clock& clock, const std::string& item_id, const UpdatedItemData& data)
{
    switch (schema::item_update_form(data)) {
    case schema::ItemUpdateForm::Flags:
        return db::execute(connection, schema::update_item_by_id_flags_stmt(data, item_id));
    case schema::ItemUpdateForm::Run:
        return db::execute(connection, schema::update_item_by_id_run_stmt(data, now_ms(clock), item_id));
    case schema::ItemUpdateForm::Plain:
        return db::execute(connection, schema::update_item_by_id_plain_stmt(data, item_id));
    case schema::ItemUpdateForm::Touch:
        break;
    }
    return db::execute(connection, schema::update_item_by_id_stmt(data, now_ms(clock), now_date_time(clock), item_id));
}

}

// Adds the prefix, logs the combined message and returns it, so callers can report and return in
// one step. Errors of kind Unavailable are returned in the same way but not logged.
std::unexpected<Error> logged_failure(std::string_view prefix, Error error)
{
    auto failure = fail_prefixed(prefix, std::move(error));
    if (failure.error().kind != ErrorKind::Unavailable)
        log::err(failure.error().message);
    return failure;
}

std::int64_t now_ms(const Clock& clock) { return clock.now_ms(); }

schema::Timestamp now_date_time(const Clock& clock) { return history_service::to_date_time(clock.now_ms()); }

// Starts from the UTC conversion and overwrites year to second with local values, so any finer
// part of the timestamp is kept from the original milliseconds.
schema::Timestamp local_date_time(const Clock& clock)
{
    auto ms = clock.now_ms();
    // Integer division drops the milliseconds: 1999 ms becomes second 1.
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local {};
    localtime_r(&seconds, &local);
    auto utc = history_service::to_date_time(ms);
    // std::tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2 and is
    // stored as 2024 and 3.
    utc.year = local.tm_year + 1900;
    utc.month = static_cast<std::uint8_t>(local.tm_mon + 1);
    utc.day = static_cast<std::uint8_t>(local.tm_mday);
    utc.hour = static_cast<std::uint8_t>(local.tm_hour);
    utc.minute = static_cast<std::uint8_t>(local.tm_min);
    utc.second = static_cast<std::uint8_t>(local.tm_sec);
    return utc;
}

// Accepts at least three characters, each an ASCII letter, digit, underscore or hyphen. "a-1"
// passes, "ab" is too short, and "a/b" fails on the slash; dots and path separators are thus ruled
// out before refresh_image uses the id for a file copy.
bool is_valid_item_id(std::string_view item_id)
{
    if (item_id.size() < 3)
        return false;
    for (char c : item_id) {
        bool alphabet = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
        if (!alphabet)
            return false;
    }
    return true;
}

// Runs on the caller's connection, so the insert joins whatever transaction is open there.
// insert_placed_item relies on this to keep the row and its placement together.
Result<std::string> insert_item(db::Connection& connection, const Item& item)
{
    TRY(db::execute(connection, schema::insert_item_stmt(item)));
    return item.item_id;
}

// Inserts the item and then lets the callback place it, for example in a menu. The callback must
// use the connection it is given, or its writes would fall outside this transaction.
Result<std::string> Items::insert_placed_item(const Item& item, const std::function<Status(db::Connection&)>& place) const
{
    auto connection = TRY(m_database.connection());
    return db::run_in_transaction(*connection, [&]() -> Result<std::string> {
        TRY(insert_item(*connection, item));
        fault::point("items.inserted");
        // A placement error with the transaction still open is dropped on purpose: the item is
        // kept and its id returned. Callbacks that need such a failure noticed have to log it
        // themselves, as add_menu_item_to_collection does.
        auto placed = place(*connection);
        // A failed statement may have ended the whole transaction (a full
        // disk): then the item is gone too, and that is the answer.
        if (!placed && !connection->in_transaction())
            return std::unexpected(std::move(placed).error());
        return item.item_id;
    });
}

Result<Item> Items::get_item_by_id(const std::string& item_id) const
{
    auto connection = TRY(m_database.connection());
    auto item = db::load_first(*connection, schema::select_item_by_id_stmt(item_id));
    if (!item)
        return fail("Item not found: " + item.error().message);
    // The path is made absolute on the way out, so callers such as image_bytes can open the file
    // directly.
    if (item->image_path_full_res)
        item->image_path_full_res = storage::to_absolute_path(*item->image_path_full_res);
    return item;
}

Status Items::update_item_by_id(const std::string& item_id, const UpdatedItemData& data) const
{
    auto connection = TRY(m_database.connection());
    if (auto updated = run_item_update(*connection, m_clock, item_id, data); !updated)
        return logged_failure("Failed to update item: ", std::move(updated).error());
    return {};
}

// Unlike update_item_by_id, this uses one statement for all forms of data and passes the current
// time with each call, even when only flags change.
Status Items::update_items_by_ids(Ids item_ids, const UpdatedItemData& data) const
{
    auto connection = TRY(m_database.connection());
    if (auto updated = db::execute(*connection, schema::update_items_by_ids_stmt(data, now_ms(m_clock), now_date_time(m_clock), item_ids)); !updated)
        return logged_failure("Failed to update items: ", std::move(updated).error());
    return {};
}

// The item row itself is deleted, while collection_id only selects which collection's clip and
// menu links go with it.
Status Items::delete_item_by_id(const std::string& item_id, const std::string& collection_id) const
{
    auto connection = TRY(m_database.connection());
    // The image path has to be read first, because it can no longer be looked up once the row is
    // gone. An item that cannot be loaded ends the call before anything is deleted.
    auto image = db::load_first(*connection, schema::select_item_image_path_stmt(item_id));
    if (!image)
        return fail_prefixed("Error loading item: ", std::move(image).error());
    auto deleted = db::run_in_transaction(*connection, [&]() -> Status {
        TRY(db::execute(*connection, schema::delete_item_by_id_stmt(item_id)));
        TRY(db::execute(*connection, schema::delete_collection_clip_stmt(collection_id, item_id)));
        TRY(db::execute(*connection, schema::delete_collection_menu_entry_stmt(collection_id, item_id)));
        return {};
    });
    if (!deleted)
        return logged_failure("Failed to delete item: ", std::move(deleted).error());
    // Files are dealt with only after the transaction has succeeded. A rolled-back delete thus
    // leaves the image in place for the row that still refers to it.
    if (image->image_path_full_res)
        history_service::delete_unused_image_files(*connection, std::vector { *image->image_path_full_res });
    return {};
}

Status Items::delete_items_by_ids(Ids item_ids, const std::string& collection_id) const
{
    auto connection = TRY(m_database.connection());
    // As in the single delete, paths are collected while the rows still exist and used only after
    // the deletion has succeeded.
    auto images = db::load_rows(*connection, schema::select_items_image_paths_by_ids_stmt(item_ids));
    if (!images)
        return fail_prefixed("Error loading items: ", std::move(images).error());
    auto deleted = db::run_in_transaction(*connection, [&]() -> Status {
        TRY(db::execute(*connection, schema::delete_items_by_ids_stmt(item_ids)));
        TRY(db::execute(*connection, schema::delete_collection_clips_by_item_ids_stmt(collection_id, item_ids)));
        TRY(db::execute(*connection, schema::delete_collection_menu_by_item_ids_stmt(collection_id, item_ids)));
        return {};
    });
    if (!deleted)
        return logged_failure("Failed to delete items: ", std::move(deleted).error());
    history_service::delete_unused_image_files(*connection, history_service::present_paths(*images));
    return {};
}

// Returns its error without logging, unlike add_menu_item_to_collection, so reporting is left to
// the caller.
Status add_clip_to_collection(db::Connection& connection, const std::string& collection_id, const std::string& item_id,
    const std::string& tab_id, const std::optional<std::string>& parent_id, std::int32_t order_number)
{
    TRY(db::execute(connection, schema::insert_collection_clip_stmt({ collection_id, item_id, tab_id, parent_id, order_number })));
    return {};
}

// Logs here as well as returning the error, because link_clip_to_menu_item discards the result and
// insert_placed_item drops it while the transaction is open. In those cases the log is the only
// trace that the entry was not added.
Status add_menu_item_to_collection(db::Connection& connection, const std::string& collection_id, const std::string& item_id,
    const std::optional<std::string>& parent_id, std::int32_t order_number)
{
    if (auto inserted = db::execute(connection, schema::insert_collection_menu_stmt({ collection_id, item_id, parent_id, order_number })); !inserted) {
        log::err("Failed to add menu item to collection: " + inserted.error().message);
        return std::unexpected(inserted.error());
    }
    return {};
}

}
