#pragma once
// A value that changes with every insert, delete and date change in the
// history, whoever writes it, and a short log of those changes: the history
// pages remember where rows stood, and trust that under the stamp they were
// read with, or under a later one the log leads to from it, with the changes
// on the way applied. Kept out of the fixed migrations, like the history date
// index.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/connection.hpp"
#include "schema/history_statements.hpp"

namespace corvanta::history_service {

// Creates the stamp, the log and the triggers that keep both.
Status prepare_history_page_stamp(db::Connection& connection);

// For a deletion of many rows at once, inside its transaction: drops the
// triggers that log each row (false when the database has no log), and
// afterwards makes them again and logs one change that no remembered stamp
// leads to, so pages read before are dropped rather than shifted row by row.
Result<bool> suspend_history_page_log(db::Connection& connection);
Status resume_history_page_log(db::Connection& connection);

// How many changes the log keeps; pages remembered further back are dropped.
inline constexpr std::int64_t history_page_log_length = 4096;

struct HistoryPageState {
    std::int64_t stamp = 0;
    // The last change in the log (0: none).
    std::int64_t last_change = 0;
    bool operator==(const HistoryPageState&) const = default;
};

// Where a changed row stood or stands in the page order, as stored.
struct HistoryPageSpot {
    // Dates that are not text sort below every text and blobs above it.
    enum class Rank { BelowText, Text, AboveText };
    Rank rank = Rank::Text;
    schema::HistoryPageKey key;
};

struct HistoryPageChange {
    std::int64_t number = 0;
    std::int64_t stamp_before = 0;
    std::int64_t stamp_after = 0;
    std::optional<HistoryPageSpot> removed;
    std::optional<HistoryPageSpot> added;
};

// Nothing on a database without the stamp or the log.
std::optional<HistoryPageState> read_history_page_state(db::Connection& connection);
// The logged changes after `number`, oldest first.
Result<std::vector<HistoryPageChange>> read_history_page_changes(db::Connection& connection, std::int64_t number);

struct HistoryPageWalk {
    // The key of every `every`th row (0, every, 2 * every …) whose date is
    // text, with its position.
    std::vector<std::pair<std::int64_t, schema::HistoryPageKey>> keys;
    std::int64_t rows = 0;
};

// One walk along the date index in the page order; fails once `stop` is set.
Result<HistoryPageWalk> walk_history_page_keys(db::Connection& connection, std::int64_t every, const std::atomic<bool>& stop);

}
