/*
 * Checks how the backup archives in a data folder are listed, dated, sized and deleted, and how
 * the results turn into JSON. The folder tests fill a fresh TempDir with small files and call the
 * list or delete function on it, so names, sizes and file types come from the real file system.
 * The formatting tests run tables of inputs and expected texts and print the input when a row
 * fails. The tests share no state.
 */
#include "services/backup/backup_json.hpp"
#include "services/backup/backup_list.hpp"
#include "support/temp_dir.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace corvanta::backup;
using corvanta::testing::TempDir;
using corvanta::testing::write_file;

TEST(BackupList, EmptyOrMissingFolderAnswersAnEmptyList)
{
    TempDir data;
    for (const auto& folder : { data.path(), data / "missing" }) {
        auto list = list_backups(folder);
        EXPECT_TRUE(list.backups.empty());
        EXPECT_EQ(list.total_size, 0u);
        EXPECT_EQ(list.total_size_formatted, "0 B");
    }
}

TEST(BackupList, ListsBackupsNewestFirstWithDatesAndSizes)
{
    TempDir data;
    // The 2023 archive is written after both 2024 ones but is expected last, so the order cannot
    // come from the time of writing. Descending file names give the expected order; the undated
    // name comes first because 'n' sorts above the digits.
    write_file(data / "corvanta-data-backup-2024-01-01-10-00.zip", std::string(1023, 'a'));
    write_file(data / "corvanta-data-backup-2024-03-05-09-30.zip", std::string(1536, 'b'));
    write_file(data / "corvanta-data-backup-2023-12-31-23-59.zip", std::string(1024, 'c'));
    write_file(data / "corvanta-data-backup-notes.zip", "n");
    write_file(data / "corvanta-data-backup-2024-01-01-10-00.ZIP", "not listed");
    write_file(data / "notes.zip", "not listed");
    write_file(data / ".corvanta-backup-abc123", "unfinished");

    auto list = list_backups(data.path());
    ASSERT_EQ(list.backups.size(), 4u);
    EXPECT_EQ(list.backups[0].filename, "corvanta-data-backup-notes.zip");
    EXPECT_EQ(list.backups[0].created_date, "Unknown date");
    EXPECT_EQ(list.backups[1].created_date, "March 05, 2024 at 09:30 AM");
    EXPECT_EQ(list.backups[1].size_formatted, "1.5 KB");
    EXPECT_EQ(list.backups[1].full_path, (data / "corvanta-data-backup-2024-03-05-09-30.zip").string());
    EXPECT_EQ(list.backups[2].created_date, "January 01, 2024 at 10:00 AM");
    EXPECT_EQ(list.backups[2].size_formatted, "1023 B");
    EXPECT_EQ(list.backups[3].created_date, "December 31, 2023 at 11:59 PM");
    // 1023 + 1536 + 1024 + 1 is 3584 bytes, exactly 3.5 KB; the files that are not listed must not
    // add to it.
    EXPECT_EQ(list.total_size, 1023u + 1536u + 1024u + 1u);
    EXPECT_EQ(list.total_size_formatted, "3.5 KB");
}

