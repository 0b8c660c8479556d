// Saving clips to files: the mode, the offered name, and what is written.
#include "unit/items/items_fixture.hpp"

#include "storage/data_folder.hpp"
#include "services/items/items.hpp"
#include "support/files.hpp"
#include "support/log.hpp"

#include <fstream>

namespace corvanta::items_service {
namespace {

namespace fs = std::filesystem;

class SaveClip : public testing::ItemsDatabase {
protected:
    history_service::SaveFileDialog dialog(bool choose)
    {
        // `choose` is captured by value because the call that received it has returned by the time
        // the dialog is asked. The name is recorded before the choice, so cancelled saves count as
        // offered too.
        return { [this, choose](const std::string& suggested) -> std::optional<fs::path> {
            offered.push_back(suggested);
            if (!choose)
                return std::nullopt;
            return storage::get_data_dir() / "chosen";
        } };
    }
    history_service::Downloader downloader()
    {
        return [this](const std::string& url) -> Result<std::string> {
            downloads.push_back(url);
            return std::string("downloaded");
        };
    }
    Result<std::string> save(const std::string& id, bool image, bool mp3, bool choose = true)
    {
        return items.save_to_file_clip_item(id, image, mp3, dialog(choose), downloader());
    }
    std::string chosen() { return read_whole_file(storage::get_data_dir() / "chosen").value_or("<none>"); }

    std::vector<std::string> offered, downloads;
};

TEST_F(SaveClip, ModesChooseWhatIsWritten)
{
    // The row is marked as an image, yet with both mode flags off its value is saved as text. The
    // placeholder and the HTML tags must come out unchanged.
    auto text = item("txt", "Text");
    text.value = "{{date}} <b>kept</b>";
    text.is_image = true;
    insert_item(text);
    EXPECT_EQ(save("txt", false, false).value(), "saved");
    EXPECT_EQ(chosen(), "{{date}} <b>kept</b>");
    EXPECT_TRUE(offered.back().starts_with("saved_clip_") && offered.back().ends_with(".txt"));
    EXPECT_EQ(save("txt", false, false, false).value(), "cancel");

    auto audio = item("mp3", "Audio");
    auto local = storage::get_data_dir() / "song.mp3";
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the save reads it.
    std::ofstream(local) << "music";
    audio.value = local.string();
    audio.is_link = true;
    insert_item(audio);
    // With both flags set the MP3 mode wins: a local path is copied and its own file name is
    // offered.
    EXPECT_EQ(save("mp3", true, true).value(), "saved");
    EXPECT_EQ(offered.back(), "song.mp3");
    EXPECT_EQ(chosen(), "music");

    audio.item_id = "web";
    // The address ends in a slash and so has no file name to offer, hence the generated "audio_"
    // name. The same link in image mode gets the image prefix.
    audio.value = "https://example.org/tracks/";
    insert_item(audio);
    EXPECT_EQ(save("web", false, true).value(), "saved");
    EXPECT_TRUE(offered.back().starts_with("audio_"));
    EXPECT_EQ(chosen(), "downloaded");
    EXPECT_EQ(save("web", true, false).value(), "saved");
    EXPECT_TRUE(offered.back().starts_with("saved_clipboard_image_"));

    audio.item_id = "host";
    // Without a scheme the value is neither a web address nor a local file here, so MP3 mode
    // answers an error.
    audio.value = "example.org";
    insert_item(audio);
    EXPECT_FALSE(save("host", false, true));
}

TEST_F(SaveClip, ImageModeFailuresAreRejections)
{
    auto data = item("dat", "Data");
    data.is_image_data = true;
    // The data address stops before the comma that would introduce its content, so there is
    // nothing to decode.
    data.value = "data:image/png;base64";
    insert_item(data);
    EXPECT_FALSE(save("dat", true, false));
    data.item_id = "dat2";
    data.value = "plain text";
    insert_item(data);
    EXPECT_EQ(save("dat2", true, false).error().message, "Provided string is not a valid base64 image data");
    auto empty = item("emp", "Empty");
    empty.is_image = true;
    insert_item(empty);
    EXPECT_EQ(save("emp", true, false).error().message, "Failed to obtain image data");
    // In text mode a missing value is a successful result carrying a message. The image and MP3
    // modes answer an error for the same row.
    EXPECT_EQ(save("emp", false, false).value(), "History item value is missing");
    EXPECT_EQ(save("emp", false, true).error().message, "No URL found for MP3 download");
    // All the failures above happen before the dialog is asked, so the user is never offered a
    // name for something that can't be saved.
    EXPECT_TRUE(offered.empty());

    // The caller gets only the short message; the underlying database cause goes to the log.
    log::Capture capture;
    EXPECT_EQ(save("ghost", false, false).error().message, "Failed to find item");
    EXPECT_TRUE(capture.contains("Failed to find item: Item not found: Record not found"));
}

}
}
