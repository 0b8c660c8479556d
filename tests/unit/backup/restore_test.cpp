#include "fixtures.hpp"
#include "services/backup/backup_archive.hpp"
#include "services/backup/backup_list.hpp"
#include "services/backup/backup_restore.hpp"
#include "support/temp_dir.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace corvanta::backup;
using namespace corvanta::backup::testing;
using corvanta::Result;
using corvanta::Status;
using corvanta::testing::TempDir;
using corvanta::testing::read_file;
using corvanta::testing::write_file;
using ::testing::ElementsAre;

namespace {

// Stands in for the connection pool; `on_enter` sees the data folder at the
// moment the restore asks for the restoring state.
class FakeDatabase : public LiveDatabase {
public:
    Status enter_restoring_state() override
    {
        ++entered;
        if (on_enter)
            on_enter();
        return refuse ? Status(std::unexpected(corvanta::Error("No connection to the database: busy"))) : Status {};
    }
    void leave_restoring_state() override { ++left; }

    int entered = 0;
    int left = 0;
    bool refuse = false;
    std::function<void()> on_enter;
};

struct RestoreFixture : ::testing::Test {
    TempDir data;
    TempDir elsewhere;
    FakeDatabase database;

    Result<std::string> restore(const fs::path& archive, PreRestoreBackup pre = PreRestoreBackup::Skip)
    {
        return restore_backup(data.path(), archive, pre, database);
    }

    fs::path write_archive(const std::vector<RawEntry>& entries)
    {
        auto path = elsewhere / "upload.zip";
        write_file(path, build_zip(entries));
        return path;
    }

    // The state a restore must leave alone when it fails.
    void expect_untouched(const std::map<std::string, std::string>& before)
    {
        EXPECT_EQ(files_below(data.path()), before);
        for (const auto& entry : fs::directory_iterator(data.path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".corvanta")) << entry.path();
    }

    // Makes the data differ from the backup in every way a restore must undo.
    void change_data()
    {
        run_sql(data / "corvanta-db.data", "DELETE FROM notes; INSERT INTO notes VALUES('changed');");
        write_file(data / "clip-images/abc/abcdef.png", "overwritten image");
        fs::remove(data / "clipboard-images/xyz/xyz456.png");
    }
};

}

TEST(CleanEntryName, RemovesDotsAndSkipsRootedNames)
{
    struct Case {
        const char* raw;
        std::optional<std::string> cleaned;
    } cases[] = {
        { "clip-images/a...png", "clip-images/a.png" },
        { "clip-images/a..png", "clip-images/apng" },
        { "a..b.png", "ab.png" },
        { "clip-images\\abc\\x.png", "clip-images/abc/x.png" },
        { "../../x.txt", std::nullopt },   // becomes //x.txt
        { "..\\..\\x.txt", std::nullopt },
        { "/etc/passwd", std::nullopt },
        { "..//etc/x", std::nullopt },      // absolute only after the clean-up
        { "....//x", std::nullopt },
        { "C:/x.txt", std::nullopt },
        { "c:x.txt", "c:x.txt" },
        { ".../x", "./x" },
        { "folder/", "folder/" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(clean_entry_name(c.raw), c.cleaned) << c.raw;
}

TEST_F(RestoreFixture, RoundTripBringsBackEveryByteAndKeepsNewFiles)
{
    fill_data_folder(data.path());
    auto archive = create_backup_zip(data.path(), ImageInclusion::Include);
    ASSERT_TRUE(archive) << archive.error().message;
    auto backed_up = files_below(data.path());
    change_data();
    write_file(data / "clipboard-images/new/added.png", "added after the backup");
    write_file(data / "corvanta-db.data-wal", "stale log of the replaced database");

    database.on_enter = [&] { EXPECT_THAT(database_rows(data / "corvanta-db.data"), ElementsAre("changed")); };
    auto restored = restore(*archive);
    ASSERT_TRUE(restored) << restored.error().message;
    EXPECT_EQ(*restored, "Backup restored successfully");
    EXPECT_EQ(database.entered, 1);
    EXPECT_EQ(database.left, 0);

    auto after = files_below(data.path());
    EXPECT_EQ(after.erase("clipboard-images/new/added.png"), 1u); // files the archive does not name stay
    EXPECT_EQ(after, backed_up);
    EXPECT_THAT(database_rows(data / "corvanta-db.data"), ElementsAre("first", "second"));
    EXPECT_EQ(list_backups(data.path()).backups.size(), 1u);
}

TEST_F(RestoreFixture, PreRestoreBackupInTheSameMinuteDoesNotSpoilTheRestore)
{
    fill_data_folder(data.path());
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto minute = backup_file_name();
        auto archive = create_backup_zip(data.path(), ImageInclusion::Include);
        ASSERT_TRUE(archive) << archive.error().message;
        auto backed_up = files_below(data.path());
        change_data();
        auto changed = files_below(data.path());
        database.on_enter = [&] { EXPECT_TRUE(fs::exists(*archive)); };

        auto restored = restore(*archive, PreRestoreBackup::Create);
        ASSERT_TRUE(restored) << restored.error().message;
        if (minute != backup_file_name())
            continue; // the minute turned: the names did not meet
        EXPECT_EQ(files_below(data.path()), backed_up);
        // The archive's name now holds the pre-restore backup, which restores the changed data.
        FakeDatabase second;
        ASSERT_TRUE(restore_backup(data.path(), *archive, PreRestoreBackup::Skip, second));
        changed["clipboard-images/xyz/xyz456.png"] = backed_up["clipboard-images/xyz/xyz456.png"]; // restores delete nothing
        EXPECT_EQ(files_below(data.path()), changed);
        return;
    }
    FAIL() << "the minute kept turning";
}

TEST_F(RestoreFixture, FailedPreRestoreBackupStopsTheRestore)
{
    fill_data_folder(data.path());
    auto archive = create_backup_zip(data.path(), ImageInclusion::Include);
    ASSERT_TRUE(archive);
    fs::remove(data / "corvanta-db.data");
    auto before = files_below(data.path());
    auto restored = restore(*archive, PreRestoreBackup::Create);
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.error().message, "Database file not found at: " + (data / "corvanta-db.data").string());
    EXPECT_EQ(database.entered, 0);
    expect_untouched(before);
}

