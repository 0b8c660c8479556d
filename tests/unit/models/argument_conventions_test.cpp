// The shared rules for records read from parsed command arguments.
#include <gtest/gtest.h>

#include "models/argument_reader.hpp"
#include "models/collection_records.hpp"
#include "models/move_records.hpp"
#include "models/setting.hpp"
#include "read_helpers.hpp"

namespace corvanta::models {
namespace {

using testing::read_value;
using testing::value_error;

struct Case {
    const char* json;
    const char* error; // "" when the value reads
};

class MoveClipArgument : public ::testing::TestWithParam<Case> { };

// value_error gives an empty string when the read succeeds, so one comparison covers both accepted
// and rejected input.
TEST_P(MoveClipArgument, ReadsOrRejectsWithTheExactMessage)
{
    EXPECT_EQ(value_error<UpdatedOnMoveClipData>(GetParam().json), GetParam().error) << GetParam().json;
}

// Keys match by exact case and unknown ones are skipped. A wrong type is reported before a missing
// field, and the order of keys in the text does not decide which: itemId 5 is named although
// orderNumber "x" stands first. Whole numbers one step outside the 32-bit range, such as
// 2147483648, are an invalid value, while 5.0 is an invalid type even though it is whole. A number
// too big for 64 bits is already a floating point. In the array form a wrong element is reported
// before a wrong length.
INSTANTIATE_TEST_SUITE_P(Cases, MoveClipArgument, ::testing::Values(
    Case { R"({"itemId":"i","orderNumber":0,"tabId":"t","collectionId":"c"})", "" },
    Case { R"({"itemId":"i","orderNumber":0,"parentId":null,"tabId":"t","collectionId":"c","extra":[{}]})", "" },
    Case { R"({})", "missing field `itemId`" },
    Case { R"({"ItemId":"i","orderNumber":0,"tabId":"t","collectionId":"c"})", "missing field `itemId`" },
    Case { R"({"itemId":"i","orderNumber":0,"collectionId":"c"})", "missing field `tabId`" },
    Case { R"({"orderNumber":"x","tabId":"t"})", "invalid type: string \"x\", expected i32" },
    Case { R"({"orderNumber":"x","itemId":5})", "invalid type: integer `5`, expected a string" },
    Case { R"({"itemId":"i","orderNumber":2147483648})", "invalid value: integer `2147483648`, expected i32" },
    Case { R"({"itemId":"i","orderNumber":-2147483649})", "invalid value: integer `-2147483649`, expected i32" },
    Case { R"({"itemId":"i","orderNumber":5.0})", "invalid type: floating point `5.0`, expected i32" },
    Case { R"({"itemId":"i","orderNumber":1e300})", "invalid type: floating point `1e300`, expected i32" },
    Case { R"({"itemId":"i","orderNumber":123456789012345678901})",
        "invalid type: floating point `1.2345678901234568e20`, expected i32" },
    Case { R"({"itemId":"i","orderNumber":true})", "invalid type: boolean `true`, expected i32" },
    Case { R"({"itemId":"i","orderNumber":[1]})", "invalid type: sequence, expected i32" },
    Case { R"({"itemId":"i","orderNumber":{}})", "invalid type: map, expected i32" },
    Case { R"({"itemId":"a\"b\\c\n","orderNumber":null})", "invalid type: null, expected i32" },
    Case { R"(["i",-1,null,"t","c"])", "" },
    Case { R"(["i",0,null,"t"])", "invalid length 4, expected struct UpdatedOnMoveClipData with 5 elements" },
    Case { R"(["i",0,null,"t","c",6])", "invalid length 6, expected fewer elements in array" },
    Case { R"(["i",0,null,5])", "invalid type: integer `5`, expected a string" },
    Case { R"(null)", "invalid type: null, expected struct UpdatedOnMoveClipData" },
    Case { R"("x\ty")", "invalid type: string \"x\\ty\", expected struct UpdatedOnMoveClipData" }));

// The record's name and field count appear when an array is too short; an array that is too long
// gets the general text about fewer elements.
TEST(ArgumentConventions, MessagesNameTheRecordAndItsFieldCount)
{
    EXPECT_EQ(value_error<UpdatedOnMoveMenuData>(R"(["i",0,null])"),
        "invalid length 3, expected struct UpdatedOnMoveMenuData with 4 elements");
    EXPECT_EQ(value_error<UpdatedOnMoveMenuData>(R"(["i",0,null,"c",1])"),
        "invalid length 5, expected fewer elements in array");
    // A record with one field needs the singular "element" in its message.
    EXPECT_EQ(value_error<SelectByCollectionId>("[]"), "invalid length 0, expected struct SelectByCollectionId with 1 element");
    EXPECT_EQ(value_error<DeleteByCollectionId>("null"), "invalid type: null, expected struct DeleteByCollectionId");
    // In the array form the boolean comes first and the collection id second, so "yes" fails
    // before "c" is looked at.
    EXPECT_EQ(value_error<DeleteByCollectionId>(R"(["yes","c"])"), "invalid type: string \"yes\", expected a boolean");
    EXPECT_EQ(value_error<DeleteByCollectionId>(R"({"collectionId":"c"})"), "missing field `deleteAllItemsInCollection`");
    // Null is not taken as false: isSelected is not an optional field.
    EXPECT_EQ(value_error<CreateCollection>(R"({"title":"t","isSelected":null})"), "invalid type: null, expected a boolean");
}

// The menu record has no tabId, so the key is skipped as unknown and its null is not checked. The
// clip record, where tabId is required, depends on the same key.
TEST(ArgumentConventions, MenuMovesSkipTheTabIdTheFrontEndSends)
{
    auto move = read_value<UpdatedOnMoveMenuData>(R"({"itemId":"i","orderNumber":2,"tabId":null,"collectionId":"c"})");
    EXPECT_EQ(move.item_id, "i");
    EXPECT_EQ(move.order_number, 2);
    EXPECT_FALSE(move.parent_id);
}

// A parsed JSON object holds one value for a key, here the later one, 2. Records read straight
// from stored text behave differently and report a duplicate field, as the HttpRequest cases in
// option_records_test.cpp show.
TEST(ArgumentConventions, RepeatedKeyKeepsTheLastValue)
{
    auto setting = read_value<Setting>(R"({"name":"a","valueInt":1,"valueInt":2})");
    EXPECT_EQ(setting.value_int, 2);
}

TEST(ArgumentConventions, NullAndAbsentOptionalFieldsAreTheSame)
{
    auto absent = read_value<Setting>(R"({"name":"n"})");
    auto null = read_value<Setting>(R"({"name":"n","valueText":null,"valueBool":null,"valueInt":null})");
    // The test asks whether an optional holds something, so a stored false or 0 would fail here as
    // well.
    EXPECT_FALSE(absent.value_text || absent.value_bool || absent.value_int);
    EXPECT_FALSE(null.value_text || null.value_bool || null.value_int);
    EXPECT_EQ(value_error<Setting>(R"({"name":null})"), "invalid type: null, expected a string");
    // The snake case spelling is an unknown key and is skipped, which leaves the missing name as
    // the one error.
    EXPECT_EQ(value_error<Setting>(R"({"value_text":"x"})"), "missing field `name`");
}

TEST(ArgumentConventions, ListsReportTheirFirstFailingElement)
{
    using Moves = std::vector<UpdatedOnMoveClipData>;
    EXPECT_EQ(value_error<Moves>("[]"), "");
    EXPECT_EQ(value_error<Moves>("null"), "invalid type: null, expected a sequence");
    EXPECT_EQ(value_error<Moves>(R"({"itemId":"i"})"), "invalid type: map, expected a sequence");
    // The first element reads, the second lacks tabId, and reading ends there, so the bare 5 in
    // third place goes unmentioned.
    EXPECT_EQ(value_error<Moves>(R"([["i",0,null,"t","c"],{"itemId":"j","orderNumber":1,"collectionId":"c"},5])"),
        "missing field `tabId`");
    EXPECT_EQ(value_error<Moves>(R"([5])"), "invalid type: integer `5`, expected struct UpdatedOnMoveClipData");
    // An empty object is a valid UpdatedTabData, which is why the message comes from the second
    // element.
    EXPECT_EQ(value_error<std::vector<UpdatedTabData>>(R"([{},{"tabId":"t","tabOrderNumber":1.5}])"),
        "invalid type: floating point `1.5`, expected i32");
}

// Keeps the keys of the two records together. Since an empty object reads as an update, a key
// renamed on one side would raise no error and would just leave its field empty; comparing the
// values catches that.
TEST(ArgumentConventions, TabWrittenOutIsAcceptedAsTheUpdateRecord)
{
    Tab tab { "t1", "c1", "Main", true, false, 3, std::nullopt, "auto", 2, false };
    auto update = read_value<UpdatedTabData>(to_json_text(tab));
    EXPECT_EQ(update.tab_id, "t1");
    EXPECT_EQ(update.tab_order_number, 3);
    EXPECT_EQ(update.tab_layout, "auto");
    EXPECT_FALSE(update.tab_color);
}

TEST(ArgumentReader, WrapsTheReadersMessageWithKeyAndCommand)
{
    auto arguments = nlohmann::json::parse(R"({"selectCollection":{},"maybe":null,"moves":[]})");
    // The message has three parts: the argument's key, the command, and the record reader's own
    // text after the colon.
    EXPECT_EQ(read_argument<SelectByCollectionId>(arguments, "select_collection_by_id", "selectCollection").error().message,
        "invalid args `selectCollection` for command `select_collection_by_id`: missing field `collectionId`");
    EXPECT_EQ(read_argument<Setting>(arguments, "update_setting", "setting").error().message,
        "invalid args `setting` for command `update_setting`: command update_setting missing required key setting");
    // Arguments that are not an object, here an array, count as lacking the key and give the same
    // text as an absent one.
    EXPECT_EQ(read_argument<Setting>(nlohmann::json::array(), "update_setting", "setting").error().message,
        "invalid args `setting` for command `update_setting`: command update_setting missing required key setting");
    // The call succeeds in both cases and yields an empty optional, so value() is safe to take and
    // the expectation looks at the optional inside it.
    EXPECT_FALSE(read_optional_argument<Setting>(arguments, "c", "maybe").value());
    EXPECT_FALSE(read_optional_argument<Setting>(arguments, "c", "absent").value());
    EXPECT_TRUE(read_argument<std::vector<UpdatedOnMoveClipData>>(arguments, "c", "moves")->empty());
    // A required key that is present with null gets past the check for missing keys, so the record
    // reader is the one to reject it.
    EXPECT_EQ(read_argument<DeleteByCollectionId>(nlohmann::json::parse(R"({"deleteCollection":null})"),
                  "delete_collection_by_id", "deleteCollection").error().message,
        "invalid args `deleteCollection` for command `delete_collection_by_id`: invalid type: null, expected struct "
        "DeleteByCollectionId");
}

}
}
