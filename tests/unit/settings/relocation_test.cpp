/*
 * Moves, copies or merely repoints the application's data folder on a real file system and checks
 * the state left behind. A relocation touches three things that must agree: the files in the old
 * and new folders, the folder recorded in the user configuration, and the pool that the test's
 * Database serves. Queries go through that Database, so their results tell which database is live,
 * with a marker row separating the old data from a fresh one. Other tests hold connections open,
 * force a copy to fail, and check how a chosen folder is classified and validated.
 */
#include "data_folder_fixture.hpp"
#include "storage/user_config.hpp"

#include <sys/stat.h>
#include <thread>

namespace corvanta::settings {
namespace {

namespace fs = std::filesystem;

class RelocationTest : public testing::DataFolderFixture {
protected:
    void SetUp() override
    {
        // The base must run first: it sets m_default and opens the pool that exec uses.
        DataFolderFixture::SetUp();
        exec("INSERT INTO settings (name, value_text) VALUES ('marker', 'kept')");
        testing::write_file(m_default / "clip-images/abc/abcdef.png", "clip image");
        testing::write_file(m_default / "clipboard-images/xyz/xyzabc.png", "history image");
    }

    // The default target sits two levels below the temporary folder, so relocating must create the
    // parent as well.
    fs::path target(const std::string& name = "new/corvanta-data") const { return m_elsewhere.path() / name; }

    static std::optional<std::string> recorded_folder() { return storage::read_user_config().custom_db_path; }

    static bool holds_all_data(const fs::path& folder)
    {
        // The database is only checked for existence here; its contents are checked through
        // queries instead.
        return fs::exists(folder / "corvanta-db.data") && testing::read_file(folder / "clip-images/abc/abcdef.png") == "clip image"
            && testing::read_file(folder / "clipboard-images/xyz/xyzabc.png") == "history image";
    }

    // Rows of every table, so a move can show that nothing was lost.
    std::vector<std::int64_t> row_counts()
    {
        // Counted through the live pool, so calling this before and after a move compares the old
        // database with the new one.
        std::vector<std::int64_t> counts;
        for (const char* table : { "collections", "items", "tabs", "collection_menu", "collection_clips",
                 "clipboard_history", "link_metadata", "settings" })
            counts.push_back(count(std::string("SELECT count(*) FROM ") + table));
        return counts;
    }

    static bool has_temporary_files(const fs::path& folder)
    {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with(".tmp"))
                return true;
        return false;
    }

