// Collections: creation with defaults as one transaction, selection,
// removal with everything that belongs to the collection, and the listings.
#include <nlohmann/json.hpp>

#include "models/json_codecs.hpp"
#include "unit/items/items_fixture.hpp"

namespace corvanta::items_service {
namespace {

class Collections : public testing::ItemsDatabase {
protected:
    std::string create(const std::string& title, bool defaults, bool selected = true)
    {
        auto created = items.create_collection({ title, selected, std::nullopt }, defaults);
        EXPECT_TRUE(created) << created.error().message;
        auto listed = items.get_collections().value();
        for (const auto& row : listed)
            if (row.title == title)
                return row.collection_id;
        return "";
    }
};

TEST_F(Collections, ANewCollectionIsSelectedWithItsDefaults)
{
    auto first = create("First", false);
    advance_ms(1000);
    auto second = create("Second", true, false);
    auto listed = items.get_collections().value();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].title, "Second");
    EXPECT_FALSE(items.get_collection(first).value()->is_selected);

    auto clips = items.get_active_collection_with_clips().value();
    EXPECT_EQ(clips.collection.collection_id, second);
    ASSERT_EQ(clips.tabs.size(), 1u);
    EXPECT_EQ(clips.tabs[0].tab_name, "Tab");
    EXPECT_EQ(clips.tabs[0].tab_layout_split, 2);
    ASSERT_EQ(clips.clips.size(), 1u);
    EXPECT_EQ(clips.clips[0].name, "Board");
    EXPECT_TRUE(clips.clips[0].is_board);
    EXPECT_EQ(clips.clips[0].layout_split, 0);
    EXPECT_EQ(clips.clips[0].parent_id, std::nullopt);
    auto menu = items.get_active_collection_with_menu_items().value();
    ASSERT_EQ(menu.items.size(), 1u);
    EXPECT_EQ(menu.items[0].name, "Menu Item");
    EXPECT_TRUE(menu.items[0].is_menu);

    EXPECT_EQ(testing::status_text(items.select_collection_by_id(first)), "ok");
    EXPECT_TRUE(items.get_active_collection_with_clips().value().clips.empty());
    EXPECT_TRUE(items.get_active_collection_with_menu_items().value().items.empty());
    EXPECT_EQ(testing::status_text(items.select_collection_by_id("ghost")), "ok");
    EXPECT_FALSE(items.get_active_collection_with_clips());
    EXPECT_FALSE(items.get_active_collection_with_menu_items());
    EXPECT_FALSE(items.get_collection("ghost").value());
}

TEST_F(Collections, AFailedDefaultStepLeavesNothingBehind)
{
    auto kept = create("Kept", false);
    struct Case {
        std::string operation, table, condition, text;
    };
    const Case cases[] = {
        { "INSERT", "collections", "1", "Failed to create new collection: injected" },
        { "INSERT", "collection_menu", "1", "Failed to create menu item for collection: injected" },
        { "INSERT", "tabs", "1", "Failed to create default tab for collection: injected" },
        { "INSERT", "items", "NEW.name = 'Board'", "Failed to create default board item for collection: injected" },
    };
    for (const auto& test : cases) {
        fail_on(test.operation, test.table, test.condition);
        auto created = items.create_collection({ "Broken", true, std::nullopt }, true);
        ASSERT_FALSE(created);
        EXPECT_EQ(created.error().message, test.text);
        exec("DROP TRIGGER injected_failure");
        EXPECT_EQ(count("SELECT COUNT(*) FROM collections"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM items"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tabs"), 0);
        EXPECT_TRUE(items.get_collection(kept).value()->is_selected);
    }
}

TEST_F(Collections, RemovalTakesTheCollectionsRowsAndOptionallyItsMenuItems)
{
    auto id = create("Doomed", true);
    insert_item(item("clip1"));
    auto tab = items.get_active_collection_with_clips()->tabs[0].tab_id;
    place_clip(id, "clip1", tab, std::nullopt, 1);

    fail_on("DELETE", "tabs");
    EXPECT_EQ(testing::status_text(items.delete_collection_by_id({ true, id })), "Failed to delete collection: injected");
    EXPECT_EQ(count("SELECT COUNT(*) FROM items"), 3);
    EXPECT_TRUE(items.get_collection(id).value());
    exec("DROP TRIGGER injected_failure");

    EXPECT_EQ(testing::status_text(items.delete_collection_by_id({ true, id })), "ok");
    EXPECT_FALSE(items.get_collection(id).value());
    EXPECT_EQ(count("SELECT COUNT(*) FROM items WHERE name = 'Menu Item'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM items"), 2);
    for (const auto* table : { "tabs", "collection_clips", "collection_menu" })
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    EXPECT_FALSE(items.get_active_collection_with_clips());
}

