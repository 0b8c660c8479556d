// The four records made of item rows are expanded from the one item column
// table, each in its own order: the keys below are the documented order of
// each record, written out by hand so that a wrong position in the table (or
// a new column placed in a record by mistake) shows here.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/item_records.hpp"
#include "models/listed_items.hpp"
#include "read_helpers.hpp"

namespace corvanta::models {
namespace {

using Keys = std::vector<std::string>;

// The array form carries no keys, so a key moved in this list changes the meaning of the elements
// around it. The list also sets the array length used in ArrayFormReadsFieldsByPosition.
const Keys create_keys = { "historyId", "historyOptions", "itemOptions", "name", "description", "detectedLanguage", "value",
    "isFolder", "isSeparator", "isBoard", "isClip", "isMenu", "isImage", "isLink", "isVideo", "isCode", "isText", "isForm",
    "isTemplate", "isProtected", "isDisabled", "hasEmoji", "hasMaskedWords", "imageDataUrl", "imagePathFullRes", "imageHeight",
    "imageWidth", "imagePreviewHeight", "imageHash", "imageType", "imageScale", "links", "isImageData", "isMasked", "color",
    "borderWidth", "valueTypeId", "orderNumber", "parentId", "tabId", "collectionId" };

// There is no orderNumber, parentId or tabId here, so this record cannot carry a new place for an
// item; the move records do that.
const Keys update_keys = { "itemId", "name", "description", "value", "isActive", "showDescription", "size", "layout",
    "layoutItemsMaxWidth", "layoutSplit", "color", "borderWidth", "isPinned", "isFavorite", "isCode", "isDisabled", "isDeleted",
    "isText", "isForm", "isTemplate", "isImage", "imageScale", "imageHash", "isCommand", "isWebRequest", "isWebScraping", "isPath",
    "isLink", "isVideo", "isMasked", "isMenu", "hasEmoji", "pathType", "icon", "iconVisibility", "detectedLanguage",
    "pinnedOrderNumber", "commandRequestOutput", "commandRequestLastRunAt", "requestOptions", "formTemplateOptions", "itemOptions" };

// Compared with the JSON text that is written, not with a schema. Unlike the menu record, this one
// also has the layout, color and icon keys and a tabId.
const Keys clip_keys = { "itemId", "itemOptions", "name", "description", "value", "isActive", "isDeleted", "isFolder",
    "isSeparator", "isImage", "isText", "isForm", "isTemplate", "isLink", "isVideo", "isCode", "hasEmoji", "hasMaskedWords",
    "imageDataUrl", "imagePathFullRes", "imageHeight", "imageWidth", "imageHash", "imageType", "imageScale", "links",
    "isImageData", "isMasked", "detectedLanguage", "pathType", "isBoard", "isMenu", "isClip", "isPinned", "isFavorite",
    "isCommand", "isWebRequest", "isWebScraping", "isPath", "isProtected", "isDisabled", "isFile", "commandRequestOutput",
    "commandRequestLastRunAt", "requestOptions", "formTemplateOptions", "color", "borderWidth", "layout", "layoutSplit",
    "layoutItemsMaxWidth", "showDescription", "pinnedOrderNumber", "icon", "iconVisibility", "createdAt", "updatedAt",
    "createdDate", "updatedDate", "orderNumber", "parentId", "tabId" };

// Shares many keys with the clip record but in another order, for example isDisabled right after
// isDeleted, so the two lists cannot stand in for each other.
const Keys menu_keys = { "itemId", "itemOptions", "name", "description", "value", "isActive", "isDeleted", "isDisabled",
    "isFolder", "isSeparator", "isBoard", "isClip", "isPinned", "isFavorite", "isForm", "isTemplate", "isLink", "isVideo",
    "isCode", "isImage", "isText", "hasEmoji", "hasMaskedWords", "imageDataUrl", "imagePathFullRes", "imageHeight",
    "imageWidth", "imageHash", "imageType", "imageScale", "links", "isImageData", "isMasked", "detectedLanguage", "pathType",
    "isMenu", "isCommand", "isWebRequest", "isWebScraping", "isPath", "isProtected", "isFile", "commandRequestOutput",
    "commandRequestLastRunAt", "requestOptions", "formTemplateOptions", "createdAt", "updatedAt", "createdDate", "updatedDate",
    "orderNumber", "parentId" };

// Takes the keys from the schema itself, in field order, without needing a record or any JSON.
Keys table_keys(const RecordSchemaView& schema)
{
    Keys keys;
    for (const auto& field : schema.fields)
        keys.emplace_back(field.key);
    return keys;
}

// Finds the order by writing a default record and reading the keys back from the text. A field
// without a value must still be written, otherwise its key would be missing from the result.
template<typename R>
Keys written_keys()
{
    Keys keys;
    // ordered_json keeps the keys as they stand in the text; the plain json type would sort them
    // and hide a wrong order.
    auto written = nlohmann::ordered_json::parse(to_json_text(R {}));
    for (const auto& [key, value] : written.items())
        keys.push_back(key);
    return keys;
}

TEST(ItemRecords, ReadRecordsTakeTheirKeysInTheirOwnOrder)
{
    EXPECT_EQ(table_keys(schema_of<CreateItem>()), create_keys);
    EXPECT_EQ(table_keys(schema_of<UpdatedItemData>()), update_keys);
}

TEST(ItemRecords, ListedRecordsWriteTheirKeysInTheirOwnOrder)
{
    EXPECT_EQ(written_keys<CollectionClipItem>(), clip_keys);
    EXPECT_EQ(written_keys<CollectionMenuItem>(), menu_keys);
}

TEST(ItemRecords, ArrayFormReadsFieldsByPosition)
{
    // Creation: name, orderNumber and collectionId are elements 4, 38 and 41.
    nlohmann::json create(create_keys.size(), nullptr);
    // Indexes count from 0, so each is one less than the element number given above.
    create[3] = "Clip";
    create[37] = 7;
    create[40] = "c1";
    create[25] = 12; // imageHeight
    // The elements left null must read too: the array has to have its full length of 41, because a
    // short one is rejected by its length and not filled up.
    auto item = testing::read_value<CreateItem>(create.dump());
    EXPECT_EQ(item.name, "Clip");
    EXPECT_EQ(item.order_number, 7);
    EXPECT_EQ(item.collection_id, "c1");
    EXPECT_EQ(item.image_height, 12);
    // Null at index 7 is accepted and does not turn the flag on.
    EXPECT_FALSE(item.is_folder);

    nlohmann::json update(update_keys.size(), nullptr);
    // The same check on 42 elements, with the first, a middle and the last position filled, so
    // that a shift anywhere between them moves at least one value to the wrong field.
    update[0] = "i1";
    update[9] = 3;      // layoutSplit
    update[41] = "{}";  // itemOptions
    auto change = testing::read_value<UpdatedItemData>(update.dump());
    EXPECT_EQ(change.item_id, "i1");
    EXPECT_EQ(change.layout_split, 3);
    EXPECT_EQ(change.item_options, "{}");
    // Null leaves the name unset, which differs from setting it to an empty text.
    EXPECT_FALSE(change.name);
}

}
}
