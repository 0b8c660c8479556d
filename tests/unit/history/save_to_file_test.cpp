/*
 * Runs save_to_file_history_item against a real database, with a scripted save dialog and
 * downloader in place of the user and the network. The fixture records each suggested name and
 * requested URL, and the chosen path is the same temporary file every time, so a test can check
 * the answer, the name, the URL and the bytes written. The last test covers the URL helpers on
 * their own.
 */
#include "unit/history/history_fixture.hpp"

#include "services/history/save_to_file.hpp"
#include "services/text/base64.hpp"

namespace corvanta::history_service {
namespace {

using testing::HistoryDatabase;

class SaveToFile : public HistoryDatabase {
protected:
    testing::TempDir m_out;
    std::vector<std::string> m_suggested;
    std::vector<std::string> m_downloads;
    // When set, the dialog still records the suggested name but returns no path, as if the user
    // had closed it.
    bool m_cancel = false;

    SaveFileDialog dialog()
    {
        return { [this](const std::string& name) -> std::optional<std::filesystem::path> {
            m_suggested.push_back(name);
            return m_cancel ? std::nullopt : std::optional(m_out.path() / "out.bin");
        } };
    }
    Downloader downloader()
    {
        return [this](const std::string& url) -> Result<std::string> {
            m_downloads.push_back(url);
            return std::string("downloaded");
        };
    }
    Result<std::string> save(const std::string& id, bool image, bool mp3) { return save_to_file_history_item(database(), id, image, mp3, dialog(), downloader()); }
    std::string saved() { return testing::read_file(m_out.path() / "out.bin"); }
};

TEST_F(SaveToFile, TextEntriesAndTheResolvedAnswers)
{
    auto r = entry("t");
    r.value = "masked text";
    // Masking does not reach the file: the stored text is written as it is.
    r.is_masked = true;
    insert(r);
    EXPECT_EQ(save("t", false, false).value(), "saved");
    EXPECT_EQ(saved(), "masked text");
    EXPECT_TRUE(m_suggested.back().starts_with("saved_clipboard_") && m_suggested.back().ends_with(".txt"));
    m_cancel = true;
    // Cancelling is a normal answer and not an error, as are the two messages below. Those come
    // back although m_cancel is still set, so the entry is checked before the dialog's answer
    // counts.
    EXPECT_EQ(save("t", false, false).value(), "cancel");
    EXPECT_EQ(save("nope", false, false).value(), "History item not found");
    auto empty = entry("e");
    empty.value.reset();
    insert(empty);
    EXPECT_EQ(save("e", false, false).value(), "History item value is missing");
}

TEST_F(SaveToFile, ImagesFromDataUrlsFilesAndLinks)
{
    auto data = entry("d");
    data.is_image_data = true;
    // Only the part between the first and second comma is decoded; the trailing ",rest" must not
    // spoil the image.
    data.value = "data:image/png;base64," + text::base64_encode(std::vector<std::uint8_t> { 'p', 'n', 'g' }) + ",rest";
    insert(data);
    EXPECT_EQ(save("d", true, false).value(), "saved");
    EXPECT_EQ(saved(), "png");

    auto bad = entry("bad");
    bad.is_image_data = true;
    // The payload is valid base64, so it is the webp type that gets refused, and this time as an
    // error.
    bad.value = "data:image/webp;base64,AAAA";
    insert(bad);
    EXPECT_EQ(save("bad", true, false).error().message, "Provided string is not a valid base64 image data");

    auto link = entry("l");
    link.is_link = true;
    link.value = "x.org/pics/cat.png";
    insert(link);
    EXPECT_FALSE(save("l", true, true));  // MP3 wins, and no scheme is added there
    EXPECT_TRUE(m_downloads.empty());
    EXPECT_EQ(save("l", true, false).value(), "saved");
    EXPECT_EQ(m_downloads.back(), "https://x.org/pics/cat.png");
    EXPECT_EQ(m_suggested.back(), "cat.png");

    // Neither image data nor a link, so there is nothing to take an image from.
    auto plain = entry("p");
    EXPECT_EQ(save("t-missing", true, false).value(), "History item not found");
    insert(plain);
    EXPECT_EQ(save("p", true, false).error().message, "Failed to obtain image data");
}

TEST_F(SaveToFile, Mp3DownloadsOnlyAfterTheDialog)
{
    auto link = entry("m");
    link.is_link = true;
    link.value = "https://x.org/a/song.mp3";
    insert(link);
    m_cancel = true;
    EXPECT_EQ(save("m", false, true).value(), "cancel");
    // A cancelled dialog must cost no download.
    EXPECT_TRUE(m_downloads.empty());
    m_cancel = false;
    EXPECT_EQ(save("m", false, true).value(), "saved");
    EXPECT_EQ(m_suggested.back(), "song.mp3");
    EXPECT_EQ(saved(), "downloaded");
}

TEST(DownloadBody, RefusesOtherSchemes)
{
    EXPECT_FALSE(download_body("file:///etc/passwd"));
    EXPECT_FALSE(download_body("ftp://x.org/a"));
    // A trailing slash leaves an empty last segment, which counts as no name, just like a URL
    // without a path.
    EXPECT_EQ(last_path_segment("https://x.org/a/"), std::nullopt);
    EXPECT_EQ(last_path_segment("https://x.org"), std::nullopt);
    // The query is cut off, but percent escapes stay undecoded.
    EXPECT_EQ(last_path_segment("https://x.org/a/b%20c.png?x=1"), "b%20c.png");
}

}
}
