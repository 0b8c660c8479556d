/*
 * Runs whole restores against real folders and hand-made or freshly created archives, with a fake
 * in place of the live database. A typical test fills the data folder, writes an archive into a
 * second folder, calls restore() and compares the files with a map taken before. The fake's
 * counters show how far a restore came: archive checks and extraction happen before the restoring
 * state is asked for, and moving files into place happens after it. A failure at either stage has
 * to leave the data folder as it was. A few tests call the name clean-up and the size limit
 * directly.
 */
#include "fixtures.hpp"
#include "services/backup/backup_archive.hpp"
#include "services/backup/backup_list.hpp"
#include "services/backup/backup_restore.hpp"
#include "services/backup/restore_staging.hpp"
#include "db/connection.hpp"
#include "db/migrations.hpp"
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

// The files below the data folder, with the database read as its rows: a
// backup copies the database's content, not its file's page layout.
std::map<std::string, std::string> restored_view(const fs::path& data_dir)
{
    auto files = files_below(data_dir);
    std::string rows;
    for (const auto& row : database_rows(data_dir / "corvanta-db.data"))
        rows += row + "\n";
    files["corvanta-db.data"] = rows;
    return files;
}

// A sound SQLite file with a notes table but no migration record, for the case where the file
// opens well and still is not a database of this program. The bytes are read before the TempDir
// goes out of scope.
std::string database_bytes_without_schema()
{
    TempDir folder;
    run_sql(folder / "db", "CREATE TABLE notes(value TEXT);");
    return read_file(folder / "db");
}

// Stands in for the connection pool; `on_enter` sees the data folder at the
// moment the restore asks for the restoring state.
class FakeDatabase : public LiveDatabase {
public:
    // Counts the request and runs the hook before it answers, so a refused request is counted too.
    // With the two counters, 0 entered means the restore stopped early, 1 entered and 1 left means
    // it was rolled back, and 1 entered and 0 left means it succeeded.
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

// GoogleTest builds a new fixture for each test, so the folders are fresh and the counters start
// at zero. Archives go into `elsewhere` so that they neither appear among the data files nor count
// as listed backups.
struct RestoreFixture : ::testing::Test {
    const std::string new_database = database_bytes({ "restored" });
    TempDir data;
    TempDir elsewhere;
    FakeDatabase database;

    Result<std::string> restore(const fs::path& archive, PreRestoreBackup pre = PreRestoreBackup::Skip)
    {
        return restore_backup(data.path(), archive, pre, database);
    }

    fs::path write_archive(const std::vector<RawEntry>& entries)
    {
        // The name is fixed, so a second call replaces the archive of the first.
        auto path = elsewhere / "upload.zip";
        write_file(path, build_zip(entries));
        return path;
    }

    // The state a restore must leave alone when it fails.
    void expect_untouched(const std::map<std::string, std::string>& before)
    {
        // files_below covers regular files and leaves out backup archives. The loop therefore
        // looks for working folders, which may be empty, and tests that ask for a pre-restore
        // backup check list_backups themselves.
        EXPECT_EQ(files_below(data.path()), before);
        for (const auto& entry : fs::directory_iterator(data.path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".corvanta")) << entry.path();
    }

    // Makes the data differ from the backup in every way a restore must undo.
    void change_data()
    {
        // Needs the layout of fill_data_folder. One file of each kind is touched: a changed
        // database, an overwritten image and a deleted one.
        run_sql(data / "corvanta-db.data", "DELETE FROM notes; INSERT INTO notes VALUES('changed');");
        write_file(data / "clip-images/abc/abcdef.png", "overwritten image");
        fs::remove(data / "clipboard-images/xyz/xyz456.png");
    }
};

}

