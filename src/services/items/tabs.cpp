// Tabs of a collection and the placement of clips and boards on them.
#include "services/items/items.hpp"

#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/collection_statements.hpp"
#include "schema/menu_statements.hpp"
#include "support/ids.hpp"
#include "support/log.hpp"

#include <nlohmann/json.hpp>

namespace corvanta::items_service {

namespace {

// The id is made here, before anything is stored, so insert_tab can hand it back without reading
// the row again. default_tab and create_tab both build their tabs through this function, so a
// changed default reaches both.
models::Tab new_tab(std::string collection_id, std::string name, std::int32_t order_number, std::optional<std::string> color)
{
    models::Tab tab;
    tab.tab_id = new_id();
    tab.collection_id = std::move(collection_id);
    tab.tab_name = std::move(name);
    tab.tab_is_active = true;
    tab.tab_order_number = order_number;
    tab.tab_color = std::move(color);
    tab.tab_layout_split = 2;
    return tab;
}

// tab_id is left out of the test on purpose of its role: it names the row and is no new value, so
// an update holding only an id counts as no change. A field added to UpdatedTabData must be added
// here too, or an update of that field alone is dropped silently.
bool changes_something(const models::UpdatedTabData& data)
{
    return data.tab_name || data.tab_order_number || data.collection_id || data.tab_is_active || data.tab_is_hidden || data.tab_color
        || data.tab_layout || data.tab_layout_split || data.tab_is_protected;
}

// A missing tab id is the caller's business.
Status write_tab(db::Connection& connection, const models::UpdatedTabData& data)
{
    // Nothing to write counts as success and no statement runs, so an unknown tab id goes
    // unnoticed in this case.
    if (!changes_something(data))
        return {};
    // Dereferencing tab_id needs a value; update_tab and update_tabs both test for one before they
    // call.
    if (auto updated = db::execute(connection, schema::update_tab_stmt(data, *data.tab_id)); !updated)
        return logged_failure("Failed to update tab: ", std::move(updated).error());
    return {};
}

constexpr std::string_view tab_id_required = "Tab ID is required";

// A JSON string with the usual escapes.
std::string quoted(const std::string& text) { return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}

// Order number 0 and no colour; the tab is only built here, and storing it is a separate step.
models::Tab default_tab(const std::string& collection_id) { return new_tab(collection_id, "Tab", 0, std::nullopt); }

Result<std::string> Items::insert_tab(const models::Tab& tab) const
{
    auto connection = TRY(m_database.connection());
    TRY(db::execute(*connection, schema::insert_tab_stmt(tab)));
    return tab.tab_id;
}

Result<std::string> Items::create_tab(const models::CreateTab& request) const
{
    // insert_tab passes its error on unchanged, so the prefix is added here and appears once.
    auto inserted = insert_tab(new_tab(request.collection_id, request.tab_name, request.tab_order_number, request.tab_color));
    if (!inserted)
        return fail_prefixed("Failed to create tab: ", std::move(inserted).error());
    return inserted;
}

Status Items::update_tab(const models::UpdatedTabData& data) const
{
    // Tested before a connection is asked for, so a missing id gives this error whatever state the
    // database is in.
    if (!data.tab_id)
        return fail(ErrorKind::Invalid, std::string(tab_id_required));
    auto connection = TRY(m_database.connection());
    return write_tab(*connection, data);
}

Status Items::update_tabs(std::span<const models::UpdatedTabData> tabs) const
{
    auto connection = TRY(m_database.connection());
    std::string list;
    // One transaction, so a kill leaves every tab as it was or all changed;
    // a tab that fails alone is listed and the others are still written.
    auto written_all = db::run_in_transaction(*connection, [&]() -> Status {
        for (const auto& data : tabs) {
            // A missing id becomes an ordinary failure of this one tab, so it is listed like a
            // failed write and does not stop the loop.
            const Status written = data.tab_id ? write_tab(*connection, data) : fail(ErrorKind::Invalid, std::string(tab_id_required));
            // A failure can also end the transaction itself. Going on would then write the
            // remaining tabs outside it, so the loop stops and the error becomes the result of the
            // whole run.
            if (!written && !connection->in_transaction())
                return written;
            // The message is collected while the lambda still returns success, which keeps the
            // tabs that were written. Two failures leave two quoted strings with a comma between
            // them.
            if (!written)
                list += (list.empty() ? "" : ", ") + quoted(written.error().message);
        }
        return {};
    });
    // When the transaction as a whole fails, its error replaces the collected messages, because
    // the outcome of single tabs no longer matters.
    if (!written_all) {
        const std::string& failure = written_all.error().message;
        list = quoted(failure);
    }
    // The quoted messages form a JSON array inside the text: one tab without an id gives [\"Tab ID
    // is required\"] without the backslashes.
    if (!list.empty())
        return fail("Errors occurred during tab updates: [" + list + "]");
    return {};
}

Status Items::delete_tab(const std::string& tab_id) const
{
    auto connection = TRY(m_database.connection());
    if (auto deleted = db::execute(*connection, schema::delete_tab_by_id_stmt(tab_id)); !deleted)
        return logged_failure("Failed to delete tab: ", std::move(deleted).error());
    return {};
}

Status Items::update_moved_clips_in_collection(std::span<const models::UpdatedOnMoveClipData> moves) const
{
    auto connection = TRY(m_database.connection());
    auto moved = db::run_in_transaction(*connection, [&]() -> Status {
        for (const auto& move : moves) {
            auto updated = db::execute(*connection, schema::move_collection_clip_stmt(move));
            if (updated)
                continue;
            // A constraint failure concerns this move alone, so the loop goes on with the next
            // one. Any other failure leaves the lambda and reaches the caller as a single prefixed
            // error.
            if (!connection->last_failure_was_constraint())
                return std::unexpected(updated.error());
            // The log is the sole trace of a skipped move; the caller still gets success.
            log::note("Skipped moving clip " + move.item_id + ": " + updated.error().message);
        }
        return {};
    });
    if (!moved)
        return logged_failure("Failed to update moved clips: ", std::move(moved).error());
    return {};
}

}
