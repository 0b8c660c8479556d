#include "db/transaction.hpp"

namespace corvanta::db {

Status begin_frame(Connection& connection, std::string_view opening)
{
    if (connection.transaction_state() == TransactionState::Broken)
        return fail(ErrorKind::Database, std::string(transaction_broken_message));
    if (connection.transaction_state() == TransactionState::Open || connection.in_transaction())
        return fail(ErrorKind::Database, std::string(transaction_open_message));
    TRY_STATUS(connection.exec_batch(std::string(opening)));
    connection.set_transaction_state(TransactionState::Open);
    return {};
}

Status commit_frame(Connection& connection)
{
    auto committed = connection.exec_batch("COMMIT");
    // A failed COMMIT normally leaves the transaction open; the pool then
    // discards the connection. When SQLite ended it anyway, the connection is usable.
    if (committed || !connection.in_transaction())
        connection.set_transaction_state(TransactionState::Idle);
    return committed;
}

Error rollback_frame(Connection& connection, Error body_error)
{
    if (!connection.in_transaction()) {
        // SQLite already rolled back (a full disk, an interrupt, a failed batch):
        // sending ROLLBACK now would only replace the real cause with
        // "cannot rollback - no transaction is active".
        connection.set_transaction_state(TransactionState::Idle);
        return body_error;
    }
    if (auto rolled_back = connection.exec_batch("ROLLBACK"); !rolled_back) {
        connection.set_transaction_state(TransactionState::Broken);
        return std::move(rolled_back).error();
    }
    connection.set_transaction_state(TransactionState::Idle);
    return body_error;
}

}
