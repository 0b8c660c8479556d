/*
 * Exercises the audio commands from end to end: saving a track, validating a source, and storing
 * track metadata in the database. The fixture replaces the user and the system with recorders, so
 * the save dialog notes the suggested name and the grant callback notes each path it is given.
 * Network requests go to loopback sites, files live in a temporary folder, and rows go to the
 * table that LinkDatabase empties before each test. Most tests check the side effects as well as
 * the returned value.
 */
#include <gtest/gtest.h>

#include <regex>

#include "services/link_metadata/audio_commands.hpp"
#include "services/link_metadata/track_metadata.hpp"
#include "support/log.hpp"
#include "support/temp_dir.hpp"
#include "unit/link_metadata/id3_fixtures.hpp"
#include "unit/link_metadata/link_database.hpp"
#include "unit/link_metadata/loopback_sites.hpp"

namespace corvanta::testing {
namespace {

using namespace link_metadata;

class AudioCommands : public LinkDatabase {
protected:
    // A dialog that answers `answer` and remembers the suggested name.
    ChooseSavePath dialog(std::optional<std::filesystem::path> answer)
    {
        // An empty answer plays a user who closes the dialog; the suggested name is recorded in
        // that case too.
        return [this, answer](const std::string& suggested) {
            suggested_names.push_back(suggested);
            return answer;
        };
    }

