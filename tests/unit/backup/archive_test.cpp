/*
 * Checks how a data folder becomes a backup archive, how the database snapshot inside it is taken,
 * and how times turn into DOS fields. Most tests fill a temporary folder, call create_backup_zip,
 * and look at the returned path or error, the entry names read back from the archive, and what is
 * left in the folder. One test hands the archive to the unzip tools, so the format is also judged
 * by an outside reader. A failed backup must leave neither an archive nor a working file.
 */
#include "fixtures.hpp"
#include "services/backup/backup_archive.hpp"
#include "services/backup/database_snapshot.hpp"
#include "services/backup/zip_format.hpp"
#include "services/backup/zip_reader.hpp"
#include "support/temp_dir.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace fs = std::filesystem;
using namespace corvanta::backup;
using namespace corvanta::backup::testing;
using corvanta::testing::TempDir;
using corvanta::testing::read_file;
using corvanta::testing::write_file;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

std::vector<std::string> entry_names(const fs::path& archive)
{
    auto reader = zip::ZipReader::open(archive);
    EXPECT_TRUE(reader.has_value());
    std::vector<std::string> names;
    for (const auto& entry : reader->entries())
        names.push_back(entry.name);
    return names;
}

// Leftovers of a backup other than finished archives.
std::vector<std::string> stray_files(const fs::path& data_dir)
{
    std::vector<std::string> stray;
    for (const auto& entry : fs::directory_iterator(data_dir)) {
        auto name = entry.path().filename().string();
        // The leading dot keeps the database and finished archives out; only the top level is
        // searched.
        if (name.starts_with(".corvanta"))
            stray.push_back(name);
    }
    return stray;
}

}

TEST(BackupArchive, NameCarriesTheLocalMinute)
{
    setenv("TZ", "UTC", 1);
    // The C library takes up the new TZ here, so local time equals UTC. The name drops seconds
    // rather than rounding: 09:30:59 gives 09-30.
    tzset();
    auto moment = std::chrono::sys_days(std::chrono::year(2024) / 3 / 5) + std::chrono::hours(9) + std::chrono::minutes(30) + std::chrono::seconds(59);
    EXPECT_EQ(backup_file_name(moment), "corvanta-data-backup-2024-03-05-09-30.zip");
    unsetenv("TZ");
    tzset();
}

TEST(BackupArchive, WithImagesPassesUnzipTestWithTheFixedEntriesAndModes)
{
    if (run_command("command -v unzip zipinfo >/dev/null").status != 0)
        GTEST_SKIP() << "unzip is not installed";
    TempDir data;
    fill_data_folder(data.path());
    fs::create_directories(data / "clip-images/empty");
    auto archive = create_backup_zip(data.path(), ImageInclusion::Include);
    ASSERT_TRUE(archive) << archive.error().message;
    EXPECT_EQ(fs::path(*archive), data / backup_file_name());

    auto tested = run_command("unzip -t '" + *archive + "' 2>&1");
    EXPECT_EQ(tested.status, 0) << tested.output;
    EXPECT_THAT(tested.output, HasSubstr("No errors detected"));

    // zipinfo: permissions, format version 4.6, Unix, method deflate (normal) or stored.
    auto listing = run_command("zipinfo '" + *archive + "'").output;
    EXPECT_THAT(listing, HasSubstr("-rw-r--r--  4.6 unx"));
    EXPECT_THAT(listing, ::testing::ContainsRegex("-rw-r--r--  4\\.6 unx +[0-9]+ b. defN .* corvanta-db\\.data"));
    EXPECT_THAT(listing, ::testing::ContainsRegex("-rwxr-xr-x  4\\.6 unx +[0-9]+ b. defN .* clip-images/abc/abcdef\\.png"));
    EXPECT_THAT(listing, ::testing::ContainsRegex("drwxr-xr-x  4\\.6 unx +0 b. stor .* clip-images/abc/"));
}

