// One pin numbering over all items: pinning appends, moving swaps numbers
// with the nearest row, unpinning leaves gaps.
#include "services/items/items.hpp"

#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"

namespace corvanta::items_service {

namespace {

// Finds the pinned row next to the given number, in the direction asked for. When no such row
// exists the result is a NotFound error, which move_pinned_clip_item_up_down reads as being at the
// end of the list.
Result<db::ItemPinState> neighbour(db::Connection& connection, std::int32_t number, bool move_up)
{
    return move_up ? db::load_first(connection, schema::select_previous_pinned_item_stmt(number)) : db::load_first(connection, schema::select_next_pinned_item_stmt(number));
}

}

Status Items::update_pinned_items_by_ids(Ids item_ids, bool is_pinned) const
{
    auto connection = TRY(m_database.connection());
    // One transaction: the numbers read and the numbers written cannot be
    // interleaved with another pin.
    auto pinned = db::run_in_transaction(*connection, [&]() -> Status {
        // Numbering starts at 1 when no pin has a number yet. The maximum comes back as an
        // optional, empty in that case, so it is tested before use.
        std::int32_t base = 1;
        if (is_pinned) {
            auto highest = TRY(db::load_first(*connection, schema::select_max_item_pinned_order_stmt()));
            if (highest)
                base = *highest + 1;
        }
        // New pins follow the order of item_ids. With a highest number of 7, three ids get 8, 9
        // and 10. When unpinning, the number stays empty and is written as such, so the flag and
        // the number are cleared together and the remaining pins keep theirs.
        for (std::size_t index = 0; index < item_ids.size(); ++index) {
            std::optional<std::int32_t> number;
            if (is_pinned)
                number = base + static_cast<std::int32_t>(index);
            TRY(db::execute(*connection, schema::update_item_pin_stmt(is_pinned, number, item_ids[index])));
        }
        return {};
    });
    if (!pinned)
        return logged_failure("Failed to pin items: ", std::move(pinned).error());
    return {};
}

Status Items::move_pinned_clip_item_up_down(const std::string& item_id, bool move_up, bool move_down) const
{
    auto connection = TRY(m_database.connection());
    // Loaded before the direction is looked at, so an unknown id is an error even when neither
    // flag is set.
    auto target = db::load_first(*connection, schema::select_item_pin_state_stmt(item_id));
    if (!target)
        return fail_prefixed("Error loading target item: ", std::move(target).error());
    if (!move_up && !move_down)
        return {};
    // move_up decides the direction, so it wins if both flags are set.
    auto other = neighbour(*connection, target->pinned_order_number.value_or(0), move_up);
    // The first or last pin has no neighbour on that side. Moving it further counts as success and
    // changes nothing.
    if (!other && other.error().kind == ErrorKind::NotFound)
        return {};
    if (!other)
        return logged_failure("Failed to move the pinned item: ", std::move(other).error());
    // Both numbers were read beforehand, so the second update still has the target's old number
    // after the first has replaced it. With the target at 4 and its neighbour at 6, the target
    // gets 6 and the neighbour 4. The transaction keeps a failure between the two from leaving
    // both rows on one number.
    auto swapped = db::run_in_transaction(*connection, [&]() -> Status {
        TRY(db::execute(*connection, schema::swap_item_pinned_order_stmt(other->pinned_order_number, item_id)));
        TRY(db::execute(*connection, schema::swap_item_pinned_order_stmt(target->pinned_order_number, other->item_id)));
        return {};
    });
    if (!swapped)
        return logged_failure("Failed to move the pinned item: ", std::move(swapped).error());
    return {};
}

Status Items::unpin_all_items_clips() const
{
    auto connection = TRY(m_database.connection());
    if (auto unpinned = db::execute(*connection, schema::unpin_all_items_stmt()); !unpinned)
        return logged_failure("Failed to unpin items: ", std::move(unpinned).error());
    return {};
}

}