TEST_F(RestoreFixture, RestoresEveryCompressionMethod)
{
    make_database(data / "corvanta-db.data", { "x" });
    std::string big = std::string(20000, 'q') + "end";
    auto archive = write_archive({ stored_entry("clip-images/s.png", big), deflate_entry("clip-images/d.png", big),
        zstd_entry("clip-images/z.png", big) });
    if (run_command("command -v zip >/dev/null").status == 0) {
        write_file(elsewhere / "src/clipboard-images/b.png", big);
        ASSERT_EQ(run_command("cd '" + (elsewhere / "src").string() + "' && zip -q -Z bzip2 '" + archive.string() + "' clipboard-images/b.png").status, 0);
    }
    auto restored = restore(archive);
    ASSERT_TRUE(restored) << restored.error().message;
    for (const char* name : { "clip-images/s.png", "clip-images/d.png", "clip-images/z.png" })
        EXPECT_EQ(read_file(data / name), big) << name;
    if (fs::exists(elsewhere / "src"))
        EXPECT_EQ(read_file(data / "clipboard-images/b.png"), big);
}

TEST_F(RestoreFixture, HostileNamesWriteNothingOutsideTheDataFolder)
{
    fill_data_folder(data.path());
    auto outside = elsewhere / "outside.txt";
    auto archive = write_archive({
        stored_entry("../outside.txt", "escaped"),
        stored_entry("../../" + outside.string(), "escaped"),
        stored_entry(outside.string(), "escaped"),
        stored_entry("..//" + outside.string().substr(1), "escaped"),
        stored_entry("..\\..\\outside.txt", "escaped"),
        stored_entry("C:/outside.txt", "escaped"),
        stored_entry("clip-images/a...png", "inside"),
    });
    auto restored = restore(archive);
    ASSERT_TRUE(restored) << restored.error().message;
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(read_file(data / "clip-images/a.png"), "inside");
    EXPECT_EQ(fs::directory_entry(elsewhere.path()).exists(), true);
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()), 1); // only upload.zip
}

TEST_F(RestoreFixture, FailingEntryLeavesTheDataAsItWas)
{
    fill_data_folder(data.path());
    write_file(data / "corvanta-db.data-wal", "wal");
    auto before = files_below(data.path());
    auto damaged = deflate_entry("clip-images/b.png", "second");
    damaged.crc ^= 1;
    auto full = build_zip({ stored_entry("corvanta-db.data", "new database"), stored_entry("clip-images/abc/abcdef.png", "new"), deflate_entry("clip-images/b.png", "second") });
    struct Case {
        std::string archive, error;
    } cases[] = {
        { build_zip({ stored_entry("corvanta-db.data", "new database"), damaged }), "Failed to extract file: invalid checksum" },
        { build_zip({ stored_entry("corvanta-db.data", "new database"), stored_entry("corvanta-db.data/x", "y") }), "Failed to create parent directory: " },
        { full.substr(0, full.size() - 30), "Failed to read backup file: " },
        { "not a zip at all", "Failed to read backup file: " },
    };
    for (const auto& c : cases) {
        write_file(elsewhere / "upload.zip", c.archive);
        auto restored = restore(elsewhere / "upload.zip");
        ASSERT_FALSE(restored);
        EXPECT_THAT(restored.error().message, ::testing::StartsWith(c.error));
        expect_untouched(before);
    }
    EXPECT_EQ(database.entered, 0);
}

TEST_F(RestoreFixture, FailureWhileMovingIntoPlaceIsRolledBack)
{
    fill_data_folder(data.path());
    write_file(data / "corvanta-db.data-wal", "wal");
    auto before = files_below(data.path());
    // "clip-images" is a folder in the data folder but a file in the archive.
    auto archive = write_archive({ stored_entry("corvanta-db.data", "new database"), stored_entry("aaa.txt", "new"), stored_entry("clip-images", "a file") });
    auto restored = restore(archive);
    ASSERT_FALSE(restored);
    EXPECT_THAT(restored.error().message, ::testing::StartsWith("Failed to create file: Is a directory"));
    EXPECT_EQ(database.entered, 1);
    EXPECT_EQ(database.left, 1);
    expect_untouched(before);
}

TEST_F(RestoreFixture, RefusedRestoringStateChangesNothing)
{
    fill_data_folder(data.path());
    auto before = files_below(data.path());
    database.refuse = true;
    auto restored = restore(write_archive({ stored_entry("corvanta-db.data", "new database") }));
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.error().message, "No connection to the database: busy");
    expect_untouched(before);
}

TEST_F(RestoreFixture, ChecksThePathBeforeAnythingElse)
{
    fill_data_folder(data.path());
    write_file(elsewhere / "backup.ZIP", build_zip({ stored_entry("x", "y") }));
    EXPECT_EQ(restore(elsewhere / "missing.zip").error().message, "Backup file does not exist");
    EXPECT_EQ(restore(elsewhere / "backup.ZIP", PreRestoreBackup::Create).error().message, "Backup file must be a zip file");
    EXPECT_TRUE(list_backups(data.path()).backups.empty());
    EXPECT_FALSE(fs::exists(data / "x"));
}