    LoopbackSites sites;
    TempDir dir;
    std::vector<std::string> suggested_names;
    std::vector<std::filesystem::path> granted;
    GrantLocalFile grant = [this](const std::filesystem::path& path) { granted.push_back(path); };
};

TEST_F(AudioCommands, DownloadSavesOnlySuccessfulAnswers)
{
    std::string track = tagged_v23("T", "A", "B", "2000") + silence(70'000);
    // The path is registered with a plain space because the server decodes %20 before the lookup.
    // The suggested file name below keeps the encoded form from the address.
    sites.on("audio.example.test", "/songs/my song.mp3",
        [track](const httplib::Request& request, httplib::Response& response) { serve_with_ranges(request, response, track); });
    sites.page("audio.example.test", "/gone.mp3", 404, "error page");
    // The path "/" has no last segment to take a name from, which leads to the generated name
    // checked below.
    sites.page("audio.example.test", "/", 200, "root");

    auto target = dir / "saved.mp3";
    auto saved = download_audio("https://audio.example.test/songs/my%20song.mp3", dialog(target), sites.network());
    ASSERT_TRUE(saved) << saved.error().message;
    EXPECT_EQ(*saved, "saved");
    EXPECT_EQ(read_file(target), track);
    EXPECT_EQ(suggested_names.back(), "my%20song.mp3");

    // An error page must not end up on disk as an audio file, so the target is checked as well as
    // the message.
    auto missing = download_audio("https://audio.example.test/gone.mp3", dialog(dir / "gone.mp3"), sites.network());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "HTTP Error: 404 Not Found");
    EXPECT_FALSE(std::filesystem::exists(dir / "gone.mp3"));

    // Cancelling is a successful outcome with the value "cancel", not an error.
    EXPECT_EQ(*download_audio("https://audio.example.test/", dialog(std::nullopt), sites.network()), "cancel");
    // The generated name depends on the clock, so only its shape is compared: a date, six digits
    // and the extension.
    EXPECT_TRUE(std::regex_match(suggested_names.back(), std::regex(R"(audio_\d{4}-\d\d-\d\d-\d{6}\.mp3)")));
    EXPECT_EQ(download_audio("no address", dialog(target), sites.network()).error().message, "relative URL without a base");
}

TEST_F(AudioCommands, DownloadCopiesLocalFilesAndLeavesNoTemporaryFile)
{
    // A temporary folder of this test's own, so other tests' files do not count.
    auto temporary = dir / "tmp";
    std::filesystem::create_directory(temporary);
    // The value is copied into a string before setenv, since the pointer from getenv may not
    // survive the change. An unset variable is kept as an empty string.
    std::string saved_tmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    ::setenv("TMPDIR", temporary.c_str(), 1);
    write_file(dir / "local.mp3", "local bytes");
    // No network options are passed, as a local source is copied from disk.
    EXPECT_EQ(*download_audio((dir / "local.mp3").string(), dialog(dir / "copy.mp3")), "saved");
    EXPECT_EQ(suggested_names.back(), "local.mp3");
    EXPECT_EQ(read_file(dir / "copy.mp3"), "local bytes");
    EXPECT_EQ(*download_audio((dir / "local.mp3").string(), dialog(std::nullopt)), "cancel");
    // Covers both calls above: neither the saved copy nor the cancelled one may leave a file
    // behind.
    EXPECT_TRUE(std::filesystem::is_empty(temporary));
    // The environment belongs to the whole process, and the folder goes away with this test, so a
    // later test would otherwise be pointed at a missing directory.
    if (saved_tmpdir.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", saved_tmpdir.c_str(), 1);
    // The parent folder does not exist and is not expected to be created, so the save has to fail.
    auto unwritable = download_audio((dir / "local.mp3").string(), dialog(dir / "no-such-folder" / "x.mp3"));
    EXPECT_FALSE(unwritable);
}

TEST_F(AudioCommands, ValidateGrantsOnlyAcceptedLocalFiles)
{
    write_file(dir / "a.mp3", tagged_v23("Granted", "A", "B", "2000"));
    write_file(dir / "a.txt", "no");
    // The answer is JSON text, so the test looks for a fragment of it.
    auto answer = validate_audio((dir / "a.mp3").string(), grant);
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->find(R"("is_valid":true,"title":"Granted")"), std::string::npos);
    // A refused file type still gives a successful answer, so success alone must not trigger the
    // grant. The comparison below shows that only a.mp3 was granted, and once.
    EXPECT_TRUE(validate_audio((dir / "a.txt").string(), grant));
    EXPECT_EQ(granted, std::vector<std::filesystem::path> { dir / "a.mp3" });
}

// Follows one item through a first read, an answer from the stored row, a forced failure and a
// forced replacement, and then tries the rejected paths.
TEST_F(AudioCommands, FetchPathMetadataStoresTheTags)
{
    auto song = (dir / "Track.MP3").string();
    write_file(song, tagged_v23("Title", "Artist", "Album", "1999"));
    auto row = fetch_path_metadata(rows, song, "item1", std::nullopt, grant);
    ASSERT_TRUE(row) << row.error().message;
    EXPECT_EQ(row->link_url, song);
    EXPECT_EQ(row->link_title, "Title");
    EXPECT_EQ(row->link_track_title, "Title");
    EXPECT_EQ(row->link_track_year, "1999");
    EXPECT_EQ(row->link_is_track, true);
    EXPECT_EQ(granted.size(), 1u);

    // The stored row answers until an update is forced, even for a removed file.
    std::filesystem::remove(song);
    // With the file gone, the same metadata_id can only come from the stored row.
    EXPECT_EQ(fetch_path_metadata(rows, song, "item1", false, grant)->metadata_id, row->metadata_id);
    EXPECT_EQ(fetch_path_metadata(rows, song, "item1", true, grant).error().message, "File does not exist");

    // The file is back but has no tag, so a forced update must clear the old title instead of
    // keeping it.
    write_file(song, silence(100));
    auto forced = fetch_path_metadata(rows, song, "item1", true, grant);
    ASSERT_TRUE(forced);
    EXPECT_NE(forced->metadata_id, row->metadata_id);
    EXPECT_EQ(forced->link_title, std::nullopt);
    EXPECT_EQ(forced->link_is_track, true);
    // The new metadata_id comes with a replaced row, not an additional one for the same item.
    EXPECT_EQ(row_count(), 1);

    // The standard library sees a leading dot as part of the name, so ".mp3" has no extension. The
    // file must exist for the case to get past the existence check.
    write_file(dir / ".mp3", "x");
    std::filesystem::create_directory(dir / "folder.mp3");
    // The cases show the order of the checks. a.wav is never created, yet the complaint is about
    // its type, so the type comes before existence; the folder passes the name checks and fails
    // only when read.
    const std::vector<std::pair<std::string, std::string>> rejections {
        { (dir / "a.wav").string(), "The file is not an MP3" },
        { (dir / "missing.mp3").string(), "File does not exist" },
        { (dir / ".mp3").string(), "Invalid file type" },
        { (dir / "folder.mp3").string(), "Failed to read MP3 file: Is a directory (os error 21)" },
    };
    for (const auto& [path, error] : rejections)
        EXPECT_EQ(fetch_path_metadata(rows, path, "item2", true, grant).error().message, error) << path;
}

TEST_F(AudioCommands, TrackMetadataForLinks)
{
    // Underscores and hyphens become spaces and the extension goes.
    EXPECT_EQ(title_from_segment("my_best-song.mp3"), "my best song");
    // Runs of separators shrink to one space, and those at either end vanish.
    EXPECT_EQ(title_from_segment("__a--b__.mp3"), "a b");
    // A repeated extension is removed completely.
    EXPECT_EQ(title_from_segment("x.mp3.mp3"), "x");

    // The body has no tag, so the title can only come from the last path segment.
    sites.on("audio.example.test", "/my_best-song.mp3",
        [](const httplib::Request& request, httplib::Response& response) { serve_with_ranges(request, response, silence(2000)); });
    auto network = sites.network();
    // With the flag before `network` set to true, the metadata is returned without being stored.
    // That is why neither an item nor a history id is needed and the table stays empty.
    auto preview = fetch_link_track_metadata(rows, "https://audio.example.test/my_best-song.mp3", std::nullopt, std::nullopt, std::nullopt, true, network);
    ASSERT_TRUE(preview) << preview.error().message;
    EXPECT_EQ(preview->link_url, "https://audio.example.test/my_best-song.mp3");
    EXPECT_EQ(preview->link_track_title, "my best song");
    EXPECT_EQ(preview->link_is_track, true);
    EXPECT_EQ(row_count(), 0);

    // The item's row is updated; a given preview is then ignored.
    models::LinkMetadata stored;
    stored.metadata_id = "m1";
    stored.item_id = "item9";
    // The fetched file has no album, so this value must be gone afterwards: the update overwrites
    // fields with empty ones and does not merge.
    stored.link_track_album = "Old album";
    store(stored);
    auto updated = fetch_link_track_metadata(rows, "https://audio.example.test/my_best-song.mp3", *preview, "item9", std::nullopt, std::nullopt, network);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->metadata_id, "m1");
    EXPECT_EQ(row_by_id("m1")->link_track_album, std::nullopt);
    EXPECT_EQ(row_by_id("m1")->link_track_title, "my best song");

