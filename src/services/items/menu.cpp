// The menu tree of a collection: linking, duplicating, removing and moving
// entries. Every change stays inside one collection's menu.
#include "services/items/items.hpp"

#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/collection_statements.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"
#include "schema/menu_statements.hpp"
#include "support/fault_point.hpp"
#include "support/log.hpp"

#include <algorithm>
#include <set>

namespace corvanta::items_service {

namespace {

using Position = db::MenuEntryPosition;
using IdSet = std::set<std::string, std::less<>>;

// Turns a missing row into an empty optional, so callers can tell "not in this collection's menu"
// from a failed query. lift_children_of treats the empty case as nothing to do, while depth_of
// ends its walk on either.
Result<std::optional<Position>> entry_position(db::Connection& connection, const std::string& collection_id, const std::string& item_id)
{
    auto position = db::load_first(connection, schema::select_menu_entry_position_stmt(collection_id, item_id));
    if (!position && position.error().kind == ErrorKind::NotFound)
        return std::optional<Position> {};
    // TRY hands any error other than NotFound to the caller; on success the position is wrapped in
    // the optional.
    return std::optional<Position> { TRY(std::move(position)) };
}

// Makes room after the removed entry and puts its children in its place.
Status promote_children(db::Connection& connection, const std::string& collection_id, const Position& at,
    std::span<const models::CollectionMenu> children, Ids excluded)
{
    auto count = static_cast<std::int32_t>(children.size());
    if (count == 0)
        return {};
    // The shift must come before the moves below, or later siblings would share numbers with the
    // children. Top-level entries have no parent id to match on, so they go through a statement of
    // their own. The excluded ids are passed along so that entries about to be removed are left
    // out of the shift.
    if (at.parent_id)
        TRY(db::execute(connection, schema::shift_menu_order_in_parent_except_stmt(count, collection_id, *at.parent_id, at.order_number, excluded)));
    else
        TRY(db::execute(connection, schema::shift_menu_order_at_root_except_stmt(count, collection_id, at.order_number, excluded)));
    // Children keep the order in which they were loaded. With the removed entry at number 3 and
    // two children, siblings after it shift by 2 and the children take 4 and 5; number 3 stays
    // with the removed entry until its row is deleted.
    for (std::int32_t index = 0; index < count; ++index) {
        // An empty parent moves the child to the top level, which is where the removed entry
        // itself was.
        std::optional<std::string_view> parent;
        if (at.parent_id)
            parent = *at.parent_id;
        TRY(db::execute(connection, schema::move_menu_entry_stmt(parent, at.order_number + 1 + index, collection_id, children[index].item_id)));
    }
    return {};
}

// Re-parents the children of one removed entry; children that are removed
// too stay where they are and are handled in their own turn.
Status lift_children_of(db::Connection& connection, const std::string& collection_id, const std::string& item_id, const IdSet& removed,
    Ids removed_list)
{
    // Read afresh on each call, because lifting the children of another entry in the same batch
    // may have changed this one's number. An id with no entry in this collection is skipped and
    // does not fail the removal.
    auto position = TRY(entry_position(connection, collection_id, item_id));
    if (!position)
        return {};
    auto children = TRY(db::load_rows(connection, schema::select_menu_children_stmt(collection_id, item_id)));
    // Dropping the removed children here also lowers the count used for the shift, so room is made
    // just for those that survive.
    std::erase_if(children, [&](const models::CollectionMenu& child) { return removed.contains(child.item_id); });
    return promote_children(connection, collection_id, *position, children, removed_list);
}

// An item that is also a clip must outlive its menu entry, so remove_entry uses this answer to
// choose between clearing the menu flag and deleting the item. A failed lookup is logged and
// passed on, which stops the removal before either happens.
Result<bool> is_clip(db::Connection& connection, const std::string& item_id)
{
    auto clip = db::load_first(connection, schema::select_item_is_clip_stmt(item_id));
    if (!clip)
        log::err("Failed to query item clip status: " + clip.error().message);
    return clip;
}

// The depth of an entry in the tree (0 at the top level), bounded so a cycle
// in stored rows cannot loop.
std::size_t depth_of(db::Connection& connection, const std::string& collection_id, std::string item_id)
{
    std::size_t depth = 0;
    // Each step replaces the id with its parent's id. An entry whose parent sits at the top level
    // takes one step and gets depth 1. A failed query or a missing entry ends the walk with the
    // depth reached so far, since the result serves only for sorting.
    while (depth < 64) {
        auto position = entry_position(connection, collection_id, item_id);
        if (!position || !*position || !(*position)->parent_id)
            break;
        item_id = *(*position)->parent_id;
        ++depth;
    }
    return depth;
}

// Deepest entries first: a removed entry's children then never end up under
// a removed ancestor.
std::vector<std::string> deepest_first(db::Connection& connection, const std::string& collection_id, Ids item_ids)
{
    // Depths are computed once, before anything moves, and the whole order is fixed from them.
    // Suppose A holds B, B holds C, and A and B are removed: B goes first and lifts C to A, then A
    // lifts C to A's own parent. In the opposite order C would be left under A.
    std::vector<std::pair<std::size_t, std::string>> ordered;
    for (const auto& id : item_ids)
        ordered.emplace_back(depth_of(connection, collection_id, id), id);
    // The stable sort keeps entries of equal depth in the order the caller gave them.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> ids;
    for (auto& [depth, id] : ordered)
        ids.push_back(std::move(id));
    return ids;
}

// Works in three stages: lift the surviving children, settle the item rows, then delete the menu
// rows. It opens no transaction itself; delete_menu_items_by_ids wraps it in one, so a failure at
// any stage undoes the earlier ones.
Status remove_entries(db::Connection& connection, Ids item_ids, const std::string& collection_id)
{
    // The set gives quick membership tests while lifting and also drops duplicates, so an id
    // passed twice appears once in the list of items to delete.
    IdSet removed(item_ids.begin(), item_ids.end());
    for (const auto& id : deepest_first(connection, collection_id, item_ids))
        TRY_STATUS(lift_children_of(connection, collection_id, id, removed, item_ids));
    // Splits the batch in two: items that are clips stay and lose only their menu flag, the others
    // are deleted. This covers the same choice that remove_entry makes through is_clip, with one
    // query for the whole batch.
    auto clips = TRY(db::load_rows(connection, schema::select_clip_item_ids_stmt(item_ids)));
    std::vector<std::string> others;
    for (const auto& id : removed)
        if (std::find(clips.begin(), clips.end(), id) == clips.end())
            others.push_back(id);
    // Both statements are skipped for an empty list, as happens when a batch holds only clips or
    // no clips at all.
    if (!clips.empty())
        TRY(db::execute(connection, schema::update_items_is_menu_by_ids_stmt(false, clips)));
    if (!others.empty())
        TRY(db::execute(connection, schema::delete_items_by_ids_stmt(others)));
    // The menu rows have to go after the lifting, because lift_children_of reads each entry's
    // position and does nothing once the entry is missing.
    TRY(db::execute(connection, schema::delete_collection_menu_by_item_ids_stmt(collection_id, item_ids)));
    return {};
}

// The single-entry counterpart of remove_entries. With one entry there is no batch to compare
// against, so the empty sets make lift_children_of promote every child. It expects its caller to
// hold the transaction.
Status remove_entry(db::Connection& connection, const std::string& item_id, const std::string& collection_id)
{
    std::vector<std::string> self { item_id };
    TRY_STATUS(lift_children_of(connection, collection_id, item_id, {}, {}));
    if (TRY(is_clip(connection, item_id)))
        TRY(db::execute(connection, schema::update_item_is_menu_stmt(false, item_id)));
    else
        TRY(db::execute(connection, schema::delete_item_by_id_stmt(item_id)));
    TRY(db::execute(connection, schema::delete_collection_menu_entry_stmt(collection_id, item_id)));
    return {};
}

// Gives both public removals the same error prefix, whichever statement failed inside the
// transaction.
Status removal_answer(Status removed)
{
    if (!removed)
        return fail_prefixed("Error delete menu items by ids: ", std::move(removed).error());
    return {};
}

}

namespace {

// Shared by set_item_is_menu, which passes the error on, and link_clip_to_menu_item, which drops
// it. For the latter, the logging done here is what remains of a failure.
Status write_item_is_menu(db::Connection& connection, const std::string& item_id, bool is_menu)
{
    auto updated = db::execute(connection, schema::update_item_is_menu_stmt(is_menu, item_id));
    if (!updated)
        return logged_failure("Failed to update item: ", std::move(updated).error());
    return {};
}

}

Status Items::set_item_is_menu(const std::string& item_id, bool is_menu) const
{
    auto connection = TRY(m_database.connection());
    return write_item_is_menu(*connection, item_id, is_menu);
}

// Both results inside the transaction are discarded and the lambda reports success, so one failed
// write does not by itself roll back the other. The clip id is returned whatever happened to them;
// only failing to get a connection produces an error.
Result<std::string> Items::link_clip_to_menu_item(const CreateItem& item, const std::string& clip_id) const
{
    // The entry and the clip's menu flag together; either failure alone is
    // left out as before.
    auto connection = TRY(m_database.connection());
    (void)db::run_in_transaction(*connection, [&]() -> Status {
        (void)add_menu_item_to_collection(*connection, item.collection_id, clip_id, item.parent_id, item.order_number);
        fault::point("items.linked");
        (void)write_item_is_menu(*connection, clip_id, true);
        return {};
    });
    return clip_id;
}

// The copy gets its row and its menu entry through insert_placed_item. A placement that fails
// while the transaction is still open therefore does not fail the duplication: the new id is
// returned and the copy exists without a menu entry.
Result<std::string> Items::duplicate_menu_item(const std::string& item_id, const std::optional<std::string>& parent_id,
    std::int32_t order_number, const std::string& collection_id) const
{
    auto copy = TRY(copy_of_item(item_id));
    auto inserted = insert_placed_item(copy, [&](db::Connection& connection) {
        return add_menu_item_to_collection(connection, collection_id, copy.item_id, parent_id, order_number);
    });
    if (!inserted)
        return fail_prefixed("Failed to create the item: ", std::move(inserted).error());
    return copy.item_id;
}

Status Items::delete_menu_item_by_id(const std::string& item_id, const std::string& collection_id) const
{
    auto connection = TRY(m_database.connection());
    return removal_answer(db::run_in_transaction(*connection, [&] { return remove_entry(*connection, item_id, collection_id); }));
}

Status Items::delete_menu_items_by_ids(Ids item_ids, const std::string& collection_id) const
{
    auto connection = TRY(m_database.connection());
    return removal_answer(db::run_in_transaction(*connection, [&] { return remove_entries(*connection, item_ids, collection_id); }));
}

// Applies the moves one after another in a single transaction, so each one sees the numbers left
// by those before it and the order of the span matters. If one fails, none of them stays.
Status Items::update_moved_menu_items_in_collection(std::span<const models::UpdatedOnMoveMenuData> moves) const
{
    auto connection = TRY(m_database.connection());
    auto moved = db::run_in_transaction(*connection, [&]() -> Status {
        for (const auto& move : moves) {
            std::optional<std::string_view> parent;
            if (move.parent_id)
                parent = *move.parent_id;
            // Opens a slot first, then moves the entry into it. Moving to number 2 asks for
            // entries from 2 onwards to go up by 1, after which the entry takes 2; without the
            // shift it would share that number with the entry already there.
            TRY(db::execute(*connection, schema::shift_menu_order_from_position_stmt(1, parent, move.order_number, move.collection_id, move.item_id)));
            TRY(db::execute(*connection, schema::move_menu_entry_stmt(parent, move.order_number, move.collection_id, move.item_id)));
        }
        return {};
    });
    if (!moved) {
        // The detailed cause goes to the log, while the caller gets a fixed text without it.
        log::err("Failed to update moved menu items: " + moved.error().message);
        return fail("Failed to update moved menu items");
    }
    return {};
}

}