TEST_F(Collections, UpdatesNeedAnIdAndChangeOnlyGivenFields)
{
    auto id = create("Old", false);
    EXPECT_EQ(testing::status_text(items.update_collection_by_id({})), "Collection ID is required");
    EXPECT_EQ(testing::status_text(items.update_collection_by_id({ .collection_id = id })), "ok");
    EXPECT_EQ(testing::status_text(items.update_collection_by_id({ .collection_id = id, .title = "New" })), "ok");
    EXPECT_EQ(items.get_collection(id).value()->title, "New");
    EXPECT_TRUE(items.get_collection(id).value()->is_enabled);
}

TEST_F(Collections, ListedImagePathsAreAbsolute)
{
    auto id = create("Images", true);
    auto tab = items.get_active_collection_with_clips()->tabs[0].tab_id;
    auto row = item("img1");
    row.image_path_full_res = "{{base_folder}}/clip-images/img/img1.png";
    insert_item(row);
    place_clip(id, "img1", tab, std::nullopt, 1);
    place_menu(id, "img1", std::nullopt, 1);
    auto expected = (storage::get_data_dir() / "clip-images/img/img1.png").string();
    auto clips = items.get_active_collection_with_clips().value();
    auto menu = items.get_active_collection_with_menu_items().value();
    for (const auto& clip : clips.clips)
        if (clip.item_id == "img1")
            EXPECT_EQ(clip.image_path_full_res, expected);
    for (const auto& entry : menu.items)
        if (entry.item_id == "img1")
            EXPECT_EQ(entry.image_path_full_res, expected);
}

// The clips answer written row by row is the listed record's text, byte for byte.
TEST_F(Collections, TheWrittenAnswerIsTheListingsTextByteForByte)
{
    auto record_text = [this] {
        std::string out;
        models::JsonWriter writer(out);
        models::Codec<CollectionWithClips>::write(writer, items.get_active_collection_with_clips().value());
        return out;
    };
    auto id = create("Mixed", true);
    EXPECT_EQ(items.active_collection_with_clips_json().value(), record_text());
    auto tab = items.get_active_collection_with_clips()->tabs[0].tab_id;
    auto second = items.create_tab({ "Second \"tab\"", 1, id, std::string("#fff") });
    ASSERT_TRUE(second) << second.error().message;
    auto image = item("img1", "Picture");
    image.image_path_full_res = "{{base_folder}}/clip-images/img/img1.png";
    image.is_image = true;
    image.image_width = 640;
    insert_item(image);
    auto text = item("txt1", "Quote \" back\\slash \u00e9\U0001F600 tab\t bell\x07");
    text.value = std::string("line one\nline two\0nul", 22);
    text.description = std::nullopt;
    text.command_request_last_run_at = -42;
    insert_item(text);
    place_clip(id, "img1", tab, std::nullopt, 2);
    place_clip(id, "txt1", *second, std::string("img1"), 1);
    auto listed = items.get_active_collection_with_clips().value();
    ASSERT_EQ(listed.clips.size(), 3u);
    ASSERT_EQ(listed.tabs.size(), 2u);
    EXPECT_EQ(items.active_collection_with_clips_json().value(), record_text());
    // The compact form gives back the same clips when its keys name each row's values.
    auto records = nlohmann::json::parse(record_text());
    auto rows = nlohmann::json::parse(items.active_collection_clip_rows_json().value());
    EXPECT_EQ(rows["collection"], records["collection"]);
    EXPECT_EQ(rows["tabs"], records["tabs"]);
    nlohmann::json clips = nlohmann::json::array();
    for (const auto& row : rows["clipRows"]) {
        ASSERT_EQ(row.size(), rows["clipKeys"].size());
        nlohmann::json clip = nlohmann::json::object();
        for (std::size_t at = 0; at < row.size(); ++at)
            clip[rows["clipKeys"][at].get<std::string>()] = row[at];
        clips.push_back(clip);
    }
    EXPECT_EQ(clips, records["clips"]);
    EXPECT_EQ(testing::status_text(items.select_collection_by_id("ghost")), "ok");
    EXPECT_FALSE(items.active_collection_with_clips_json());
    EXPECT_FALSE(items.active_collection_clip_rows_json());
}

}
}
