/*
 * Restores an archive in two stages: everything is extracted and checked in a staging folder, then
 * moved over the live files by renames. Nothing live is replaced until the database has entered
 * its restoring state and a journal is on disk. Placement remembers each rename and each folder it
 * creates, so that a failure can be undone in reverse order. If the program dies in between, the
 * journal tells the next start whether to finish or to undo.
 */
#include "storage/data_folder.hpp"
#include "services/backup/backup_restore.hpp"

#include "services/backup/backup_archive.hpp"
#include "services/backup/restore_journal.hpp"
#include "services/backup/restore_staging.hpp"
#include "services/backup/staged_database.hpp"
#include "support/files.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <set>
#include <vector>

namespace corvanta::backup {

namespace fs = std::filesystem;

namespace {


// Moves the staged tree into the data folder. Every rename is recorded so that
// a failure can put the data folder back as it was.
class Placement {
public:
    Placement(fs::path data_dir, fs::path staging, fs::path replaced)
        : m_data_dir(std::move(data_dir)), m_staging(std::move(staging)), m_replaced(std::move(replaced)) {}

    Status place_folder(const fs::path& relative);
    // Answers whether everything could be put back.
    Status roll_back();
    // What the restore added where nothing was, relative to the data folder.
    const std::vector<std::string>& created() const { return m_created; }

private:
    Status place_entry(const fs::directory_entry& staged, const fs::path& relative);
    Status place_file(const fs::path& relative);
    Status set_aside(const fs::path& relative);
    Status move(const fs::path& from, const fs::path& to);

