// One pin numbering over all items: appending, swapping and unpinning.
#include "unit/items/items_fixture.hpp"

#include <map>

namespace corvanta::items_service {
namespace {

// The tests set up pin numbers directly and read them back after each call. Numbers belong to all
// items together, so a call on one item may renumber another.
class Pins : public testing::ItemsDatabase {
protected:
    // Items with the given pin numbers (nullopt: NULL); pinned when above 0.
    void items_numbered(std::initializer_list<std::pair<std::string, std::optional<int>>> rows)
    {
        for (const auto& [id, number] : rows) {
            auto row = item(id);
            row.pinned_order_number = number;
            row.is_pinned = number.value_or(0) > 0;
            insert_item(row);
            // A separate UPDATE makes sure the column holds NULL, which the tests tell apart from
            // 0.
            if (!number)
                exec("UPDATE items SET pinned_order_number = NULL WHERE item_id = '" + id + "'");
        }
    }
    // The id must exist, because the row is dereferenced unchecked. An empty result therefore
    // means a NULL number and not a missing item.
    std::optional<std::int32_t> number(const std::string& id) { return item_row(id)->pinned_order_number; }
};

TEST_F(Pins, PinningAppendsAfterTheHighestNumberInListOrder)
{
    items_numbered({ { "a1", 7 }, { "b1", 0 }, { "c1", 0 }, { "d1", 0 } });
    // Numbering continues from the highest number before the call, 7, by position in the list: b1
    // gets 8, the unknown id uses up 9, c1 gets 10. a1 is pinned already but is renumbered to 11
    // like the others.
    std::vector<std::string> ids { "b1", "ghost", "c1", "a1" };
    EXPECT_EQ(testing::status_text(items.update_pinned_items_by_ids(ids, true)), "ok");
    EXPECT_EQ(number("b1"), 8);
    EXPECT_EQ(number("c1"), 10);
    EXPECT_EQ(number("a1"), 11);
    EXPECT_EQ(item_row("c1")->is_pinned, true);

    // Unpinning by list writes NULL, while unpinning everything writes 0 to a1 and leaves the NULL
    // of b1 alone.
    std::vector<std::string> unpin { "b1" };
    EXPECT_EQ(testing::status_text(items.update_pinned_items_by_ids(unpin, false)), "ok");
    EXPECT_EQ(number("b1"), std::nullopt);
    EXPECT_EQ(testing::status_text(items.unpin_all_items_clips()), "ok");
    EXPECT_EQ(number("a1"), 0);
    EXPECT_EQ(number("b1"), std::nullopt);
    EXPECT_EQ(testing::status_text(items.update_pinned_items_by_ids({}, true)), "ok");
}

TEST_F(Pins, PinningStartsAtOneWithoutNumbers)
{
    // With no number in the table the highest counts as 0, so the first pin gets 1.
    items_numbered({ { "a1", std::nullopt } });
    std::vector<std::string> ids { "a1" };
    EXPECT_EQ(testing::status_text(items.update_pinned_items_by_ids(ids, true)), "ok");
    EXPECT_EQ(number("a1"), 1);
}

TEST_F(Pins, MovesSwapWithTheNearestNumberOfAnyRow)
{
    items_numbered({ { "low", 3 }, { "high", 5 }, { "zero", 0 }, { "none", std::nullopt } });
    struct Case {
        std::string id;
        bool up, down;
        std::map<std::string, std::optional<int>> after;
    };
    // The cases run on the same rows, so their order matters. Up means towards smaller numbers and
    // wins when both flags are set: high goes from 5 to 3, then swaps with the unpinned zero and
    // gets 0. In the last case NULL counts as 0, the nearest number above it is zero's 3, and zero
    // receives the NULL.
    const Case cases[] = {
        { "high", true, false, { { "high", 3 }, { "low", 5 } } },
        { "high", true, true, { { "high", 0 }, { "zero", 3 } } },
        { "low", false, false, { { "low", 5 } } },
        { "low", false, true, { { "low", 5 } } }, // already the highest
        { "none", false, true, { { "none", 3 }, { "zero", std::nullopt } } },
    };
    for (const auto& test : cases) {
        EXPECT_EQ(testing::status_text(items.move_pinned_clip_item_up_down(test.id, test.up, test.down)), "ok");
        for (const auto& [id, want] : test.after)
            EXPECT_EQ(number(id), want) << test.id << " then " << id;
    }
    EXPECT_EQ(testing::status_text(items.move_pinned_clip_item_up_down("ghost", true, false)), "Error loading target item: Record not found");
}

TEST_F(Pins, AFailedSwapChangesNeitherRow)
{
    items_numbered({ { "low", 3 }, { "high", 5 } });
    // A swap writes two rows and only the one to low fails. Whichever is written first, high must
    // still have its 5 afterwards.
    fail_on("UPDATE", "items", "NEW.item_id = 'low'");
    EXPECT_EQ(testing::status_text(items.move_pinned_clip_item_up_down("high", true, false)), "Failed to move the pinned item: injected");
    EXPECT_EQ(number("high"), 5);
    EXPECT_EQ(number("low"), 3);
}

}
}