TEST(BackupList, FormatsSizes)
{
    // The unit is chosen before rounding, so one byte below 1 MB stays in KB and shows as 1024.0
    // KB. Sizes past 1024 GB stay in GB. The ties are 1280 bytes, which are 1.25 KB, and 1792
    // bytes, which are 1.75 KB.
    struct Case {
        uint64_t bytes;
        const char* text;
    } cases[] = {
        { 0, "0 B" }, { 1023, "1023 B" }, { 1024, "1.0 KB" }, { 1536, "1.5 KB" }, { 1048576, "1.0 MB" },
        { 1024 * 1024 * 1024ull, "1.0 GB" }, { 2ull << 40, "2048.0 GB" },
        { 1024 + 51, "1.0 KB" },  // 1.0498...
        { 1024 + 52, "1.1 KB" },  // 1.0507...
        { 2560 + 51, "2.5 KB" },  // 2.5498...
        { 1024 * 1024 - 1, "1024.0 KB" },
        { 1280, "1.2 KB" }, { 1792, "1.8 KB" }, // exact ties go to the even digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_size(c.bytes), c.text) << c.bytes;
}

TEST(BackupList, ReadsTheDateOfTheNameOnlyWhenItIsOne)
{
    // Leading zeros may be absent, but the date has to exist: 29 February passes for 2024 and not
    // for 2023. Hour 0 reads as 12 AM and hour 12 as 12 PM. The suffix _2 is accepted and dropped
    // from the text, while -1, a bare underscore and _2x make the whole stamp invalid.
    struct Case {
        const char* stamp;
        const char* text;
    } cases[] = {
        { "2024-03-05-09-30", "March 05, 2024 at 09:30 AM" },
        { "2024-03-05-00-05", "March 05, 2024 at 12:05 AM" },
        { "2024-03-05-12-00", "March 05, 2024 at 12:00 PM" },
        { "2024-3-5-9-7", "March 05, 2024 at 09:07 AM" },
        { "2024-02-29-23-59", "February 29, 2024 at 11:59 PM" },
        { "2023-02-29-10-00", nullptr },
        { "2024-13-01-10-00", nullptr },
        { "2024-01-01-24-00", nullptr },
        { "2024-01-01-10-60", nullptr },
        { "2024-01-01-10-00-1", nullptr },
        { "2024-01-01-10-00_2", "January 01, 2024 at 10:00 AM" },
        { "2024-01-01-10-00_", nullptr },
        { "2024-01-01-10-00_2x", nullptr },
        { "2024-01-01", nullptr },
        { "notes", nullptr },
        { "", nullptr },
    };
    for (const auto& c : cases) {
        auto text = format_backup_date(c.stamp);
        if (c.text)
            EXPECT_EQ(text.value_or("none"), c.text) << c.stamp;
        else
            EXPECT_FALSE(text) << c.stamp;
    }
}

TEST(BackupList, DeleteChecksTheNameBeforeRemoving)
{
    TempDir data;
    write_file(data / "notes.zip", "x");
    write_file(data / "corvanta-data-backup-2024-01-01-10-00.zip", "x");
    // absent.zip lacks the backup prefix too, yet the answer speaks of a missing file: existence
    // is checked before the name.
    EXPECT_EQ(delete_backup(data / "absent.zip").error().message, "Backup file does not exist");
    EXPECT_EQ(delete_backup(data / "notes.zip").error().message, "File is not a valid backup file");
    EXPECT_TRUE(fs::exists(data / "notes.zip"));
    EXPECT_EQ(delete_backup(data / "corvanta-data-backup-2024-01-01-10-00.zip").value(), "Backup deleted successfully");
    EXPECT_FALSE(fs::exists(data / "corvanta-data-backup-2024-01-01-10-00.zip"));
}

TEST(BackupList, DeleteRemovesOnlyARegularFileNeverALinksTarget)
{
    TempDir data;
    write_file(data / "precious.txt", "x");
    // All three names have the form of a backup, so the refusal has to come from the file type: a
    // folder, a link to a file and a link to nothing.
    fs::create_directory(data / "corvanta-data-backup-2024-01-01-10-00.zip");
    fs::create_symlink(data / "precious.txt", data / "corvanta-data-backup-2024-01-01-11-00.zip");
    fs::create_symlink(data / "nowhere", data / "corvanta-data-backup-2024-01-01-12-00.zip");
    for (const char* name : { "corvanta-data-backup-2024-01-01-10-00.zip", "corvanta-data-backup-2024-01-01-11-00.zip", "corvanta-data-backup-2024-01-01-12-00.zip" }) {
        EXPECT_EQ(delete_backup(data / name).error().message, "File is not a valid backup file") << name;
        // symlink_status looks at the link itself; a plain exists() would follow the dangling link
        // and report it gone.
        EXPECT_TRUE(fs::exists(fs::symlink_status(data / name))) << name;
    }
    EXPECT_TRUE(fs::exists(data / "precious.txt"));
}

TEST(BackupJson, KeepsTheKeyOrderAndReplacesInvalidText)
{
    BackupList list { { { "corvanta-data-backup-x.zip", "/d/corvanta-data-backup-x.zip", "Unknown date", 5, "5 B" } }, 5, "5 B" };
    EXPECT_EQ(to_json(list).dump(),
        R"({"backups":[{"filename":"corvanta-data-backup-x.zip","full_path":"/d/corvanta-data-backup-x.zip","created_date":"Unknown date","size":5,"size_formatted":"5 B"}],"total_size":5,"total_size_formatted":"5 B"})");
    // The byte 0xFF cannot occur in UTF-8, which JSON text has to be, so it is expected as EF BF
    // BD, the replacement character U+FFFD.
    auto paths = get_data_paths("/data/d\xFF");
    EXPECT_EQ(to_json(paths).dump(),
        "{\"data_dir\":\"/data/d\xEF\xBF\xBD\",\"database_file\":\"corvanta-db.data\",\"clip_images_dir\":\"/data/d\xEF\xBF\xBD/clip-images\","
        "\"history_images_dir\":\"/data/d\xEF\xBF\xBD/clipboard-images\"}");
}