    struct Move {
        fs::path from;
        fs::path to;
    };
    fs::path m_data_dir;
    fs::path m_staging;
    fs::path m_replaced;
    std::vector<Move> m_moves;
    std::vector<fs::path> m_created_folders;
    std::vector<std::string> m_created;
    std::set<fs::path> m_placed; // relative paths already taken from the archive
};

// Records the rename only once it has succeeded, so roll_back never tries to undo one that did not
// happen.
Status Placement::move(const fs::path& from, const fs::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return fail(ErrorKind::Io, system_error_text(errno));
    m_moves.push_back({ from, to });
    return {};
}

Status Placement::set_aside(const fs::path& relative)
{
    std::error_code error;
    fs::path current = m_data_dir / relative;
    // A file this restore has already placed is not set aside: the rename would overwrite the
    // original kept in m_replaced, which roll_back needs. Where nothing exists there is nothing to
    // keep.
    if (m_placed.contains(relative) || !fs::exists(fs::symlink_status(current, error)))
        return {};
    fs::create_directories((m_replaced / relative).parent_path(), error);
    if (error)
        return fail(ErrorKind::Io, io_error_text(error));
    return move(current, m_replaced / relative);
}

Status Placement::place_file(const fs::path& relative)
{
    fs::path target = m_data_dir / relative;
    std::error_code error;
    // Renaming a file over a folder would fail anyway; checking first does so before anything is
    // set aside.
    if (fs::is_directory(fs::symlink_status(target, error)))
        return fail("Failed to create file: " + system_error_text(EISDIR));
    // Must be asked before the move, since afterwards the target exists in either case.
    bool is_new = !fs::exists(fs::symlink_status(target, error));
    Status placed;
    if (relative == fs::path(database_file_name)) {
        // The database has its own order of steps, shared with the recovery at program start. The
        // callback adds each finished step to m_moves, so even a swap that fails halfway can be
        // rolled back.
        placed = swap_database(m_data_dir, m_staging / relative, m_replaced, [&](const fs::path& from, const fs::path& to) { m_moves.push_back({ from, to }); });
    } else {
        placed = set_aside(relative);
        if (placed)
            placed = move(m_staging / relative, target);
    }
    if (!placed)
        return fail("Failed to create file: " + placed.error().message);
    if (is_new)
        m_created.push_back(relative.generic_string());
    m_placed.insert(relative);
    return {};
}

Status Placement::place_entry(const fs::directory_entry& staged, const fs::path& relative)
{
    std::error_code error;
    if (!staged.is_directory(error))
        return place_file(relative);
    fs::path target = m_data_dir / relative;
    if (!fs::is_directory(target, error)) {
        // create_directory can answer false without setting an error; EEXIST then supplies the
        // message.
        if (!fs::create_directory(target, error) || error)
            return fail("Failed to create directory: " + system_error_text(error ? error.value() : EEXIST));
        // Kept in two forms: full paths for roll_back in this process, relative ones for the
        // journal. A parent is recorded before what lies in it.
        m_created_folders.push_back(target);
        m_created.push_back(relative.generic_string());
    }
    return place_folder(relative);
}

// Walks the staged tree together with place_entry, which calls back here for each folder; an empty
// path stands for the top. The first failure ends the walk with some files already placed, and the
// caller must then roll back.
Status Placement::place_folder(const fs::path& relative)
{
    std::error_code error;
    fs::directory_iterator entries(m_staging / relative, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error))
        TRY_STATUS(place_entry(*entries, relative / entries->path().filename()));
    if (error)
        return fail("Failed to create file: " + io_error_text(error));
    return {};
}

Status Placement::roll_back()
{
    std::string problems;
    // Newest first, because a replaced file made two moves: live to replaced, then staged to live.
    // Undoing them in reverse clears the live name before the original returns to it. A failed
    // rename is noted and the rest are still tried.
    for (auto move = m_moves.rbegin(); move != m_moves.rend(); ++move) {
        if (::rename(move->to.c_str(), move->from.c_str()) != 0)
            problems += (problems.empty() ? "" : "; ") + move->from.string() + ": " + system_error_text(errno);
    }
    // Folders go after the files, innermost first, since remove takes only an empty folder. One
    // that still holds something stays.
    for (auto folder = m_created_folders.rbegin(); folder != m_created_folders.rend(); ++folder) {
        std::error_code ignored;
        fs::remove(*folder, ignored);
    }
    if (!problems.empty())
        return fail(problems);
    return {};
}

Result<zip::ZipReader> open_archive(const fs::path& backup_path)
{
    auto reader = zip::ZipReader::open(backup_path);
    if (!reader && reader.error().step == zip::OpenStep::OpenFile)
        return fail("Failed to open backup file: " + reader.error().message);
    if (!reader)
        return fail("Failed to read backup file: " + reader.error().message);
    return std::move(*reader);
}

// Reading the staged database may leave empty companions beside it; they
// must not travel into the data folder.
Status check_staged(const fs::path& staging)
{
    fs::path database = staging / database_file_name;
    auto checked = check_staged_database(database);
    // Runs whether the check passed or failed; its result is held back until the companions are
    // gone.
    for (auto suffix : storage::database_companion_suffixes) {
        std::error_code ignored;
        fs::remove(database.string() + std::string(suffix), ignored);
    }
    return checked;
}

// From the journal's first write on, a crash leaves a restore that the next
// start finishes; a failure here is undone, the journal saying so first.
Status move_into_place(const fs::path& data_dir, const fs::path& staging, LiveDatabase& database)
{
    // Created inside the data folder so that files can be set aside by rename instead of being
    // copied.
    auto replaced = ScratchFolder::create(data_dir, replaced_prefix);
    if (!replaced)
        return fail("Failed to create directory: " + replaced.error().message);
    RestoreJournal journal { RestorePhase::Placing, staging.filename().string(), replaced->path().filename().string(), {} };
    // Nothing has moved yet when this write fails, so the database can go straight back into use.
    if (auto written = write_restore_journal(data_dir, journal); !written) {
        database.leave_restoring_state();
        return fail("Failed to create file: " + written.error().message);
    }
    Placement placement(data_dir, staging, replaced->path());
    auto placed = placement.place_folder({});
    if (placed) {
        // With the journal gone the restore counts as complete, and the next start has nothing to
        // finish. The database stays in its restoring state until the program restarts.
        remove_restore_journal(data_dir);
        return {};
    }
    // Written before the first undo step: with the phase still Placing, a crash during the
    // rollback would make the next start push the restore forward again. The created paths are
    // added because only this run knows what was new.
    journal.phase = RestorePhase::RollingBack;
    journal.created = placement.created();
    auto restored = write_restore_journal(data_dir, journal);
    if (restored)
        restored = placement.roll_back();
    if (!restored) {
        std::string kept = replaced->path().string();
        // The folder holds the only copies of replaced files, so it must outlive this function.
        // The journal stays for the next start, and the database stays held because its files may
        // not be as they were.
        replaced->keep();
        return fail(placed.error().message + " (the data folder could not be put back as it was: " + restored.error().message
            + "; the replaced files are kept in " + kept + " and the next start puts them back)");
    }
    remove_restore_journal(data_dir);
    database.leave_restoring_state();
    return placed;
}

}

Result<std::string> restore_backup(const fs::path& data_dir, const fs::path& backup_path, PreRestoreBackup pre_restore, LiveDatabase& database)
{
    std::error_code error;
    if (!fs::exists(backup_path, error))
        return fail("Backup file does not exist");
    if (backup_path.extension() != ".zip")
        return fail("Backup file must be a zip file");
    auto reader = TRY(open_archive(backup_path));
    auto plan = TRY(plan_restore(reader, data_dir));
    auto staging = ScratchFolder::create(data_dir, staging_prefix);
    if (!staging)
        return fail("Failed to create directory: " + staging.error().message);
    // Up to and including the check, only the staging folder is written, so a damaged archive or
    // unsuitable database fails with the live files unchanged.
    TRY_STATUS(stage_entries(reader, plan, staging->path()));
    TRY_STATUS(check_staged(staging->path()));
    // Taken before the database is held, because checkouts fail from then on, and only once the
    // archive has proved usable.
    if (pre_restore == PreRestoreBackup::Create)
        TRY(create_backup_zip(data_dir, ImageInclusion::Include, SameName::KeepExisting));
    TRY_STATUS(database.enter_restoring_state());
    TRY_STATUS(move_into_place(data_dir, staging->path(), database));
    return std::string("Backup restored successfully");
}

}
