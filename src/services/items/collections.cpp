// Collections: creating (with the default menu item, tab and board),
// changing, selecting, deleting and the two listings of the active one.
#include "services/items/items.hpp"

#include "storage/data_folder.hpp"
#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "models/json_codecs.hpp"
#include "schema/collection_statements.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"
#include "schema/menu_statements.hpp"
#include "support/ids.hpp"
#include "support/log.hpp"

namespace corvanta::items_service {

namespace {

// A default item of a new collection; its dates are local time.
Item default_item(const Clock& clock, std::string name, bool is_board)
{
    Item row;
    row.item_id = new_id();
    row.name = std::move(name);
    row.is_active = true;
    // The two flags are always opposite, so one helper serves both defaults: add_defaults passes
    // false for the menu entry's item and true for the board.
    row.is_menu = !is_board;
    row.is_board = is_board;
    row.layout_split = 0;
    row.created_at = row.updated_at = now_ms(clock);
    row.created_date = row.updated_date = local_date_time(clock);
    return row;
}

// Selects the collection and deselects every other one, in one statement.
Result<std::uint64_t> mark_selected(db::Connection& connection, std::string_view collection_id)
{
    // The span below is a one-element view of this local, so the value has to live until
    // execute_raw returns.
    const schema::Value id = schema::value_of(collection_id);
    return db::execute_raw(connection, schema::mark_selected_collection_sql, std::span(&id, 1));
}

// Lets a success through unchanged and puts the prefix in front of a failure's text, so each step
// of add_defaults can name what it was creating.
Status with_prefix(std::string_view prefix, const Status& status)
{
    if (!status)
        return fail_prefixed(prefix, status.error());
    return {};
}

// Drops the value and keeps only success or failure, so that results of any type can go through
// with_prefix and TRY_STATUS.
template<typename T>
Status as_status(const Result<T>& result)
{
    if (!result)
        return std::unexpected(result.error());
    return {};
}

// Runs inside the transaction of create_collection and must use the connection it is given. The
// order matters: an item is inserted before the entry or placement that carries its id, and the
// tab before the board placed on it. Apart from that last placement, the first failure is returned
// and ends the creation.
Status add_defaults(db::Connection& connection, const Clock& clock, const std::string& collection_id)
{
    constexpr std::string_view menu_failed = "Failed to create menu item for collection: ";
    auto menu_item = default_item(clock, "Menu Item", false);
    TRY_STATUS(with_prefix(menu_failed, as_status(db::execute(connection, schema::insert_item_stmt(menu_item)))));
    auto entry = db::execute(connection, schema::insert_collection_menu_stmt({ collection_id, menu_item.item_id, std::nullopt, 0 }));
    // Both menu steps return the same prefix, so the text shown cannot tell which of them failed;
    // this log line marks the second one.
    if (!entry)
        log::err("Failed to add menu item to collection: " + entry.error().message);
    TRY_STATUS(with_prefix(menu_failed, as_status(entry)));
    auto tab = default_tab(collection_id);
    // The tab is kept in a local because its tab_id is needed again for the board's placement
    // below.
    TRY_STATUS(with_prefix("Failed to create default tab for collection: ", as_status(db::execute(connection, schema::insert_tab_stmt(tab)))));
    auto board = default_item(clock, "Board", true);
    TRY_STATUS(with_prefix("Failed to create default board item for collection: ", as_status(db::execute(connection, schema::insert_item_stmt(board)))));
    // Without its placement the board is only missing from the tab.
    (void)db::execute(connection, schema::insert_collection_clip_stmt({ collection_id, board.item_id, tab.tab_id, std::nullopt, 0 }));
    return {};
}

// Works on any row type with an optional image_path_full_res, which is how clips and menu entries
// share it. It changes the row in place, and a row without a path stays as it is.
template<typename Row>
void resolve_image_path(Row& row)
{
    if (row.image_path_full_res)
        row.image_path_full_res = storage::to_absolute_path(*row.image_path_full_res);
}

template<typename Listing>
void resolve_image_paths(Listing& rows)
{
    for (auto& row : rows)
        resolve_image_path(row);
}

}

Result<std::optional<Collection>> Items::get_collection(const std::string& collection_id) const
{
    auto connection = TRY(m_database.connection());
    // A missing row and a failed read both arrive here as a failed result, and both become the
    // empty optional; callers cannot tell them apart.
    auto row = db::load_first(*connection, schema::select_collection_row_stmt(collection_id));
    return row ? std::optional(std::move(*row)) : std::optional<Collection>();
}

Result<std::vector<Collection>> Items::get_collections() const
{
    auto connection = TRY(m_database.connection());
    auto rows = db::load_rows(*connection, schema::select_all_collections_stmt());
    // A failed read gives an empty list, the same answer as a database without collections.
    return rows ? std::move(*rows) : std::vector<Collection> {};
}

Status Items::create_collection(const models::CreateCollection& request, bool add_default_menu_tab_board) const
{
    Collection row;
    row.collection_id = new_id();
    row.title = request.title;
    row.description = request.description;
    row.is_enabled = true;
    // This is only the value the row is inserted with. mark_selected runs at the end of the
    // transaction whatever the request says, so a request with false still ends up selected once
    // that statement succeeds.
    row.is_selected = request.is_selected;
    row.created_at = row.updated_at = now_ms(m_clock);
    row.created_date = row.updated_date = now_date_time(m_clock);
    auto connection = TRY(m_database.connection());
    // Every statement in the body has to go through this same connection, since the transaction
    // belongs to it. The body reports failure by returning it, also from within TRY_STATUS, which
    // leaves the lambda and not create_collection.
    auto created = db::run_in_transaction(*connection, [&]() -> Status {
        if (auto inserted = db::execute(*connection, schema::insert_collection_stmt(row)); !inserted) {
            log::err("Failed to create collection: " + inserted.error().message);
            return fail_prefixed("Failed to create new collection: ", std::move(inserted).error());
        }
        if (add_default_menu_tab_board)
            TRY_STATUS(add_defaults(*connection, m_clock, row.collection_id));
        // Selecting cannot fail the creation.
        (void)mark_selected(*connection, row.collection_id);
        return {};
    });
    // The failure is built anew from its text alone, which already has the prefix of the step that
    // failed.
    if (!created)
        return fail(created.error().message);
    return {};
}

Status Items::update_collection_by_id(const models::UpdatedCollectionData& data) const
{
    // Checked before the test for an empty change, so a missing id is reported even when there is
    // nothing to write.
    if (!data.collection_id)
        return fail(ErrorKind::Invalid, "Collection ID is required");
    // With none of the three fields set there is no column to write, so the call succeeds without
    // taking a connection and without checking that the collection exists.
    if (!data.title && !data.description && !data.is_enabled)
        return {};
    auto connection = TRY(m_database.connection());
    if (auto updated = db::execute(*connection, schema::update_collection_stmt(data, *data.collection_id)); !updated)
        return logged_failure("Failed to update collection: ", std::move(updated).error());
    return {};
}

Status Items::select_collection_by_id(const std::string& collection_id) const
{
    auto connection = TRY(m_database.connection());
    // Only a failed statement is reported; the count inside a successful result is not looked at.
    if (auto selected = mark_selected(*connection, collection_id); !selected)
        return logged_failure("Failed to select collection: ", std::move(selected).error());
    return {};
}

Status Items::delete_collection_by_id(const models::DeleteByCollectionId& request) const
{
    const auto& id = request.collection_id;
    auto connection = TRY(m_database.connection());
    std::vector<std::string> menu_items;
    // The ids are read before the transaction because the menu entries that lead to them are
    // deleted inside it. Only items of the collection's menu are gathered: items placed on its
    // tabs lose their placements below, but their own rows are not in this list.
    if (request.delete_all_items_in_collection) {
        auto ids = db::load_rows(*connection, schema::select_collection_menu_item_ids_stmt(id));
        if (!ids) {
            // The database's text goes to the log, while the caller gets the fixed message without
            // it.
            log::out("Error retrieving item IDs: " + ids.error().message);
            return fail("Error retrieving item IDs");
        }
        menu_items = std::move(*ids);
    }
    auto deleted = db::run_in_transaction(*connection, [&]() -> Status {
        // The list is empty when the caller did not ask for the items or the menu has none; the
        // statement is then skipped rather than built from an empty list.
        if (!menu_items.empty())
            TRY(db::execute(*connection, schema::delete_items_by_ids_stmt(menu_items)));
        // Each TRY leaves the body at the first failure, so the later deletions do not run and the
        // transaction does not commit a half-removed collection.
        TRY(db::execute(*connection, schema::delete_collection_by_id_stmt(id)));
        TRY(db::execute(*connection, schema::delete_collection_menu_by_collection_id_stmt(id)));
        TRY(db::execute(*connection, schema::delete_tabs_by_collection_id_stmt(id)));
        TRY(db::execute(*connection, schema::delete_collection_clips_by_collection_id_stmt(id)));
        return {};
    });
    if (!deleted)
        return logged_failure("Failed to delete collection: ", std::move(deleted).error());
    return {};
}

Result<CollectionWithClips> Items::get_active_collection_with_clips() const
{
    auto connection = TRY(m_database.connection());
    CollectionWithClips answer;
    // The id found here drives both reads below. Without a selected collection the function
    // returns at this point and neither of them runs.
    answer.collection = TRY(db::load_first(*connection, schema::select_selected_collection_stmt()));
    answer.tabs = TRY(db::load_rows(*connection, schema::select_tabs_by_collection_id_stmt(answer.collection.collection_id)));
    answer.clips = TRY(db::load_rows(*connection, schema::select_collection_clips_stmt(answer.collection.collection_id)));
    resolve_image_paths(answer.clips);
    return answer;
}

// The active collection, its tabs and its clips written as the rows are read.
Result<std::string> Items::write_active_collection(ClipLayout layout) const
{
    auto connection = TRY(m_database.connection());
    // Collection and tabs are loaded whole before any text is written; only the clips, which can
    // be many, are streamed.
    auto collection = TRY(db::load_first(*connection, schema::select_selected_collection_stmt()));
    auto tabs = TRY(db::load_rows(*connection, schema::select_tabs_by_collection_id_stmt(collection.collection_id)));
    // Keys and values are both written from this one schema, so the value at a given position in a
    // row belongs to the key at the same position.
    const auto& clip_schema = models::schema_of<models::CollectionClipItem>();
    std::string out;
    models::JsonWriter writer(out);
    writer.begin_object();
    writer.key("collection");
    models::Codec<Collection>::write(writer, collection);
    writer.key("tabs");
    models::Codec<std::vector<models::Tab>>::write(writer, tabs);
    // For three clips, Rows writes one `clipKeys` array and three value arrays under `clipRows`,
    // while Records writes three full objects under `clips`. With no clips, Rows still writes the
    // keys, followed by an empty array.
    if (layout == ClipLayout::Rows) {
        writer.key("clipKeys");
        models::write_record_keys(clip_schema, writer);
    }
    writer.key(layout == ClipLayout::Rows ? "clipRows" : "clips");
    writer.begin_array();
    // The visitor gets one clip at a time and must resolve its path before writing it, because
    // written text is not revisited. If reading fails midway the function returns the failure, and
    // the unfinished text is dropped with the local string.
    TRY_STATUS(db::visit_rows(*connection, schema::select_collection_clips_stmt(collection.collection_id), [&](models::CollectionClipItem& clip) {
        resolve_image_path(clip);
        if (layout == ClipLayout::Rows)
            models::write_record_values(clip_schema, &clip, writer);
        else
            models::Codec<models::CollectionClipItem>::write(writer, clip);
    }));
    writer.end_array();
    writer.end_object();
    return out;
}

Result<std::string> Items::active_collection_with_clips_json() const { return write_active_collection(ClipLayout::Records); }

Result<std::string> Items::active_collection_clip_rows_json() const { return write_active_collection(ClipLayout::Rows); }

Result<CollectionWithMenuItems> Items::get_active_collection_with_menu_items() const
{
    auto connection = TRY(m_database.connection());
    CollectionWithMenuItems answer;
    answer.collection = TRY(db::load_first(*connection, schema::select_selected_collection_stmt()));
    answer.items = TRY(db::load_rows(*connection, schema::select_collection_menu_items_stmt(answer.collection.collection_id)));
    // Menu entries go through the same helper as clips, but are loaded whole and have no streamed
    // form here.
    resolve_image_paths(answer.items);
    return answer;
}

}
