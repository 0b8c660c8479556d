#pragma once
// The history deletions that must happen completely or not at all, each in
// one immediate transaction, so no capture falls between what they read and
// what they delete. Ids are deleted in chunks of 500. After a commit the
// caller removes the link metadata and image files of the returned rows.
#include <cstdint>
#include <string_view>
#include <vector>

#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"

namespace corvanta::db {

// Deletes every row after the newest `limit` rows that are not kept.
Result<std::vector<HistoryTrimRow>> trim_history_in_transaction(Connection& connection, std::int64_t limit,
    schema::KeepFlags keep, std::string_view opening = begin_immediate);

// Deletes the rows meeting `date` (history_newer_than / history_older_than)
// that are not kept.
Result<std::vector<HistoryTrimRow>> delete_matching_history_in_transaction(Connection& connection, schema::Condition date,
    schema::KeepFlags keep, std::string_view opening = begin_immediate);

// Clears the whole history except the kept entries; answers the deleted rows.
Result<std::vector<models::ClipboardHistory>> delete_unkept_history_in_transaction(Connection& connection, schema::KeepFlags keep,
    std::string_view opening = begin_immediate);

}
