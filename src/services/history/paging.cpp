/*
 * Serves pages of the clipboard history, starting a read from a remembered row near the wanted
 * offset where one is known. A request opens one read transaction, reads the page state, asks the
 * anchors for a starting point, loads the rows and remembers both ends of the page under that same
 * state. When the anchors ask for more, a background task walks the history's keys and installs
 * anchors and row count together. The rows then go through prepare_rows with the masked words.
 */
#include "services/history/listing.hpp"

#include "db/pool.hpp"
#include "db/row_cursor.hpp"
#include "db/row_records.hpp"
#include "db/transaction.hpp"
#include "services/history/page_anchors.hpp"
#include "services/history/row_count.hpp"
#include "support/log.hpp"
#include "support/task_pool.hpp"

namespace corvanta::history_service {

namespace {

using Rows = std::vector<ClipboardHistoryWithLinkMetadata>;

// Empty both when the query fails and when no row has this id, so a page is still served when its
// key cannot be read; only that anchor is left out.
std::optional<schema::HistoryPageKey> read_key(db::Connection& connection, const std::string& history_id)
{
    auto keys = db::load_rows(connection, schema::select_history_page_key_stmt(history_id),
        [](const db::Row& row) -> db::Decoded<schema::HistoryPageKey> {
            auto date = row.read<std::string>(0);
            auto row_id = row.read<std::int64_t>(1);
            if (!date || !row_id)
                return std::unexpected(!date ? date.error() : row_id.error());
            return schema::HistoryPageKey { std::move(*date), *row_id };
        });
    if (!keys || keys->empty())
        return std::nullopt;
    return keys->front();
}

Result<Rows> load_page(db::Connection& connection, const schema::Statement& statement)
{
    return db::load_rows(connection, statement, db::build_history_with_link_metadata_row);
}

// The first and last rows of a page are where the next, the previous and the
// same page start from.
void remember_ends(History& history, db::Connection& connection, const HistoryPageState& state, std::int64_t offset, const Rows& rows)
{
    // Also keeps rows.size() - 1 below from wrapping around on an empty page.
    if (rows.empty())
        return;
    // A page of 100 rows at offset 200 remembers positions 200 and 299. A page of one row
    // remembers the same position twice.
    for (std::size_t index : { std::size_t { 0 }, rows.size() - 1 }) {
        if (auto key = read_key(connection, rows[index].history.history_id))
            history.page_anchors().remember(state, { offset + static_cast<std::int64_t>(index), std::move(*key) });
    }
}

// Inside one read transaction, so the stamp and the changes belong to the
// rows read. A database without the stamp has its pages read by offset only.
Result<Rows> read_page(History& history, db::Connection& connection, std::int64_t limit, std::int64_t offset)
{
    auto state = read_history_page_state(connection);
    if (!state)
        return load_page(connection, schema::select_history_page_stmt(limit, offset));
    auto from = history.page_anchors().nearest(*state, offset,
        [&](std::int64_t after) { return read_history_page_changes(connection, after); });
    // With an anchor at position 200 and a wanted offset of 250, only the remaining 50 is passed
    // as the offset from the anchor's key; without one, the full 250 is.
    auto rows = TRY(load_page(connection, from ? schema::select_history_page_from_stmt(from->key, limit, offset - from->position)
                                                : schema::select_history_page_stmt(limit, offset)));
    remember_ends(history, connection, *state, offset, rows);
    // Only queues the walk, which takes its own connection, so this page does not wait for it.
    if (history.page_anchors().wants_walk(offset))
        walk_page_anchors_in_background(history);
    return rows;
}

}

Status walk_page_anchors(History& history, std::int64_t spacing)
{
    // Fails rather than throws while a restore holds the database.
    auto connection = TRY(history.database().connection());
    return db::run_in_transaction(*connection, [&]() -> Status {
        auto state = read_history_page_state(*connection);
        if (!state)
            return {};
        // The state was read in this same transaction, so it names the snapshot the keys come
        // from. A failed walk leaves here, before either the count or the anchors are replaced.
        auto walk = TRY(walk_history_page_keys(*connection, spacing, TaskPool::exiting()));
        remember_history_row_count(history, *state, walk.rows);
        history.page_anchors().install(*state, walk);
        return {};
    }, "BEGIN");
}

void walk_page_anchors_in_background(History& history)
{
    // Claims the walk before posting it; a refused claim posts nothing. A granted claim is given
    // back by the end_walk in the task's guard.
    if (!history.page_anchors().start_walk())
        return;
    // The task shares ownership of the History, so the anchors the guard refers to outlive the
    // walk.
    TaskPool::blocking().post([owner = history.shared_from_this()] {
        // Whatever happens, a later page may start the next walk.
        struct EndWalk {
            PageAnchors& anchors;
            ~EndWalk() { anchors.end_walk(); }
        } end_walk { owner->page_anchors() };
        if (auto walked = walk_page_anchors(*owner, PageAnchors::walk_spacing); !walked && !TaskPool::exiting())
            log::err("Failed to walk the history for its page anchors: " + walked.error().message);
    });
}

Result<std::vector<ClipboardHistoryWithLinkMetadata>> get_clipboard_history(History& history, std::optional<std::int64_t> limit,
    std::optional<std::int64_t> offset, const Words& masked_words)
{
    auto connection = TRY(history.database().connection());
    // Without arguments this is the first 100 rows. A limit of 0 takes the plain branch too, as
    // rows_wanted must be positive to use the anchors.
    std::int64_t rows_wanted = limit.value_or(100), skipped = offset.value_or(0);
    // SQLite reads a negative limit as none and a negative offset as zero;
    // such pages are not worth remembering.
    auto rows = rows_wanted > 0 && skipped >= 0
        ? db::run_in_transaction(*connection, [&] { return read_page(history, *connection, rows_wanted, skipped); }, "BEGIN")
        : load_page(*connection, schema::select_history_page_stmt(rows_wanted, skipped));
    if (!rows)
        return std::unexpected(std::move(rows).error());
    return prepare_rows(std::move(*rows), masked_words);
}

}
