#pragma once
// The write side of the history: changes, pins and their order, deletions by
// id, by age and of everything, and the history limit. Each deletion is one
// transaction with the link metadata of its rows, followed by the clean-up
// of their image files.
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "db/connection.hpp"
#include "db/row_records.hpp"
#include "models/clipboard_history.hpp"
#include "schema/history_queries.hpp"
#include "services/history/history.hpp"
#include "services/settings/app_settings.hpp"
#include "support/result.hpp"

namespace corvanta::history_service {

using Ids = std::vector<std::string>;
using schema::KeepFlags;

// Each fails with the text of the step that failed.
Status update_clipboard_history_by_id(const db::Database& database, const std::string& history_id, const models::UpdatedHistoryData& data);
Status update_clipboard_history_by_ids(const db::Database& database, const Ids& history_ids, const models::UpdatedHistoryData& data);
Status update_pinned_clipboard_history_by_ids(const db::Database& database, const Ids& history_ids, bool is_pinned);
// Succeeds unless the entry cannot be read; a failed swap changes nothing.
Status move_pinned_item_up_down(const db::Database& database, const std::string& history_id, bool move_up, bool move_down);
// Succeeds whether or not the rows could be changed.
Status unpin_all_clipboard_history_items(const db::Database& database);
Status delete_clipboard_history_by_ids(History& history, const Ids& history_ids);
Status delete_all_clipboard_histories(History& history, KeepFlags keep);

enum class Direction { Newer, Older };

// Deletes the entries updated after (Newer) or before (Older) now minus the
// span; answers "Successfully deleted {} recent items" / "... {} items".
Result<std::string> delete_histories_newer_than(History& history, std::chrono::milliseconds span, KeepFlags keep);
Result<std::string> delete_histories_older_than(History& history, std::chrono::milliseconds span, KeepFlags keep);
Result<std::size_t> delete_histories_by_date_in_transaction(History& history, std::int64_t cutoff_ms, Direction direction, KeepFlags keep);

// Removes the oldest entries beyond "historyLimit" while "isHistoryLimitEnabled"
// is on and the limit is above 99; answers how many went.
Result<std::size_t> apply_history_limit(History& history, const settings::SettingsMap& settings);
// How many entries a limit would remove (no threshold), deleting nothing.
Result<std::size_t> count_history_items_over_limit(History& history, std::int64_t limit, const settings::SettingsMap& settings);

KeepFlags read_keep_on_clear_flags(const settings::SettingsMap& settings);

}