TEST(CleanEntryName, RemovesDotsAndSkipsRootedNames)
{
    // Each pair of dots is taken out from the left, so three dots leave one and two leave none.
    // Backslashes become slashes. The check for a rooted name has to follow the clean-up:
    // "..//etc/x" is relative as written but turns into "//etc/x". A drive letter counts as a root
    // when a slash follows, so "C:/x.txt" is skipped and "c:x.txt" is kept.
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
    auto backed_up = restored_view(data.path());
    change_data();
    write_file(data / "clipboard-images/new/added.png", "added after the backup");
    // The backed-up view has no such file, so the comparison of the two views also demands that
    // this log is gone.
    write_file(data / "corvanta-db.data-wal", "stale log of the replaced database");

    // The old rows must still be there when the restoring state is asked for: replacing the file
    // earlier would pull it from under open connections.
    database.on_enter = [&] { EXPECT_THAT(database_rows(data / "corvanta-db.data"), ElementsAre("changed")); };
    auto restored = restore(*archive);
    ASSERT_TRUE(restored) << restored.error().message;
    EXPECT_EQ(*restored, "Backup restored successfully");
    EXPECT_EQ(database.entered, 1);
    // After a success the restore does not leave the restoring state itself; it does so after a
    // rollback.
    EXPECT_EQ(database.left, 0);

    auto after = restored_view(data.path());
    // erase() answers 1 when the name was there, so this line proves that the file survived and
    // also takes it out of the comparison.
    EXPECT_EQ(after.erase("clipboard-images/new/added.png"), 1u); // files the archive does not name stay
    EXPECT_EQ(after, backed_up);
    EXPECT_THAT(database_rows(data / "corvanta-db.data"), ElementsAre("first", "second"));
    EXPECT_EQ(list_backups(data.path()).backups.size(), 1u);
}

TEST_F(RestoreFixture, PreRestoreBackupInTheSameMinuteKeepsTheChosenArchive)
{
    fill_data_folder(data.path());
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Archive names are only as fine as a minute. The name is taken before the first backup
        // and compared after the restore; if both are equal, the two backups fell into the same
        // minute and competed for one name.
        auto minute = backup_file_name();
        auto archive = create_backup_zip(data.path(), ImageInclusion::Include);
        ASSERT_TRUE(archive) << archive.error().message;
        auto archive_bytes = read_file(*archive);
        auto backed_up = restored_view(data.path());
        change_data();

        auto restored = restore(*archive, PreRestoreBackup::Create);
        ASSERT_TRUE(restored) << restored.error().message;
        if (minute != backup_file_name())
            continue; // the minute turned: the names did not meet
        EXPECT_EQ(restored_view(data.path()), backed_up);
        // Had the pre-restore backup reused the name, it would have overwritten the very archive
        // being restored with the changed data. It has to take the number 2 instead, which sorts
        // first in the list and leaves the shown date the same.
        EXPECT_EQ(read_file(*archive), archive_bytes);
        auto listed = list_backups(data.path()).backups;
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[0].filename, numbered_backup_name(fs::path(*archive).filename().string(), 2));
        EXPECT_EQ(listed[0].created_date, listed[1].created_date);
        EXPECT_THAT(database_rows(data / "corvanta-db.data"), ElementsAre("first", "second"));
        return;
    }
    FAIL() << "the minute kept turning";
}