TEST(BackupArchive, EntriesComeDatabaseFirstAndFoldersBeforeTheirContents)
{
    TempDir data;
    fill_data_folder(data.path());
    auto archive = create_backup_zip(data.path(), ImageInclusion::Include);
    ASSERT_TRUE(archive) << archive.error().message;
    auto names = entry_names(*archive);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "corvanta-db.data");
    auto position = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(position("clip-images/abc/"), position("clip-images/abc/abcdef.png"));
    EXPECT_LT(position("clip-images/abc/abcdef.png"), position("clipboard-images/top.png"));
    // The folder's entry is followed directly by one of its two files; either may come first, so
    // the lower position is taken.
    EXPECT_EQ(position("clipboard-images/xyz/") + 1, std::min(position("clipboard-images/xyz/xyz123.png"), position("clipboard-images/xyz/xyz456.png")));
    // Database, abc/ with one file, xyz/ with two, and top.png: 1 + 2 + 3 + 1.
    EXPECT_EQ(names.size(), 7u); // the two top folders get no entry of their own
}

TEST(BackupArchive, WithoutImagesHoldsOnlyTheDatabase)
{
    TempDir data;
    fill_data_folder(data.path());
    auto archive = create_backup_zip(data.path(), ImageInclusion::Exclude);
    ASSERT_TRUE(archive) << archive.error().message;
    EXPECT_THAT(entry_names(*archive), ElementsAre("corvanta-db.data"));
}

TEST(BackupArchive, MissingDatabaseFailsAndWritesNothing)
{
    TempDir data;
    write_file(data / "clip-images/a.png", "image");
    auto archive = create_backup_zip(data.path(), ImageInclusion::Include);
    ASSERT_FALSE(archive);
    EXPECT_EQ(archive.error().message, "Database file not found at: " + (data / "corvanta-db.data").string());
    EXPECT_FALSE(fs::exists(data / backup_file_name()));
    EXPECT_TRUE(stray_files(data.path()).empty());
}

TEST(BackupArchive, FailedBackupLeavesNoArchiveBehind)
{
    TempDir data;
    fill_data_folder(data.path());
    // The link's target does not exist, so reading it fails after the database and clip-images
    // were already added: a half-made archive has to be cleaned up.
    fs::create_symlink(data / "nowhere.png", data / "clipboard-images/broken.png");
    auto archive = create_backup_zip(data.path(), ImageInclusion::Include);
    ASSERT_FALSE(archive);
    EXPECT_THAT(archive.error().message, ::testing::StartsWith("Failed to add clipboard-images directory: No such file or directory"));
    EXPECT_FALSE(fs::exists(data / backup_file_name()));
    EXPECT_TRUE(stray_files(data.path()).empty());
}

TEST(BackupArchive, NotADatabaseFailsWithTheReadText)
{
    TempDir data;
    // The file exists, so the not-found check passes, but it lacks the SQLite header and fails
    // when read as a database.
    write_file(data / "corvanta-db.data", std::string(4096, 'x'));
    auto archive = create_backup_zip(data.path(), ImageInclusion::Exclude);
    ASSERT_FALSE(archive);
    EXPECT_THAT(archive.error().message, ::testing::StartsWith("Failed to read database file: "));
    EXPECT_TRUE(stray_files(data.path()).empty());
}

TEST(BackupArchive, SecondBackupInTheSameMinuteReplacesTheFirst)
{
    TempDir data;
    fill_data_folder(data.path());
    // Both backups must fall in one minute to share a name. The minute is noted before and
    // compared after; if it turned, the attempt is thrown away, at most three times.
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto minute = backup_file_name();
        auto first = create_backup_zip(data.path(), ImageInclusion::Exclude);
        write_file(data / "clip-images/new.png", "added later");
        auto second = create_backup_zip(data.path(), ImageInclusion::Include);
        ASSERT_TRUE(first && second);
        if (minute != backup_file_name())
            continue; // the minute turned during the test
        EXPECT_EQ(*first, *second);
        // The image was added between the two backups, so its entry proves that the second archive
        // is the one at the shared path.
        EXPECT_THAT(entry_names(*second), ::testing::Contains("clip-images/new.png"));
        return;
    }
    FAIL() << "the minute kept turning";
}

