// Every record's table: key order and counts, keys that are the camelCase of
// their columns, and JSON -> struct -> JSON and struct -> columns -> struct.
#include <gtest/gtest.h>

#include <cctype>

#include "models/clipboard_history.hpp"
#include "models/collection_records.hpp"
#include "models/item_records.hpp"
#include "models/listed_items.hpp"
#include "models/move_records.hpp"
#include "models/setting.hpp"
#include "read_helpers.hpp"

namespace corvanta::models {
namespace {

using testing::read_value;
using testing::value_error;

// Drops each underscore and uppercases the character after it, so "created_at" gives "createdAt".
// That next character is read without a bounds check, so a column must not end in an underscore.
std::string camel_case(std::string_view column)
{
    std::string key;
    for (std::size_t i = 0; i < column.size(); ++i)
        key += column[i] == '_' ? static_cast<char>(std::toupper(column[++i])) : column[i];
    return key;
}

// The schema is held by reference, so the object behind it must outlive the case. The keys are
// compared in field order, which makes every row sensitive to reordering as well as to added or
// removed fields.
struct TableCase {
    const RecordSchemaView& schema;
    std::size_t field_count;
    const char* first_key;
    const char* last_key;
    const char* required; // the required keys, joined by ","
};

// Named by its record: the default printout shows the case's bytes, which
// hold an address and can break the test list CTest reads.
void PrintTo(const TableCase& table, std::ostream* out)
{
    *out << table.schema.name;
}

class RecordTable : public ::testing::TestWithParam<TableCase> { };

TEST_P(RecordTable, HasItsFieldsInOrderWithColumnNamedKeys)
{
    const auto& [schema, count, first, last, required] = GetParam();
    std::string required_keys;
    // Must be an ASSERT: front() and back() below need a non-empty list, and the counts in the
    // cases are all above zero.
    ASSERT_EQ(schema.fields.size(), count) << schema.name;
    EXPECT_EQ(schema.fields.front().key, first);
    EXPECT_EQ(schema.fields.back().key, last);
    for (const auto& field : schema.fields) {
        // Fields without a column are exempt from the naming rule. SettingUpdatePayload needs
        // this: its last key "value_number" keeps an underscore, which camel_case can never
        // return.
        if (!field.column.empty()) {
            EXPECT_EQ(field.key, camel_case(field.column)) << schema.name;
        }
        // Looks the key up again and expects this field's own position. Two fields sharing a key
        // would get the same index from the lookup, and it cannot equal both positions, so one of
        // them fails.
        EXPECT_EQ(schema.index_of(field.key), &field - schema.fields.data()) << "repeated key " << field.key;
        if (field.required)
            required_keys += (required_keys.empty() ? "" : ",") + std::string(field.key);
    }
    EXPECT_EQ(required_keys, required) << schema.name;
}

// A field added to a record changes its count here, and its required list too if the field is
// mandatory. The required keys stand in field order, which differs between similar records:
// CollectionClipItem has isMenu before isClip, CollectionMenuItem the reverse. An empty list means
// that a read may leave out every key.
INSTANTIATE_TEST_SUITE_P(Records, RecordTable, ::testing::Values(
    TableCase { schema_of<ClipboardHistory>(), 34, "historyId", "copiedFromApp", "historyId,createdAt,updatedAt,createdDate,updatedDate" },
    TableCase { schema_of<UpdatedHistoryData>(), 16, "historyId", "pinnedOrderNumber", "" },
    TableCase { schema_of<CreateItem>(), 41, "historyId", "collectionId", "name,orderNumber,collectionId" },
    TableCase { schema_of<UpdatedItemData>(), 42, "itemId", "itemOptions", "" },
    TableCase { schema_of<CollectionClipItem>(), 62, "itemId", "tabId", "itemId,name,isActive,isDeleted,isFolder,isSeparator,isBoard,isMenu,isClip,isDisabled,layoutSplit,createdAt,updatedAt,createdDate,updatedDate,orderNumber,tabId" },
    TableCase { schema_of<CollectionMenuItem>(), 52, "itemId", "parentId", "itemId,name,isActive,isDeleted,isDisabled,isFolder,isSeparator,isBoard,isClip,isMenu,createdAt,updatedAt,createdDate,updatedDate,orderNumber" },
    TableCase { schema_of<Collection>(), 10, "collectionId", "updatedDate", "collectionId,title,isDefault,isEnabled,isSelected,createdAt,updatedAt,createdDate,updatedDate" },
    TableCase { schema_of<CreateCollection>(), 3, "title", "description", "title,isSelected" },
    TableCase { schema_of<UpdatedCollectionData>(), 4, "collectionId", "isEnabled", "" },
    TableCase { schema_of<Tab>(), 10, "tabId", "tabIsProtected", "tabId,collectionId,tabName,tabIsActive,tabIsHidden,tabOrderNumber,tabLayoutSplit,tabIsProtected" },
    TableCase { schema_of<CreateTab>(), 4, "tabName", "tabColor", "tabName,tabOrderNumber,collectionId" },
    TableCase { schema_of<UpdatedTabData>(), 10, "tabId", "tabIsProtected", "" },
    TableCase { schema_of<UpdatedOnMoveClipData>(), 5, "itemId", "collectionId", "itemId,orderNumber,tabId,collectionId" },
    TableCase { schema_of<UpdatedOnMoveMenuData>(), 4, "itemId", "collectionId", "itemId,orderNumber,collectionId" },
    TableCase { schema_of<SelectByCollectionId>(), 1, "collectionId", "collectionId", "collectionId" },
    TableCase { schema_of<DeleteByCollectionId>(), 2, "deleteAllItemsInCollection", "collectionId", "deleteAllItemsInCollection,collectionId" },
    TableCase { schema_of<LinkMetadata>(), 14, "metadataId", "linkIsTrack", "metadataId" },
    TableCase { schema_of<Setting>(), 4, "name", "valueInt", "name" },
    TableCase { schema_of<SettingUpdatePayload>(), 4, "name", "value_number", "name" }));

// Just the five required keys of ClipboardHistory, so a read succeeds and leaves the rest unset.
// Both forms name the same moment: 1696707981208 ms since the Unix epoch is 2023-10-07
// 19:46:21.208 UTC.
const char* const minimal_history =
    R"({"historyId":"h1","createdAt":1696707981208,"updatedAt":1696707981208,)"
    R"("createdDate":"2023-10-07T19:46:21.208","updatedDate":"2023-10-07T19:46:21.208"})";

TEST(ClipboardHistoryRecord, MinimalObjectWritesAllKeysInColumnOrder)
{
    auto history = read_value<ClipboardHistory>(minimal_history);
    // Unset fields are written as null, not left out, and the order comes from the schema rather
    // than the input: createdAt was second in the input and is 29th here.
    EXPECT_EQ(to_json_text(history),
        R"({"historyId":"h1","title":null,"value":null,"valuePreview":null,"valueMorePreviewLines":null,)"
        R"("valueMorePreviewChars":null,"valueHash":null,"isImage":null,"imagePathFullRes":null,)"
        R"("imageDataLowRes":null,"imagePreviewHeight":null,"imageHeight":null,"imageWidth":null,)"
        R"("imageDataUrl":null,"imageHash":null,"isImageData":null,"isMasked":null,"isText":null,"isCode":null,)"
        R"("isLink":null,"isVideo":null,"hasEmoji":null,"hasMaskedWords":null,"isPinned":null,"isFavorite":null,)"
        R"("links":null,"detectedLanguage":null,"pinnedOrderNumber":null,"createdAt":1696707981208,)"
        R"("updatedAt":1696707981208,"createdDate":"2023-10-07T19:46:21.208",)"
        R"("updatedDate":"2023-10-07T19:46:21.208","historyOptions":null,"copiedFromApp":null})");
}

// Builds the positional form of a record from its own field writers, then reads it back. Element n
// of such an array belongs to field n of the schema, so reordering fields changes what an array
// means.
TEST(ClipboardHistoryRecord, ArrayFormAndBytes)
{
    auto history = read_value<ClipboardHistory>(minimal_history);
    // An empty byte list is a value of its own: it has to survive as [] and not turn into null.
    history.image_data_low_res = std::vector<std::uint8_t> {};
    history.title = "t";
    std::string array = "[";
    for (const auto& field : schema_of<ClipboardHistory>().fields) {
        std::string one;
        JsonWriter writer(one);
        // The writer takes an untyped pointer to the whole record, so it must point to the same
        // type that the schema describes.
        field.write(&history, writer);
        // The text starts as "[" with size 1, so the first element gets no comma and every later
        // one does.
        array += (array.size() > 1 ? "," : "") + one;
    }
    auto again = read_value<ClipboardHistory>(array + "]");
    EXPECT_EQ(to_json_text(again), to_json_text(history));
    EXPECT_NE(to_json_text(again).find(R"("imageDataLowRes":[])"), std::string::npos);
    // The 34 fields plus one extra null make 35 elements; surplus elements are an error even when
    // they are null.
    EXPECT_EQ(value_error<ClipboardHistory>(array + ",null]"), "invalid length 35, expected fewer elements in array");
    // 0 and 255 are the limits of a byte and pass; 256 is the one named. The required keys are
    // absent here too, yet the bad value is reported, because values are checked before missing
    // fields.
    EXPECT_EQ(value_error<ClipboardHistory>(R"({"imageDataLowRes":[0,255,256]})"),
        "invalid value: integer `256`, expected u8");
    EXPECT_EQ(value_error<ClipboardHistory>(R"({"imageDataLowRes":[-1]})"), "invalid value: integer `-1`, expected u8");
    EXPECT_EQ(value_error<ClipboardHistory>(R"({"imageDataLowRes":"iVBO"})"),
        "invalid type: string \"iVBO\", expected a sequence");
    // Three required keys are absent; the message names the first of them in field order.
    EXPECT_EQ(value_error<ClipboardHistory>(R"({"historyId":"h","createdAt":1})"), "missing field `updatedAt`");
    EXPECT_EQ(value_error<ClipboardHistory>(R"({"createdDate":"2024-03-05 14:07:09"})"),
        "input contains invalid characters");
    EXPECT_EQ(value_error<ClipboardHistory>(R"({"createdDate":5})"),
        "invalid type: integer `5`, expected a formatted date and time string");
}

// The list form puts historyOptions and copiedFromApp right after historyId and adds linkMetadata.
// So pinnedOrderNumber moves from index 27 in the plain record to 29, linkMetadata follows at 30,
// and the four time fields end at 34.
TEST(ClipboardHistoryRecord, ListElementHasItsOwnKeyOrder)
{
    ClipboardHistoryWithLinkMetadata entry { read_value<ClipboardHistory>(minimal_history), std::nullopt };
    auto text = to_json_text(std::vector { entry });
    // ordered_json keeps the written order; plain nlohmann::json sorts keys and would hide what is
    // tested here.
    auto parsed = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : parsed[0].items())
        keys.push_back(key);
    ASSERT_EQ(keys.size(), 35u);
    EXPECT_EQ(keys[0], "historyId");
    EXPECT_EQ(keys[1], "historyOptions");
    EXPECT_EQ(keys[2], "copiedFromApp");
    EXPECT_EQ(keys[3], "title");
    EXPECT_EQ(keys[29], "pinnedOrderNumber");
    EXPECT_EQ(keys[30], "linkMetadata");
    EXPECT_EQ(keys[34], "updatedDate");
    entry.link_metadata.emplace().metadata_id = "m";
    EXPECT_NE(to_json_text(entry).find(R"("linkMetadata":{"metadataId":"m","historyId":null,)"), std::string::npos);
}

// Replacement works per broken byte: \xff and the lone \xc3 give one U+FFFD each, and the cut-off
// sequence \xe2\x82 gives two. The "(" after \xc3 is kept. \x7f and "/" pass unescaped, while \x01
// and the quote are escaped.
TEST(ClipboardHistoryRecord, BrokenUtf8InAStoredTextIsWrittenWithReplacementCharacters)
{
    auto history = read_value<ClipboardHistory>(minimal_history);
    history.value = std::string("a\xff\xc3(b\xe2\x82", 7) + "\x7f/\x01\"";
    auto text = to_json_text(history);
    EXPECT_NE(text.find("\"value\":\"a\xEF\xBF\xBD\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD\x7f/\\u0001\\\"\""), std::string::npos)
        << text;
    // The parser rejects invalid UTF-8, so this also proves that no broken byte is left anywhere
    // in the output.
    EXPECT_TRUE(nlohmann::json::accept(text));
}

// The sizes 62 and 52 are the field counts from the table above, so default-constructed records
// still write every key. An empty tab list stays an array instead of becoming null.
TEST(ListedItems, WriteEveryKeyAlsoWhenMostValuesAreNone)
{
    CollectionWithClips clips { Collection {}, {}, { CollectionClipItem {} } };
    clips.collection.collection_id = "c";
    auto parsed = nlohmann::json::parse(to_json_text(clips));
    EXPECT_EQ(parsed["clips"][0].size(), 62u);
    EXPECT_TRUE(parsed["tabs"].is_array());
    EXPECT_TRUE(parsed["collection"]["description"].is_null());
    CollectionWithMenuItems menu { Collection {}, { CollectionMenuItem {} } };
    EXPECT_EQ(nlohmann::json::parse(to_json_text(menu))["items"][0].size(), 52u);
}

TEST(SettingRecord, EventPayloadKeepsSnakeCaseKeys)
{
    SettingUpdatePayload payload { "isHistoryEnabled", false, std::nullopt, std::nullopt };
    EXPECT_EQ(to_json_text(payload),
        R"({"name":"isHistoryEnabled","value_bool":false,"value_string":null,"value_number":null})");
    // Array elements go by position: name, text, bool, int. The payload above has the bool before
    // the string, so the two records cannot share an array form.
    auto setting = read_value<Setting>(R"(["isHistoryEnabled",null,true,null])");
    EXPECT_EQ(to_json_text(setting), R"({"name":"isHistoryEnabled","valueText":null,"valueBool":true,"valueInt":null})");
}

// Copies a record field by field through column values into a default one. The bytes and the flag
// are set first so that those kinds carry real data; the fields left unset must pass through as
// well.
TEST(ColumnAccess, RoundTripsEveryFieldThroughColumnValues)
{
    auto history = read_value<ClipboardHistory>(minimal_history);
    history.image_data_low_res = std::vector<std::uint8_t> { 1, 2 };
    history.is_pinned = true;
    ClipboardHistory copy;
    for (const auto& field : schema_of<ClipboardHistory>().fields)
        ASSERT_TRUE(set_column(copy, field, get_column(history, field))) << field.key;
    EXPECT_EQ(to_json_text(copy), to_json_text(history));
    const auto& created = *schema_of<ClipboardHistory>().find("createdAt");
    EXPECT_EQ(created.kind, ColumnKind::Int64);
    // createdAt is required, so a null column value is refused. The text "5" is refused too:
    // set_column does not convert between kinds.
    EXPECT_FALSE(set_column(copy, created, std::monostate {}));
    EXPECT_FALSE(set_column(copy, created, std::string("5")));
}

// In an update, null counts as not given, so description yields no column value, whereas the empty
// string for icon is a real value and is kept. Sending null therefore cannot clear a column.
TEST(UpdatePayloads, GivenFieldsAreTheOnlyColumnValues)
{
    auto update = read_value<UpdatedItemData>(R"({"itemId":"i","description":null,"icon":"","isBoard":true,"createdAt":1})");
    std::vector<std::string_view> given;
    for (const auto& field : schema_of<UpdatedItemData>().fields)
        if (!std::holds_alternative<std::monostate>(get_column(update, field)))
            given.push_back(field.column);
    EXPECT_EQ(given, (std::vector<std::string_view> { "item_id", "icon" }));
    EXPECT_EQ(value_error<UpdatedItemData>(R"({"isPinned":1})"), "invalid type: integer `1`, expected a boolean");
    EXPECT_EQ(value_error<CreateItem>(R"({"name":"n","orderNumber":1.5,"collectionId":"c"})"),
        "invalid type: floating point `1.5`, expected i32");
    // name and orderNumber are both absent; name comes first in the record and is the one
    // reported.
    EXPECT_EQ(value_error<CreateItem>(R"({"collectionId":"c"})"), "missing field `name`");
}

}
}
