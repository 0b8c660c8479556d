#pragma once
// The history deletions, each one immediate transaction ("BEGIN IMMEDIATE"
// takes the write lock before anything is read): the rows, their search
// index entries and the link metadata they take with them go together or
// not at all, whenever the process is killed. The caller removes the image
// files of the deleted rows after the commit, and starts the history upkeep
// when a large deletion asks for it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"

namespace corvanta::history_service {

class History;

struct DeletedHistory {
    std::size_t rows = 0;
    // The stored image paths of the deleted rows that had an image file
    // (none gathered for a deletion of every row: the folder goes whole).
    std::vector<std::string> image_paths;
    // A large deletion left the search index to fill and freed pages to wipe.
    bool upkeep = false;
};

// Which link metadata goes with the rows: that of the deleted rows that are
// links, every row that belongs to a history entry, or none (the caller's).
enum class LinkMetadataOf { Links, AllHistory, Nothing };

// Inside the caller's open write transaction: deletes the rows meeting
// `which` (every row when absent). Up to `bulk_delete_rows` rows go one by
// one, each taking its index entries and page-log line with it. A larger
// deletion would take minutes so (about a tenth of a millisecond a row, and
// SQLite overwriting every freed page): it drops the index and the page
// log's triggers, frees its pages as they are, deletes the rows in one sweep,
// and makes index and triggers again, leaving the rest to the upkeep.
Result<DeletedHistory> delete_history_rows(History& history, db::Connection& connection, const std::optional<schema::Condition>& which, LinkMetadataOf links);
inline constexpr std::int64_t bulk_delete_rows = 5'000;

// How many rows the keep flags leave to a trim or clear; one snapshot, so
// inside a transaction.
Result<std::int64_t> count_unkept_history_rows(History& history, db::Connection& connection, schema::KeepFlags keep);

// The oldest rows beyond the newest `limit` rows that are not kept.
Result<DeletedHistory> trim_history_in_transaction(History& history, db::Connection& connection, std::int64_t limit, schema::KeepFlags keep,
    std::string_view opening = db::begin_immediate);

// The rows meeting `date` (history_newer_than / history_older_than) that are not kept.
Result<DeletedHistory> delete_matching_history_in_transaction(History& history, db::Connection& connection, schema::Condition date, schema::KeepFlags keep,
    std::string_view opening = db::begin_immediate);

// The whole history except the kept entries; with no keep flag every row and
// every history link metadata row.
Result<DeletedHistory> delete_unkept_history_in_transaction(History& history, db::Connection& connection, schema::KeepFlags keep,
    std::string_view opening = db::begin_immediate);

// The rows with these ids, and the link metadata of every id.
Result<DeletedHistory> delete_history_by_ids_in_transaction(History& history, db::Connection& connection, std::span<const std::string> ids,
    std::string_view opening = db::begin_immediate);

}