TEST(BackupArchive, LinkLoopInAnImageFolderEnds)
{
    TempDir data;
    fill_data_folder(data.path());
    // The link leads back to its own ancestor, so a walk that followed it without a check would go
    // clip-images/abc/loop/abc/loop and on. The link still gets a folder entry.
    fs::create_directory_symlink(data / "clip-images", data / "clip-images/abc/loop");
    auto archive = create_backup_zip(data.path(), ImageInclusion::Include);
    ASSERT_TRUE(archive) << archive.error().message;
    EXPECT_THAT(entry_names(*archive), ::testing::Contains("clip-images/abc/loop/"));
}

TEST(DatabaseSnapshot, CopiesCommittedPagesExactly)
{
    TempDir dir;
    for (int page_size : { 1024, 8192 }) {
        auto path = dir / ("db-" + std::to_string(page_size));
        // The 30000-byte blob spreads over some 30 pages of 1024 bytes or 4 of 8192, so a copy
        // that assumed one page size would differ.
        run_sql(path, "PRAGMA page_size=" + std::to_string(page_size) + "; CREATE TABLE t(x); INSERT INTO t VALUES(randomblob(30000));");
        auto snapshot = snapshot_database(path);
        ASSERT_TRUE(snapshot) << snapshot.error().message;
        EXPECT_EQ(*snapshot, read_file(path)) << page_size;
    }
}

TEST(DatabaseSnapshot, TakesCommittedWalContentAndSkipsAnOpenTransaction)
{
    TempDir dir;
    auto path = dir / "live.db";
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
    // With automatic checkpoints off, the table and the committed row stay in the write-ahead log,
    // so a copy of the main file alone would miss them. The snapshot is taken while the second
    // insert is still uncommitted.
    sqlite3_exec(writer, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE notes(value TEXT);"
        "INSERT INTO notes VALUES('committed'); BEGIN; INSERT INTO notes VALUES('pending');", nullptr, nullptr, nullptr);
    auto snapshot = snapshot_database(path);
    sqlite3_exec(writer, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    ASSERT_TRUE(snapshot) << snapshot.error().message;
    auto copy = dir / "copy.db";
    // Written without a log beside it, so the snapshot has to be complete by itself.
    write_file(copy, *snapshot);
    EXPECT_THAT(database_rows(copy), ElementsAre("committed"));
}

TEST(DosTime, HoldsUtcFieldsAndClampsOutsideTheFormatsYears)
{
    using namespace std::chrono;
    // The date holds years since 1980 in seven bits, then month and day; 2024 gives 44. Seconds
    // are stored in steps of two, so 59 becomes 29. Seven bits end at 2107, so both 1979 and 2108
    // become 1980-01-01 00:00.
    struct Case {
        sys_seconds moment;
        uint16_t date, time;
    } cases[] = {
        { sys_days(year(2024) / 3 / 5) + hours(9) + minutes(30) + seconds(59), uint16_t((44 << 9) | (3 << 5) | 5), uint16_t((9 << 11) | (30 << 5) | 29) },
        { sys_days(year(1979) / 12 / 31) + hours(23), uint16_t((1 << 5) | 1), 0 },
        { sys_days(year(2108) / 1 / 1), uint16_t((1 << 5) | 1), 0 },
    };
    for (const auto& c : cases) {
        auto fields = zip::dos_time(c.moment);
        EXPECT_EQ(fields.date, c.date);
        EXPECT_EQ(fields.time, c.time);
    }
}