    testing::TempDir m_elsewhere;
};

TEST_F(RelocationTest, MoveCopiesEverythingThenRemovesTheOldItems)
{
    auto rows = row_counts();
    auto answer = cmd_set_and_relocate_data(m_database, target().string(), "move");
    ASSERT_TRUE(answer) << answer.error().message;
    // The operation word goes into the message unchanged, hence move and not moved.
    EXPECT_EQ(*answer, "Data successfully move to " + target().string() + ". Please restart the application.");
    EXPECT_TRUE(holds_all_data(target()));
    EXPECT_FALSE(has_temporary_files(target()));
    EXPECT_EQ(recorded_folder(), target().string());
    EXPECT_EQ(m_database.pool()->path(), (target() / "corvanta-db.data").string());
    EXPECT_EQ(count("SELECT count(*) FROM settings WHERE name = 'marker'"), 1);
    EXPECT_EQ(row_counts(), rows);
    for (const char* item : { "corvanta-db.data", "clip-images", "clipboard-images" })
        EXPECT_FALSE(fs::exists(m_default / item)) << item;
    // Only the database and the two image folders leave the default folder; this file stays.
    EXPECT_TRUE(fs::exists(m_default / "corvanta_settings.yaml"));
}

TEST_F(RelocationTest, MoveTakesTheDatabaseCompanionFilesAlong)
{
    // A stale log beside a database of the same name in either folder would
    // be replayed into whatever database takes that name next.
    fs::create_directories(target());
    for (const char* suffix : { "-wal", "-shm", "-journal" })
        corvanta::testing::write_file(target() / ("corvanta-db.data" + std::string(suffix)), "stale");
    // Beside the live database the write-ahead log is live, not stale: the move
    // must still leave no companion file behind.
    auto answer = cmd_set_and_relocate_data(m_database, target().string(), "move");
    ASSERT_TRUE(answer) << answer.error().message;
    for (const char* suffix : { "-wal", "-shm", "-journal" }) {
        EXPECT_FALSE(fs::exists(m_default / ("corvanta-db.data" + std::string(suffix)))) << suffix;
        // A file with this name may exist again, because the live database can create its own;
        // only the planted text must be gone.
        auto beside_new = target() / ("corvanta-db.data" + std::string(suffix));
        EXPECT_TRUE(!fs::exists(beside_new) || corvanta::testing::read_file(beside_new) != "stale") << suffix;
    }
    EXPECT_EQ(count("SELECT count(*) FROM settings WHERE name = 'marker'"), 1);
}

TEST_F(RelocationTest, CopyKeepsTheOldItemsAndRevertReturnsToThem)
{
    // The target already holds data here: a file with the same name is overwritten, while
    // extra.png, which the old folder lacks, survives.
    testing::write_file(target() / "clip-images/abc/abcdef.png", "replaced");
    testing::write_file(target() / "clip-images/extra.png", "extra");
    auto answer = cmd_set_and_relocate_data(m_database, target().string(), "copy");
    ASSERT_TRUE(answer) << answer.error().message;
    EXPECT_EQ(*answer, "Data successfully copy to " + target().string() + ". Please restart the application.");
    EXPECT_TRUE(holds_all_data(target()));
    EXPECT_TRUE(holds_all_data(m_default));
    EXPECT_EQ(testing::read_file(target() / "clip-images/extra.png"), "extra");
    exec("DELETE FROM settings WHERE name = 'marker'"); // on the copy only

    auto reverted = cmd_revert_to_default_data_location(m_database);
    ASSERT_TRUE(reverted) << reverted.error().message;
    EXPECT_EQ(*reverted, "Custom database location setting removed successfully.");
    EXPECT_FALSE(recorded_folder());
    // The marker was deleted from the copy alone, so finding it again proves that the pool serves
    // the old database.
    EXPECT_EQ(count("SELECT count(*) FROM settings WHERE name = 'marker'"), 1);
    // Reverting with nothing recorded succeeds with the same answer.
    EXPECT_EQ(*cmd_revert_to_default_data_location(m_database), "Custom database location setting removed successfully.");
}

TEST_F(RelocationTest, NoneOnlyPointsAtTheFolder)
{
    auto answer = cmd_set_and_relocate_data(m_database, target("picked").string(), "none");
    ASSERT_TRUE(answer) << answer.error().message;
    EXPECT_EQ(*answer, "Data successfully none to " + target("picked").string() + ". Please restart the application.");
    EXPECT_FALSE(fs::exists(target("picked") / "clip-images"));
    EXPECT_TRUE(holds_all_data(m_default));
    // A fresh database with the current schema, ready for use.
    EXPECT_EQ(count("SELECT count(*) FROM settings WHERE name = 'marker'"), 0);
    EXPECT_EQ(recorded_folder(), target("picked").string());
}

TEST_F(RelocationTest, RelativeFolderIsRecordedAbsolute)
{
    auto working = fs::current_path();
    fs::current_path(m_elsewhere.path());
    auto answer = cmd_set_and_relocate_data(m_database, "relative-data", "copy");
    // The working folder belongs to the whole process, so it is restored before an ASSERT can
    // return early.
    fs::current_path(working);
    ASSERT_TRUE(answer) << answer.error().message;
    // A relative path would point elsewhere after a start from another working folder.
    EXPECT_EQ(recorded_folder(), (m_elsewhere.path() / "relative-data").string());
    EXPECT_TRUE(holds_all_data(m_elsewhere.path() / "relative-data"));
}

TEST_F(RelocationTest, ConnectionInUseDuringAMoveKeepsItsDatabase)
{
    // This connection belongs to the old pool and outlives the command, so the old database stays
    // in use throughout.
    auto held = m_database.connection().value();
    auto answer = cmd_set_and_relocate_data(m_database, target().string(), "move");
    ASSERT_TRUE(answer) << answer.error().message;
    auto old = [&](const char* item) { return (m_default / item).string(); };
    // The held connection keeps the write-ahead log and its index beside the old database.
    EXPECT_EQ(*answer, "Data successfully moved to " + target().string() + ". Please restart the application, and delete these old files: "
            + old("corvanta-db.data") + ", " + old("corvanta-db.data-wal") + ", " + old("corvanta-db.data-shm") + ", " + old("clip-images")
            + ", " + old("clipboard-images"));
    EXPECT_TRUE(holds_all_data(m_default));
    EXPECT_TRUE(holds_all_data(target()));
    EXPECT_EQ(sqlite3_exec(held->handle(), "SELECT * FROM settings", nullptr, nullptr, nullptr), SQLITE_OK);
}

TEST_F(RelocationTest, OldItemsGoOnceTheOldPoolDrains)
{
    auto held = std::make_unique<db::PooledConnection>(m_database.connection().value());
    std::thread release([&] {
        // The delay lets the move meet a busy pool. The command must wait past it, since the
        // message below lists no leftover files.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        held.reset();
    });
    auto answer = cmd_set_and_relocate_data(m_database, target().string(), "move");
    // Joined before the ASSERT, because destroying a joinable thread ends the process.
    release.join();
    ASSERT_TRUE(answer) << answer.error().message;
    EXPECT_EQ(*answer, "Data successfully move to " + target().string() + ". Please restart the application.");
    EXPECT_FALSE(fs::exists(m_default / "corvanta-db.data"));
}

TEST_F(RelocationTest, RefusalsLeaveTheRecordAndThePoolAlone)
{
    // Kept to compare by identity: a refusal must not swap the pool.
    auto pool = m_database.pool();
    struct Case {
        fs::path folder;
        const char* operation;
        std::string error;
    };
    // The operation must match in lower case, so Move is refused like the empty text. A target
    // inside one of the image folders would be part of the tree being copied, and the current
    // folder itself gets its own message.
    const Case cases[] = {
        { target("a"), "Move", "Invalid operation specified. Use 'move', 'copy', or 'none'." },
        { target("b"), "", "Invalid operation specified. Use 'move', 'copy', or 'none'." },
        { m_default / "clip-images/inside", "copy", "The new folder is inside the images of the old one" },
        { m_default, "copy", "The data is already in this folder" },
        { m_default / "clipboard-images", "move", "The new folder is inside the images of the old one" },
    };
    for (const auto& c : cases) {
        auto answer = cmd_set_and_relocate_data(m_database, c.folder.string(), c.operation);
        // An unexpected success shows up as answered instead of reading an error that is not
        // there.
        EXPECT_EQ(answer ? "answered" : answer.error().message, c.error) << c.folder;
    }
    EXPECT_TRUE(fs::is_directory(target("a"))); // made before the word is looked at
    EXPECT_FALSE(recorded_folder());
    EXPECT_EQ(m_database.pool(), pool);
    EXPECT_TRUE(holds_all_data(m_default));
}

TEST_F(RelocationTest, FailedCopyRemovesWhatItCreated)
{
    // A named pipe is neither a regular file nor a folder, so it makes the copy of
    // clipboard-images fail.
    ASSERT_EQ(::mkfifo((m_default / "clipboard-images/pipe").c_str(), 0644), 0);
    auto answer = cmd_set_and_relocate_data(m_database, target().string(), "move");
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().message, "Failed to copy clipboard-images: Path \"" + (m_default / "clipboard-images/pipe").string() + "\" is not a file!");
    EXPECT_TRUE(fs::is_directory(target()));
    // The folder made for the relocation stays, but nothing copied into it may remain.
    EXPECT_TRUE(fs::is_empty(target()));
    EXPECT_TRUE(holds_all_data(m_default));
    EXPECT_FALSE(recorded_folder());
}

