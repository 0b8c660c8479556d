/*
 * Draws a thousand ids and checks each one's length and alphabet; a repeated id would leave the
 * set smaller than 1000.
 */
#include "support/ids.hpp"

#include <gtest/gtest.h>
#include <set>

TEST(Ids, AreTwentyOneUrlSafeCharactersAndDistinct)
{
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        auto id = corvanta::new_id();
        ASSERT_EQ(id.size(), 21u);
        EXPECT_EQ(id.find_first_not_of("_-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
}