TEST_F(RestoreFixture, FailedPreRestoreBackupStopsTheRestore)
{
    fill_data_folder(data.path());
    auto archive = create_backup_zip(data.path(), ImageInclusion::Include);
    ASSERT_TRUE(archive);
    // Without a database no backup can be made. The backup's own error must come through
    // unchanged, and the restore must stop before it asks for the restoring state, since the user
    // would have no copy to go back to.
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
    // The ending differs from the long run before it, so output cut short cannot pass for the
    // whole.
    std::string big = std::string(20000, 'q') + "end";
    auto archive = write_archive({ stored_entry("corvanta-db.data", new_database), stored_entry("clip-images/s.png", big), deflate_entry("clip-images/d.png", big),
        zstd_entry("clip-images/z.png", big) });
    // The fixtures have no maker for bzip2 entries, so the zip tool adds one to the existing
    // archive where it is installed. The cd makes the entry's name relative. The src folder exists
    // only if this branch ran, which the last check relies on.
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
    // After the clean-up each "outside" name is rooted and gets skipped: "../outside.txt", for
    // one, becomes "/outside.txt". substr(1) drops the leading slash so that the absolute path
    // appears only once ".." is removed. The final entry shows that skipped names do not stop the
    // rest of the archive from being restored.
    auto archive = write_archive({
        stored_entry("corvanta-db.data", new_database),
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
    // Flipping one bit is enough: the data unpacks well, but its checksum no longer matches.
    damaged.crc ^= 1;
    auto full = build_zip({ stored_entry("corvanta-db.data", new_database), stored_entry("clip-images/abc/abcdef.png", "new"), deflate_entry("clip-images/b.png", "second") });
    // In the second case x.png is already a staged file when the next entry needs it as a folder.
    // The third loses its last 30 bytes, which cuts into the end record that a zip reader starts
    // from. The first two fail with files already staged, so the clean-up is tested as well.
    struct Case {
        std::string archive, error;
    } cases[] = {
        { build_zip({ stored_entry("corvanta-db.data", new_database), damaged }), "Failed to extract file: invalid checksum" },
        { build_zip({ stored_entry("corvanta-db.data", new_database), stored_entry("clip-images/x.png", "x"), stored_entry("clip-images/x.png/y", "y") }), "Failed to create parent directory: " },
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
    // All entries are unpacked beside the live data first, so none of these failures disturbs the
    // database.
    EXPECT_EQ(database.entered, 0);
}

TEST_F(RestoreFixture, FailureWhileMovingIntoPlaceIsRolledBack)
{
    fill_data_folder(data.path());
    write_file(data / "corvanta-db.data-wal", "wal");
    auto before = files_below(data.path());
    // "clipboard-images/xyz" is a folder in the data folder but a file in the archive.
    auto archive = write_archive({ stored_entry("corvanta-db.data", new_database), stored_entry("clip-images/aaa.png", "new"), stored_entry("clipboard-images/xyz", "a file") });
    auto restored = restore(archive);
    ASSERT_FALSE(restored);
    EXPECT_THAT(restored.error().message, ::testing::StartsWith("Failed to create file: Is a directory"));
    // Unpacking succeeds because the staging folder has no xyz folder in the way; the clash shows
    // only when files are moved. By then the restoring state has been entered, so it has to be
    // left again, and new files such as aaa.png have to disappear.
    EXPECT_EQ(database.entered, 1);
    EXPECT_EQ(database.left, 1);
    expect_untouched(before);
}

TEST_F(RestoreFixture, RefusedRestoringStateChangesNothing)
{
    fill_data_folder(data.path());
    auto before = files_below(data.path());
    // The archive is sound, so the refusal is the one thing that can stop this restore; the staged
    // files still have to be cleaned up.
    database.refuse = true;
    auto restored = restore(write_archive({ stored_entry("corvanta-db.data", new_database) }));
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.error().message, "No connection to the database: busy");
    expect_untouched(before);
}

TEST_F(RestoreFixture, ChecksThePathBeforeAnythingElse)
{
    fill_data_folder(data.path());
    // The ending is compared with its case, as in the backup list. The second restore asks for a
    // pre-restore backup, and the empty list afterwards proves that the path was checked before
    // one was made.
    write_file(elsewhere / "backup.ZIP", build_zip({ stored_entry("x", "y") }));
    EXPECT_EQ(restore(elsewhere / "missing.zip").error().message, "Backup file does not exist");
    EXPECT_EQ(restore(elsewhere / "backup.ZIP", PreRestoreBackup::Create).error().message, "Backup file must be a zip file");
    EXPECT_TRUE(list_backups(data.path()).backups.empty());
    EXPECT_FALSE(fs::exists(data / "x"));
}

TEST_F(RestoreFixture, RefusesArchivesWithoutASoundDatabaseAndChangesNothing)
{
    fill_data_folder(data.path());
    auto before = files_below(data.path());
    auto damaged = new_database;
    // The file header at the front stays whole, so SQLite still recognises the file and the damage
    // has to be found by looking at its pages.
    damaged.replace(damaged.size() / 2, 4096, std::string(4096, '\x5A'));
    TempDir newer;
    make_database(newer / "db", { "x" });
    // A recorded version beyond the program's own migrations marks a newer schema.
    run_sql(newer / "db", "INSERT INTO schema_migrations(version) VALUES ('99990101000000')");
    TempDir stripped;
    make_database(stripped / "db", { "x" });
    // The migration record stays complete while a table is gone, so the record alone must not be
    // enough to accept a file.
    run_sql(stripped / "db", "DROP TABLE settings");
    // A trailing slash makes an entry a folder, so "corvanta-db.data/" does not count as the
    // database. An empty file is a valid, empty database to SQLite, which is why that case fails
    // on the migration record and not on the file format.
    struct Case {
        std::vector<RawEntry> entries;
        std::string error;
    } cases[] = {
        { {}, "Backup file holds no database" },
        { { stored_entry("clip-images/a.png", "image") }, "Backup file holds no database" },
        { { stored_entry("corvanta-db.data/", "") }, "Backup file holds no database" },
        { { stored_entry("corvanta-db.data", "not a database at all, just text") }, "Backup file holds no valid database: file is not a database" },
        { { stored_entry("corvanta-db.data", "") }, "Backup file holds no valid database: it holds no migration record" },
        { { stored_entry("corvanta-db.data", database_bytes_without_schema()) }, "Backup file holds no valid database: it holds no migration record" },
        { { stored_entry("corvanta-db.data", damaged) }, "Backup file holds no valid database: " },
        { { stored_entry("corvanta-db.data", read_file(newer / "db")) }, "Backup file holds no valid database: it was made by a newer version of the program" },
        { { stored_entry("corvanta-db.data", read_file(stripped / "db")) }, "Backup file holds no valid database: " },
    };
    for (const auto& c : cases) {
        auto restored = restore(write_archive(c.entries), PreRestoreBackup::Create);
        ASSERT_FALSE(restored) << c.error;
        EXPECT_THAT(restored.error().message, ::testing::StartsWith(c.error));
        expect_untouched(before);
        EXPECT_TRUE(list_backups(data.path()).backups.empty()) << "no pre-restore backup for a refused archive";
    }
    EXPECT_EQ(database.entered, 0);
}

TEST_F(RestoreFixture, OlderSchemaLevelIsRestored)
{
    TempDir old;
    {
        // The inner block closes the connection before the file is read into an archive. Two
        // migrations give a schema older than the program's.
        auto connection = corvanta::db::Connection::open((old / "db").string());
        ASSERT_TRUE(connection);
        const auto& all = corvanta::db::built_in_migrations();
        std::vector<corvanta::db::Migration> first(all.begin(), all.begin() + 2);
        ASSERT_TRUE(corvanta::db::apply_migrations(**connection, first));
    }
    fill_data_folder(data.path());
    auto restored = restore(write_archive({ stored_entry("corvanta-db.data", read_file(old / "db")) }));
    ASSERT_TRUE(restored) << restored.error().message;
    // Equal bytes show that the restore does not upgrade the schema itself.
    EXPECT_EQ(read_file(data / "corvanta-db.data"), read_file(old / "db"));
}

TEST_F(RestoreFixture, SkipsEntriesOutsideTheDatabaseAndImageFolders)
{
    fill_data_folder(data.path());
    // Folder names have to match as whole path parts: clip-images-extra begins with clip-images
    // and is still skipped. The entry ending in a slash holds no data but must produce its folder.
    // The settings file is passed over, so a backup does not change settings.
    auto archive = write_archive({
        stored_entry("corvanta-db.data", new_database),
        stored_entry("corvanta_settings.yaml", "custom_db_path: /tmp/elsewhere\n"),
        stored_entry("notes/readme.txt", "not ours"),
        stored_entry("clip-images-extra/x.png", "not ours"),
        stored_entry("clip-images/new.png", "image"),
        stored_entry("clipboard-images/sub/", ""),
    });
    auto restored = restore(archive);
    ASSERT_TRUE(restored) << restored.error().message;
    EXPECT_FALSE(fs::exists(data / "corvanta_settings.yaml"));
    EXPECT_FALSE(fs::exists(data / "notes"));
    EXPECT_FALSE(fs::exists(data / "clip-images-extra"));
    EXPECT_EQ(read_file(data / "clip-images/new.png"), "image");
    EXPECT_TRUE(fs::is_directory(data / "clipboard-images/sub"));
    EXPECT_THAT(database_rows(data / "corvanta-db.data"), ElementsAre("restored"));
}

TEST_F(RestoreFixture, RefusesAnArchiveLargerThanTheCapBeforeWriting)
{
    fill_data_folder(data.path());
    auto before = files_below(data.path());
    // 2,000 entries that each declare 1 GiB: refused from the directory alone.
    std::vector<RawEntry> entries { stored_entry("corvanta-db.data", new_database) };
    for (int i = 0; i < 2000; ++i) {
        auto entry = stored_entry("clip-images/" + std::to_string(i) + ".png", "");
        // Only the declared size is raised; the entry's data stays empty. 2000 entries of 1 GiB
        // give the 2000.0 GB in the message, beside which the database is too small to show. The
        // free space varies by machine, so the check stops before it.
        entry.size = uint64_t(1) << 30;
        entries.push_back(entry);
    }
    auto restored = restore(write_archive(entries), PreRestoreBackup::Create);
    ASSERT_FALSE(restored);
    EXPECT_THAT(restored.error().message, ::testing::StartsWith("Backup file is too large to restore: its files take 2000.0 GB and the data folder has room for "));
    expect_untouched(before);
    EXPECT_TRUE(list_backups(data.path()).backups.empty());
}

TEST(RestoreSizeLimit, StaysBelowTheFixedCapAndTheFreeSpace)
{
    constexpr uint64_t gib = uint64_t(1) << 30;
    // The limit is the free space less 256 MiB, but at most 64 GiB: 1000 GiB free gives 64 GiB,
    // and 10 GiB free gives 9.75 GiB. With 100 bytes free the subtraction must stop at 0, since an
    // unsigned value would wrap to a huge limit.
    EXPECT_EQ(restore_size_limit(1000 * gib), 64 * gib);
    EXPECT_EQ(restore_size_limit(10 * gib), 10 * gib - (uint64_t(256) << 20));
    EXPECT_EQ(restore_size_limit(100), 0u);
}

TEST_F(RestoreFixture, WalModeBackupRestoresWithoutCompanionFiles)
{
    fill_data_folder(data.path());
    // In WAL mode a new row can sit in the log and not yet in the main file, so a plain copy of
    // that file could miss 'third'.
    run_sql(data / "corvanta-db.data", "PRAGMA journal_mode=WAL; INSERT INTO notes VALUES('third');");
    auto archive = create_backup_zip(data.path(), ImageInclusion::Include);
    ASSERT_TRUE(archive) << archive.error().message;
    change_data();
    auto restored = restore(*archive);
    ASSERT_TRUE(restored) << restored.error().message;
    // This has to come before the rows are read, because opening a database in WAL mode makes
    // SQLite create these files.
    for (const char* companion : { "corvanta-db.data-wal", "corvanta-db.data-shm" })
        EXPECT_FALSE(fs::exists(data / companion)) << companion;
    EXPECT_THAT(database_rows(data / "corvanta-db.data"), ElementsAre("first", "second", "third"));
}
