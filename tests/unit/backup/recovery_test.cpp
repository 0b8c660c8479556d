/*
 * Checks what recover_data_folder makes of a data folder in which a backup or restore was
 * interrupted. Each test lays out the remains by hand, calls the recovery once and compares what
 * is left. The journal's phase decides the direction: Placing carries the restore to its end, and
 * RollingBack brings the replaced files back. Without a journal the left-overs are removed, and a
 * journal naming foreign folders is not acted on.
 */
#include "fixtures.hpp"
#include "services/backup/restore_journal.hpp"
#include "support/temp_dir.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace corvanta::backup;
using namespace corvanta::backup::testing;
using corvanta::testing::TempDir;
using corvanta::testing::read_file;
using corvanta::testing::write_file;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> names_in(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, while ElementsAre compares by position.
    std::sort(names.begin(), names.end());
    return names;
}

}

TEST(RestoreRecovery, RemovesOnlyOurLeftOversAndNeverFollowsLinks)
{
    TempDir data;
    TempDir outside;
    write_file(outside / "keep.png", "outside");
    write_file(data / ".corvanta-restore-AbC123/clip-images/x.png", "staged");
    // This link lies inside a folder that gets removed, so it must go without its target losing a
    // file. The link made below bears a left-over's name itself and is expected to stay.
    fs::create_directory_symlink(outside.path(), data / ".corvanta-restore-AbC123/link");
    write_file(data / ".corvanta-replaced-XyZ789/corvanta-db.data", "old");
    write_file(data / ".corvanta-backup-Qw3rTy", "half an archive");
    write_file(data / ".corvanta-restore.journal.a1b2c3", "half a journal");
    fs::create_directory_symlink(outside.path(), data / ".corvanta-restore-Linked");
    write_file(data / ".corvanta-other", "not ours");
    write_file(data / "corvanta-data-backup-2024-01-01-10-00.zip", "a backup");
    recover_data_folder(data.path());
    EXPECT_THAT(names_in(data.path()), ElementsAre(".corvanta-other", ".corvanta-restore-Linked", "corvanta-data-backup-2024-01-01-10-00.zip"));
    EXPECT_EQ(read_file(outside / "keep.png"), "outside");
}

TEST(RestoreRecovery, PlacingJournalRollsForward)
{
    TempDir data;
    make_database(data / "corvanta-db.data", { "old" });
    // SQLite would take a -wal file beside the new database for that database's own log, so the
    // old log must not outlive the old file.
    write_file(data / "corvanta-db.data-wal", "stale log");
    fs::create_directory(data / ".corvanta-restore-AbC123");
    write_file(data / "clip-images/a.png", "old a");
    write_file(data / ".corvanta-restore-AbC123/clip-images/a.png", "new a");
    write_file(data / ".corvanta-restore-AbC123/clip-images/b/c.png", "new c");
    make_database(data / ".corvanta-restore-AbC123/corvanta-db.data", { "new" });
    // The replaced folder is empty, as if the stop came before an old file was set aside. Recovery
    // therefore meets a.png both staged and live, and has to create the folder b for c.png.
    fs::create_directory(data / ".corvanta-replaced-XyZ789");
    ASSERT_TRUE(write_restore_journal(data.path(), { RestorePhase::Placing, ".corvanta-restore-AbC123", ".corvanta-replaced-XyZ789", {} }));
    recover_data_folder(data.path());
    EXPECT_THAT(names_in(data.path()), ElementsAre("clip-images", "corvanta-db.data"));
    EXPECT_THAT(database_rows(data / "corvanta-db.data"), ElementsAre("new"));
    EXPECT_EQ(read_file(data / "clip-images/a.png"), "new a");
    EXPECT_EQ(read_file(data / "clip-images/b/c.png"), "new c");
}

TEST(RestoreRecovery, RollingBackJournalPutsTheOldFilesBack)
{
    TempDir data;
    fs::create_directory(data / ".corvanta-replaced-XyZ789");
    make_database(data / ".corvanta-replaced-XyZ789/corvanta-db.data", { "old" });
    write_file(data / ".corvanta-replaced-XyZ789/clip-images/a.png", "old a");
    make_database(data / "corvanta-db.data", { "new" });
    write_file(data / "clip-images/a.png", "new a");
    write_file(data / "clip-images/new/n.png", "added");
    write_file(data / "clip-images/mine.png", "the user's, not named");
    fs::create_directory(data / ".corvanta-restore-AbC123");
    // The last list names what the restore added. The folder stands before its file, so deleting
    // one by one in list order would meet a folder that is not empty. The last two names lead out
    // of the data folder, and the rollback still has to finish.
    RestoreJournal journal { RestorePhase::RollingBack, ".corvanta-restore-AbC123", ".corvanta-replaced-XyZ789",
        { "clip-images/new", "clip-images/new/n.png", "../escape", "/etc/passwd" } };
    ASSERT_TRUE(write_restore_journal(data.path(), journal));
    recover_data_folder(data.path());
    EXPECT_THAT(names_in(data.path()), ElementsAre("clip-images", "corvanta-db.data"));
    EXPECT_THAT(database_rows(data / "corvanta-db.data"), ElementsAre("old"));
    EXPECT_EQ(read_file(data / "clip-images/a.png"), "old a");
    EXPECT_FALSE(fs::exists(data / "clip-images/new"));
    EXPECT_TRUE(fs::exists(data / "clip-images/mine.png"));
}

TEST(RestoreRecovery, JournalNamingForeignFoldersIsIgnored)
{
    TempDir data;
    write_file(data / "precious/file.txt", "keep");
    // The journal is written as raw text and names folders without the prefixes of the restore's
    // own working folders. Acting on it could move or delete the user's files.
    write_file(data.path() / restore_journal_name, R"({"phase":"placing","staging":"precious","replaced":"../x","created":[]})");
    recover_data_folder(data.path());
    EXPECT_EQ(read_file(data / "precious/file.txt"), "keep");
    EXPECT_TRUE(fs::exists(data.path() / restore_journal_name)); // unreadable: kept for a person to look at
}
