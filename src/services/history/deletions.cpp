// Deletions by id, by age and of everything, and the history limit.
#include "services/history/changes.hpp"

#include "storage/data_folder.hpp"
#include "db/pool.hpp"
#include "db/row_cursor.hpp"
#include "db/transaction_history.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"
#include "services/history/clock.hpp"
#include "services/history/image_cleanup.hpp"
#include "services/settings/setting_values.hpp"
#include "support/result_text.hpp"

namespace corvanta::history_service {

namespace {

namespace setting = models::setting;

constexpr std::int32_t smallest_acting_limit = 100;

template<typename Rows>
std::vector<std::string> link_ids(const Rows& rows)
{
    std::vector<std::string> ids;
    for (const auto& row : rows)
        if (row.is_link == true)
            ids.push_back(row.history_id);
    return ids;
}

Status delete_everything()
{
    auto connection = db::get_db_connection();
    if (auto deleted = db::execute(*connection, schema::delete_all_clipboard_history_stmt()); !deleted)
        return fail_prefixed("Error deleting all clipboard histories: ", std::move(deleted).error());
    // Only once the rows are gone: a failed delete must leave every image in place.
    std::error_code ignored;
    std::filesystem::remove_all(storage::get_clipboard_images_dir(), ignored);
    delete_all_history_link_metadata();
    return {};
}

Status delete_unkept(KeepFlags keep)
{
    auto connection = db::get_db_connection();
    auto deleted = db::delete_unkept_history_in_transaction(*connection, keep);
    if (!deleted)
        return fail_prefixed("Error deleting filtered clipboard histories: ", std::move(deleted).error());
    delete_unused_image_files(*connection, present_paths(*deleted));
    delete_link_metadata_by_history_ids(link_ids(*deleted));
    return {};
}

Result<std::string> delete_by_span(std::chrono::milliseconds span, KeepFlags keep, Direction direction)
{
    std::int64_t cutoff = 0;
    if (__builtin_sub_overflow(now_ms(), span.count(), &cutoff))
        return fail(ErrorKind::Invalid, "The time span is out of range");
    auto count = TRY(delete_histories_by_date_in_transaction(cutoff, direction, keep));
    if (direction == Direction::Newer)
        return "Successfully deleted " + std::to_string(count) + " recent items";
    return "Successfully deleted " + std::to_string(count) + " items";
}

}

Status delete_clipboard_history_by_ids(const Ids& history_ids)
{
    auto connection = db::get_db_connection();
    auto images = db::load_rows_in_chunks(*connection, history_ids, schema::select_history_images_by_ids_stmt);
    if (!images)
        return fail_prefixed("Error loading clipboard history items: ", std::move(images).error());
    if (auto deleted = db::execute_in_chunks(*connection, history_ids, schema::delete_clipboard_history_by_ids_stmt); !deleted)
        return fail_prefixed("Error deleting clipboard history items: ", std::move(deleted).error());
    delete_unused_image_files(*connection, present_paths(*images));
    delete_link_metadata_by_history_ids(history_ids);
    return {};
}

Status delete_all_clipboard_histories(KeepFlags keep)
{
    return keep.pinned || keep.starred ? delete_unkept(keep) : delete_everything();
}

Result<std::string> delete_histories_newer_than(std::chrono::milliseconds span, KeepFlags keep)
{
    return delete_by_span(span, keep, Direction::Newer);
}

Result<std::string> delete_histories_older_than(std::chrono::milliseconds span, KeepFlags keep)
{
    return delete_by_span(span, keep, Direction::Older);
}

Result<std::size_t> delete_histories_by_date_in_transaction(std::int64_t cutoff_ms, Direction direction, KeepFlags keep)
{
    auto connection = db::get_db_connection();
    auto date = direction == Direction::Newer ? schema::history_newer_than(cutoff_ms) : schema::history_older_than(cutoff_ms);
    auto rows = TRY(db::delete_matching_history_in_transaction(*connection, date, keep));
    cleanup_deleted_history_rows(*connection, rows);
    return rows.size();
}

Result<std::size_t> apply_history_limit(const settings::SettingsMap& settings)
{
    if (!settings::read(settings, setting::isHistoryLimitEnabled))
        return 0;
    // A stored row without a number turns the limit off.
    if (auto row = settings::find_row(settings, setting::historyLimit.name); row && !row->value_int)
        return 0;
    std::int64_t limit = settings::read(settings, setting::historyLimit);
    if (limit < smallest_acting_limit)
        return 0;
    auto connection = db::get_db_connection();
    auto rows = TRY(db::trim_history_in_transaction(*connection, limit, read_keep_on_clear_flags(settings)));
    if (!rows.empty())
        cleanup_deleted_history_rows(*connection, rows);
    return rows.size();
}

Result<std::size_t> count_history_items_over_limit(std::int64_t limit, const settings::SettingsMap& settings)
{
    auto connection = db::get_db_connection();
    auto rows = TRY(db::load_rows(*connection, schema::select_history_over_limit_stmt(limit, read_keep_on_clear_flags(settings))));
    return rows.size();
}

KeepFlags read_keep_on_clear_flags(const settings::SettingsMap& settings)
{
    return { settings::read(settings, setting::isKeepPinnedOnClearEnabled), settings::read(settings, setting::isKeepStarredOnClearEnabled) };
}

void cleanup_deleted_history_rows(db::Connection& connection, const std::vector<db::HistoryTrimRow>& rows)
{
    delete_unused_image_files(connection, present_paths(rows));
    delete_link_metadata_by_history_ids(link_ids(rows));
}

}