TEST_F(RelocationTest, PickedFolderIsClassified)
{
    auto folder = [&](const std::string& name) { return m_elsewhere.path() / name; };
    fs::create_directories(folder("empty"));
    fs::create_directories(folder("data/corvanta-data"));
    fs::create_directories(folder("full/corvanta-data"));
    testing::write_file(folder("full/corvanta-data/corvanta-db.data"), "");
    testing::write_file(folder("local/local.corvanta-db.data"), "");
    testing::write_file(folder("other/notes.txt"), "");
    testing::write_file(folder("plain.txt"), "");
    struct Case {
        fs::path path;
        const char* status;
    };
    // A missing path and a plain file both count as Empty. A corvanta-data subfolder gives
    // HasCorvantaDataSubfolder while it is empty, but IsCorvantaDataAndNotEmpty once a database is
    // in it, and local.corvanta-db.data counts as a database name too.
    const Case cases[] = {
        { folder("missing"), "Empty" }, { folder("plain.txt"), "Empty" }, { folder("empty"), "Empty" },
        { folder("data"), "HasCorvantaDataSubfolder" }, { folder("data/corvanta-data"), "Empty" },
        { folder("full"), "IsCorvantaDataAndNotEmpty" }, { folder("local"), "IsCorvantaDataAndNotEmpty" },
        { folder("other"), "NotEmpty" }, { folder("full/corvanta-data"), "IsCorvantaDataAndNotEmpty" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(cmd_check_custom_data_path(c.path.string()).value_or("failed"), c.status) << c.path;
}

TEST_F(RelocationTest, FolderChecks)
{
    auto folder = m_elsewhere.path();
    // The .. is refused by its mere presence, even though a/../b would stay inside the folder.
    EXPECT_EQ(cmd_validate_custom_db_path((folder / "a/../b").string()).error().message, "Path traversal not allowed");
    EXPECT_TRUE(cmd_validate_custom_db_path(folder.string()).value_or(false));
    // The check writes a probe file and must remove it afterwards.
    EXPECT_FALSE(fs::exists(folder / ".tmp_corvanta_writable_check"));
    testing::write_file(folder / "file.txt", "");
    EXPECT_EQ(cmd_validate_custom_db_path((folder / "file.txt").string()).error().message,
        "Path " + (folder / "file.txt").string() + " is not a directory.");
    auto missing = (folder / "missing").string();
    EXPECT_EQ(cmd_validate_custom_db_path(missing).error().message,
        "Directory " + missing + " is not writable: No such file or directory (os error 2)");
    // A link in the probe's place is never written through.
    fs::create_symlink(folder / "file.txt", folder / ".tmp_corvanta_writable_check");
    testing::write_file(folder / "file.txt", "keep");
    EXPECT_FALSE(cmd_validate_custom_db_path(folder.string()));
    EXPECT_EQ(testing::read_file(folder / "file.txt"), "keep");

    EXPECT_TRUE(cmd_create_directory((folder / "x/y/z").string()));
    EXPECT_TRUE(fs::is_directory(folder / "x/y/z"));
    // file.txt is a regular file, so no folder can be created beneath it.
    EXPECT_EQ(cmd_create_directory((folder / "file.txt/sub").string()).error().message,
        "Failed to create directory " + (folder / "file.txt/sub").string() + ": Not a directory (os error 20)");
}

}
}
