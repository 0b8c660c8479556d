#pragma once
// The item store's parts that need no database of their own: time stamps,
// item ids, the inserts on a given connection and the image file places.
// The operations themselves are the items service's (items.hpp).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "db/connection.hpp"
#include "models/item_records.hpp"
#include "schema/item_row.hpp"
#include "services/history/clock.hpp"
#include "support/result.hpp"
#include "support/result_text.hpp"

namespace corvanta::items_service {

using schema::Item;
using models::CreateItem;
using models::UpdatedItemData;
using Ids = std::span<const std::string>;
// The history's clock: items and history entries stamp the same time.
using history_service::Clock;

// Time stamps of item rows: UTC milliseconds and the same instant as a
// date-time without zone.
std::int64_t now_ms(const Clock& clock);
schema::Timestamp now_date_time(const Clock& clock);
// The local wall-clock time, for the default items of a new collection.
schema::Timestamp local_date_time(const Clock& clock);

// A database failure of an operation that used to answer "ok" whatever
// happened: one line on standard error, and prefix + cause as the failure, so
// the front end never takes it for success.
std::unexpected<Error> logged_failure(std::string_view prefix, Error error);

// Image operations build paths from item ids, so they take only ids of at
// least three characters from the identifier alphabet.
bool is_valid_item_id(std::string_view item_id);
inline constexpr std::string_view invalid_item_id_message = "Invalid item id";

Result<std::string> insert_item(db::Connection& connection, const Item& item);

// Placement rows (one INSERT each): a failure is handed to the caller;
// the menu insert also reports it on standard error.
Status add_clip_to_collection(db::Connection& connection, const std::string& collection_id, const std::string& item_id,
    const std::string& tab_id, const std::optional<std::string>& parent_id, std::int32_t order_number);
Status add_menu_item_to_collection(db::Connection& connection, const std::string& collection_id, const std::string& item_id,
    const std::optional<std::string>& parent_id, std::int32_t order_number);

// The item's folder inside the item image folder (first three characters).
std::filesystem::path item_image_folder(std::string_view item_id);
// Where an item's image with this extension goes: "<id>.<ext>", or a fresh
// name beside it when another item row still names that file (duplicates
// share their image files, so overwriting it would change the other item).
std::filesystem::path item_image_target(db::Connection& connection, std::string_view item_id, std::string_view extension);

}