    // Neither a.MP3 nor a.mp3 has a handler, so a fetch would end in a 404. The expected messages
    // are about the arguments instead, which take precedence.
    const std::vector<std::tuple<std::string, std::optional<std::string>, std::optional<std::string>, std::string>> rejections {
        { "https://audio.example.test/a.MP3", "item9", std::nullopt, "The URL is not an MP3 file" },
        { "https://audio.example.test/a.mp3", std::nullopt, std::nullopt, "Item ID or History ID is required" },
        { "https://audio.example.test/a.mp3", "nobody", std::nullopt, "No existing metadata found for the provided item ID or history ID" },
        { "", "item9", std::nullopt, "URL is empty" },
    };
    for (const auto& [url, item, history, error] : rejections)
        EXPECT_EQ(fetch_link_track_metadata(rows, url, std::nullopt, item, history, std::nullopt, network).error().message, error) << error;

    // Created only now, so that lines logged by the calls above are not part of the comparison.
    log::Capture capture;
    // The path has no handler, so the sites answer 404. The caller gets a general message, and the
    // status appears only in the log.
    auto failed = fetch_link_track_metadata(rows, "https://audio.example.test/no.mp3", std::nullopt, "item9", std::nullopt, std::nullopt, network);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "Failed to fetch MP3 metadata");
    EXPECT_EQ(capture.lines(), std::vector<std::string> { "Error checking audio file: HEAD request failed with status: 404 Not Found" });
}

}
}
