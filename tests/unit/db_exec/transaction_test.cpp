// The immediate transaction frame: all or nothing.
#include <gtest/gtest.h>

#include "database_fixture.hpp"
#include "db/row_cursor.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"

namespace corvanta::db {
namespace {

using Transactions = testing::MigratedDatabase;

TEST_F(Transactions, RefusesToNestAndBlocksOtherWriters)
{
    // Opens the frame by hand and leaves it open, which a call that runs a callback and finishes
    // would not do.
    ASSERT_TRUE(begin_frame(connection(), begin_immediate));
    // The callback itself would succeed, so the failure can only come from the check for an open
    // transaction.
    auto nested = run_in_transaction(connection(), []() -> Status { return {}; });
    ASSERT_FALSE(nested);
    EXPECT_EQ(nested.error().message, "Cannot perform this operation while a transaction is open");

    // An immediate transaction takes the write lock when it begins. The second connection is thus
    // turned away at its own BEGIN, before it has written anything.
    auto other = open_second();
    auto blocked = other->exec_batch("BEGIN IMMEDIATE");
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.error().message, "database is locked");
    // The refused nested call must leave the outer transaction open, or there would be nothing to
    // commit here.
    ASSERT_TRUE(commit_frame(connection()));
    EXPECT_EQ(connection().transaction_state(), TransactionState::Idle);
}

TEST_F(Transactions, MultiStatementWorkCommitsOrRollsBackAsAUnit)
{
    for (int index = 0; index < 3; ++index)
        ASSERT_TRUE(db::execute(connection(), schema::insert_clipboard_history_stmt(testing::history_entry("h" + std::to_string(index), index))));
    auto pin_all = [&](std::vector<std::string> ids) {
        return run_in_transaction(connection(), [&]() -> Status {
            for (std::size_t position = 0; position < ids.size(); ++position) {
                // An update that matches no row is not an error for the database; it reports 0
                // changed rows. The explicit failure turns that into a rollback.
                if (TRY(db::execute(connection(), schema::update_history_pin_stmt(true, std::int32_t(position + 1), ids[position]))) == 0)
                    return fail(ErrorKind::NotFound, "no entry " + ids[position]);
            }
            return {};
        });
    };
    // h0 and h1 are already pinned as 1 and 2 when the third id fails. The maximum of 0 afterwards
    // shows that both updates were undone.
    auto failed = pin_all({"h0", "h1", "missing", "h2"});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "no entry missing");
    EXPECT_EQ(db::load_first(connection(), schema::select_max_history_pinned_order_stmt()).value(), 0);
    ASSERT_TRUE(pin_all({"h0", "h1", "h2"}));
    EXPECT_EQ(db::load_first(connection(), schema::select_max_history_pinned_order_stmt()).value(), 3);
}

}
}
