// Deletions by id, by age and of everything, and the history limit.
#include "services/history/changes.hpp"

#include "storage/data_folder.hpp"
#include "db/pool.hpp"
#include "db/row_cursor.hpp"
#include "db/busy_retry.hpp"
#include "services/history/upkeep.hpp"
#include "services/history/deletion_transactions.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"
#include "services/history/image_cleanup.hpp"
#include "services/settings/setting_values.hpp"
#include "support/result_text.hpp"

#include <algorithm>

namespace corvanta::history_service {

namespace {

namespace setting = models::setting;

// A stored limit of 99 or less is treated as no limit at all, so a tiny value cannot empty the
// history; 100 is the first that trims.
constexpr std::int32_t smallest_acting_limit = 100;

// Runs a deletion's transaction, waiting for a database locked elsewhere as
// a capture would, then removes the image files no row names any more and,
// after a large deletion, starts the upkeep it left.
template<typename Delete>
Result<DeletedHistory> delete_then_clean_up(History& history, Delete&& delete_rows)
{
    // The body opens its own transaction inside `delete_rows` and has committed by the time that
    // returns. A failed deletion leaves through TRY, before any file or upkeep is touched.
    return db::retry_while_busy(history.database(), history.write_deadline(), [&](db::Connection& connection) -> Result<DeletedHistory> {
        auto deleted = TRY(delete_rows(connection));
        // Must follow the commit: the check for names still in use would otherwise find the very
        // rows being deleted and keep their files.
        delete_unused_image_files(connection, deleted.image_paths);
        if (deleted.upkeep)
            start_history_upkeep(history);
        return deleted;
    });
}

Status delete_everything(History& history)
{
    // Without keep flags the deletion carries no condition and gathers no image paths, so the
    // clean-up inside removes no files and the folder is removed as a whole below.
    auto deleted = delete_then_clean_up(history, [&](db::Connection& connection) { return delete_unkept_history_in_transaction(history, connection, {}); });
    if (!deleted)
        return fail_prefixed("Error deleting all clipboard histories: ", std::move(deleted).error());
    // Only once the rows are gone: a failed delete must leave every image in place.
    std::error_code ignored;
    // The rows are already committed here, so a folder that cannot be removed does not turn the
    // result into a failure.
    std::filesystem::remove_all(storage::get_clipboard_images_dir(), ignored);
    return {};
}

Status delete_unkept(History& history, KeepFlags keep)
{
    auto deleted = delete_then_clean_up(history, [&](db::Connection& connection) { return delete_unkept_history_in_transaction(history, connection, keep); });
    if (!deleted)
        return fail_prefixed("Error deleting filtered clipboard histories: ", std::move(deleted).error());
    return {};
}

// Turns a span into a cutoff counted back from now: at 10,000 ms a span of 4,000 gives 6,000, and
// `direction` picks the side of it to delete.
Result<std::string> delete_by_span(History& history, std::chrono::milliseconds span, KeepFlags keep, Direction direction)
{
    std::int64_t cutoff = 0;
    // Signed overflow is undefined in C++, so the subtraction is checked: with the clock at 1,000,
    // the most negative span would pass the largest 64-bit value and is refused as invalid.
    if (__builtin_sub_overflow(history.now_ms(), span.count(), &cutoff))
        return fail(ErrorKind::Invalid, "The time span is out of range");
    auto count = TRY(delete_histories_by_date_in_transaction(history, cutoff, direction, keep));
    if (direction == Direction::Newer)
        return "Successfully deleted " + std::to_string(count) + " recent items";
    return "Successfully deleted " + std::to_string(count) + " items";
}

// Answers the limit to enforce, or nothing when the limit is switched off, stored without a
// number, or below the smallest acting one.
std::optional<std::int64_t> acting_limit(const settings::SettingsMap& settings)
{
    if (!settings::read(settings, setting::isHistoryLimitEnabled))
        return std::nullopt;
    // A stored row without a number turns the limit off.
    if (auto row = settings::find_row(settings, setting::historyLimit.name); row && !row->value_int)
        return std::nullopt;
    std::int64_t limit = settings::read(settings, setting::historyLimit);
    if (limit < smallest_acting_limit)
        return std::nullopt;
    return limit;
}

}

Status delete_clipboard_history_by_ids(History& history, const Ids& history_ids)
{
    auto deleted = delete_then_clean_up(history, [&](db::Connection& connection) { return delete_history_by_ids_in_transaction(history, connection, history_ids); });
    if (!deleted)
        return fail_prefixed("Error deleting clipboard history items: ", std::move(deleted).error());
    return {};
}

Status delete_all_clipboard_histories(History& history, KeepFlags keep)
{
    return keep.pinned || keep.starred ? delete_unkept(history, keep) : delete_everything(history);
}

Result<std::string> delete_histories_newer_than(History& history, std::chrono::milliseconds span, KeepFlags keep)
{
    return delete_by_span(history, span, keep, Direction::Newer);
}

Result<std::string> delete_histories_older_than(History& history, std::chrono::milliseconds span, KeepFlags keep)
{
    return delete_by_span(history, span, keep, Direction::Older);
}

Result<std::size_t> delete_histories_by_date_in_transaction(History& history, std::int64_t cutoff_ms, Direction direction, KeepFlags keep)
{
    // The condition is built once and handed on as a copy, because the callee moves from its
    // parameter. Moving it in the lambda would leave a further attempt with an emptied condition.
    auto date = direction == Direction::Newer ? schema::history_newer_than(cutoff_ms) : schema::history_older_than(cutoff_ms);
    auto deleted = TRY(delete_then_clean_up(history, [&](db::Connection& connection) {
        return delete_matching_history_in_transaction(history, connection, date, keep);
    }));
    return deleted.rows;
}

Result<std::size_t> apply_history_limit(History& history, const settings::SettingsMap& settings)
{
    auto limit = acting_limit(settings);
    if (!limit)
        return 0;
    auto keep = read_keep_on_clear_flags(settings);
    // After nearly every capture there is nothing to remove: a count says so
    // without taking the write lock.
    if (TRY(count_history_items_over_limit(history, *limit, settings)) == 0)
        return 0;
    // The count above was read in an earlier transaction, so the trim counts again under the write
    // lock and deletes by that figure: 1,050 unkept rows with a limit of 1,000 lose the 50 oldest,
    // and none go if the excess has vanished meanwhile.
    auto deleted = TRY(delete_then_clean_up(history, [&](db::Connection& connection) { return trim_history_in_transaction(history, connection, *limit, keep); }));
    return deleted.rows;
}

Result<std::size_t> count_history_items_over_limit(History& history, std::int64_t limit, const settings::SettingsMap& settings)
{
    auto connection = TRY(history.database().connection());
    auto keep = read_keep_on_clear_flags(settings);
    // With a keep flag set, this is all rows minus kept rows, two separate queries; the read
    // transaction gives both the same snapshot, so a capture in between cannot skew the
    // difference.
    auto unkept = TRY(db::run_in_transaction(*connection, [&] { return count_unkept_history_rows(history, *connection, keep); }, db::begin_read));
    // The inner bound reads a negative limit as 0. The outer one turns 80 rows under a limit of
    // 100 into 0, not -20, which would become a huge number once cast to unsigned.
    return static_cast<std::size_t>(std::max<std::int64_t>(unkept - std::max<std::int64_t>(limit, 0), 0));
}

// Both the count over the limit and the trim take their flags from here, so they agree on which
// rows are exempt.
KeepFlags read_keep_on_clear_flags(const settings::SettingsMap& settings)
{
    return { settings::read(settings, setting::isKeepPinnedOnClearEnabled), settings::read(settings, setting::isKeepStarredOnClearEnabled) };
}

}
