/*
 * Changes stored entries: their fields, their pins and the order of the pins. The two field
 * updates share apply_update, which chooses between resetting the language and writing the
 * payload. Pinning and moving each run several statements that depend on one another, so they keep
 * to one connection and a transaction on it. Pinning hands out the order numbers, moving swaps two
 * of them.
 */
#include "services/history/changes.hpp"

#include "db/pool.hpp"
#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"
#include "support/log.hpp"
#include "support/result_text.hpp"

namespace corvanta::history_service {

namespace {

// Presence counts, not the value: a payload that sets is_pinned to false is a change, one with all
// of these absent is not. A new payload field must be added here too, or an update with that field
// alone would be dropped silently.
bool has_changes(const models::UpdatedHistoryData& data)
{
    return data.history_id || data.history_options || data.copied_from_app || data.title || data.value || data.is_text
        || data.is_code || data.is_masked || data.detected_language || data.is_link || data.is_video || data.has_emoji
        || data.has_masked_words || data.is_pinned || data.is_favorite || data.pinned_order_number;
}

std::string quoted_list(const Ids& ids)
{
    std::string out = "[";
    for (std::size_t index = 0; index < ids.size(); ++index)
        out += (index ? ", \"" : "\"") + ids[index] + "\"";
    return out + "]";
}

// Runs `reset` for a payload that takes the code flag away, else `update`
// unless the payload changes nothing.
template<typename Reset, typename Update>
Status apply_update(const db::Database& database, const models::UpdatedHistoryData& data, Reset&& reset, Update&& update)
{
    auto connection = TRY(database.connection());
    // An absent flag does not equal false, so only an explicit false leads here. The reset is
    // given no payload, so other fields sent along play no part.
    if (data.is_code == false) {
        if (auto done = reset(*connection); !done)
            return fail_prefixed("Error setting detected_language to NULL: ", std::move(done).error());
        return {};
    }
    if (!has_changes(data))
        return {};
    if (auto done = update(*connection); !done)
        return fail_prefixed("Error updating clipboard history: ", std::move(done).error());
    return {};
}

Status pin_in_order(db::Connection& connection, const Ids& ids, bool is_pinned)
{
    std::int32_t base = 1;
    if (is_pinned) {
        auto largest = db::load_first(connection, schema::select_max_history_pinned_order_stmt());
        if (!largest)
            return fail_prefixed("Error reading the order of pinned items: ", std::move(largest).error());
        // With nothing pinned the maximum is empty and numbering starts at 1. With a largest order
        // of 4, two ids get 5 and 6, in the sequence of the list.
        base = *largest ? **largest + 1 : 1;
    }
    for (std::size_t index = 0; index < ids.size(); ++index) {
        // Stays empty when unpinning, so the entry is written without an order number.
        std::optional<std::int32_t> order;
        if (is_pinned)
            order = base + static_cast<std::int32_t>(index);
        // Returning the error here lets the surrounding transaction undo the ids already handled.
        if (auto done = db::execute(connection, schema::update_history_pin_stmt(is_pinned, order, ids[index])); !done)
            return fail_prefixed("Error updating clipboard history pin status: ", std::move(done).error());
    }
    return {};
}

// Swaps the pin order of the entry with its neighbour above or below.
Status swap_with_neighbour(db::Connection& connection, const models::ClipboardHistory& target, bool move_up, bool move_down)
{
    std::int32_t order = target.pinned_order_number.value_or(0);
    // Starts as a failure so that a call with neither direction ends below without a change; when
    // both are set, up wins.
    Result<models::ClipboardHistory> neighbour = fail(ErrorKind::NotFound, "no neighbour");
    if (move_up)
        neighbour = db::load_first(connection, schema::select_previous_pinned_history_stmt(order));
    else if (move_down)
        neighbour = db::load_first(connection, schema::select_next_pinned_history_stmt(order));
    // The first or last entry has no neighbour to swap with, which counts as done; a failed read
    // ends the same way.
    if (!neighbour)
        return {};
    // Both numbers come from the rows as read before, so the first update cannot spoil the second:
    // an entry on 3 with a neighbour on 2 takes 2, and the neighbour takes 3.
    TRY(db::execute(connection, schema::swap_history_pinned_order_stmt(neighbour->pinned_order_number, target.history_id)));
    TRY(db::execute(connection, schema::swap_history_pinned_order_stmt(target.pinned_order_number, neighbour->history_id)));
    return {};
}

}

Status update_clipboard_history_by_id(const db::Database& database, const std::string& history_id, const models::UpdatedHistoryData& data)
{
    return apply_update(
        database, data, [&](db::Connection& connection) { return db::execute(connection, schema::reset_history_language_stmt(history_id)); },
        [&](db::Connection& connection) { return db::execute(connection, schema::update_clipboard_history_by_id_stmt(data, history_id)); });
}

Status update_clipboard_history_by_ids(const db::Database& database, const Ids& history_ids, const models::UpdatedHistoryData& data)
{
    // Serves the log line only; apply_update makes the same test for itself.
    bool resets = data.is_code == false;
    auto done = apply_update(
        database, data, [&](db::Connection& connection) { return db::execute(connection, schema::reset_history_language_by_ids_stmt(history_ids)); },
        [&](db::Connection& connection) { return db::execute(connection, schema::update_clipboard_history_by_ids_stmt(data, history_ids)); });
    if (!resets)
        log::out("Updated clipboard history by ids: " + quoted_list(history_ids));
    return done;
}

Status update_pinned_clipboard_history_by_ids(const db::Database& database, const Ids& history_ids, bool is_pinned)
{
    auto connection = TRY(database.connection());
    return db::run_in_transaction(*connection, [&] { return pin_in_order(*connection, history_ids, is_pinned); });
}

Status move_pinned_item_up_down(const db::Database& database, const std::string& history_id, bool move_up, bool move_down)
{
    auto connection = TRY(database.connection());
    auto target = db::load_first(*connection, schema::select_clipboard_history_by_id_stmt(history_id));
    if (!target)
        return fail_prefixed("Error loading target item: ", std::move(target).error());
    // Both updates or neither: a half swap would leave two entries on one number.
    (void)db::run_in_transaction(*connection, [&] { return swap_with_neighbour(*connection, *target, move_up, move_down); });
    return {};
}

Status unpin_all_clipboard_history_items(const db::Database& database)
{
    // Failing to get a connection is reported; only the outcome of the update itself is dropped.
    auto connection = TRY(database.connection());
    (void)db::execute(*connection, schema::unpin_all_clipboard_history_stmt());
    return {};
}

}
