#pragma once
// The one transaction helper for multi-statement writes: the opening text
// ("BEGIN IMMEDIATE" takes the write lock before the body reads anything),
// the body, then COMMIT, or ROLLBACK when the body failed, so a failure leaves
// nothing half done.
#include <string_view>
#include <type_traits>
#include <utility>

#include "db/connection.hpp"
#include "support/result.hpp"

namespace corvanta::db {

inline constexpr std::string_view begin_immediate = "BEGIN IMMEDIATE";
// A read transaction: its statements see one snapshot of the database.
inline constexpr std::string_view begin_read = "BEGIN";
inline constexpr std::string_view transaction_open_message = "Cannot perform this operation while a transaction is open";
inline constexpr std::string_view transaction_broken_message = "The transaction manager is broken";

// Refuses on an open or broken connection, sends the opening text, marks the
// connection open.
Status begin_frame(Connection& connection, std::string_view opening);
// Sends COMMIT; on success the connection is idle again.
Status commit_frame(Connection& connection);
// Ends a failed body: sends ROLLBACK unless SQLite has already ended the
// transaction itself, and answers the error the caller should see (the body's,
// or the ROLLBACK's own when that fails and the connection becomes broken).
Error rollback_frame(Connection& connection, Error body_error);

// Runs `body()` (returning Result<T> or Status) as one transaction.
template<typename Body>
auto run_in_transaction(Connection& connection, Body&& body, std::string_view opening = begin_immediate)
    -> std::invoke_result_t<Body>
{
    if (auto begun = begin_frame(connection, opening); !begun)
        return std::unexpected(std::move(begun).error());
    auto result = std::forward<Body>(body)();
    if (!result)
        return std::unexpected(rollback_frame(connection, std::move(result).error()));
    if (auto committed = commit_frame(connection); !committed)
        return std::unexpected(std::move(committed).error());
    return result;
}

}
