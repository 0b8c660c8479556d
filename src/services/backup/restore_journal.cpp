/*
 * Keeps the record that lets an interrupted restore be completed or undone at the next start, and
 * does that recovery. The journal names the staging folder, the folder of replaced files and the
 * direction to go. Recovery acts on what it finds on disk, so steps already done are skipped and
 * it can itself be interrupted and run again. Leftover folders are swept only after the journal is
 * dealt with, sparing those it still needs. The database swap lives here because both the restore
 * and the recovery use it.
 */
#include "storage/data_folder.hpp"
#include "services/backup/restore_journal.hpp"

#include "services/backup/backup_archive.hpp"
#include "support/files.hpp"
#include "support/log.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace corvanta::backup {

namespace fs = std::filesystem;

namespace {

// 16 << 20 is 16777216 bytes, or 16 MiB; the list of created paths grows with the number of new
// files.
constexpr size_t max_journal_size = 16 << 20;

// Only a folder name of ours, directly inside the data folder.
bool is_scratch_name(std::string_view name, std::string_view prefix)
{
    // The name is joined to the data folder and files are moved out of it, so a separator must not
    // lead elsewhere. The bare prefix is refused too.
    return name.size() > prefix.size() && name.starts_with(prefix) && name.find('/') == std::string_view::npos;
}

// A relative path below the data folder, with no way out of it.
bool is_inside_path(const std::string& relative)
{
    fs::path path(relative);
    // Joining an absolute path to the data folder would discard the folder and leave just that
    // path.
    if (relative.empty() || path.is_absolute())
        return false;
    for (const auto& part : path) {
        if (part == ".." || part == ".")
            return false;
    }
    return true;
}

Status rename_file(const fs::path& from, const fs::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return fail(ErrorKind::Io, system_error_text(errno));
    return {};
}

// A second name for the live database, or a copy where the file system has
// no hard links.
Status keep_database(const fs::path& live, const fs::path& kept)
{
    std::error_code error;
    // A copy already there comes from an earlier, interrupted attempt and is the original. It must
    // not be overwritten, as the live file may be the restored one by now.
    if (fs::exists(fs::symlink_status(kept, error)))
        return {};
    // A link instead of a rename keeps the live name in place until the new database is renamed
    // over it.
    if (::link(live.c_str(), kept.c_str()) == 0)
        return {};
    // Without a live database there is nothing to keep.
    if (errno == ENOENT)
        return {};
    fs::copy_file(live, kept, error);
    if (error)
        return fail(ErrorKind::Io, system_error_text(error.value()));
    return {};
}

// Every entry below `root` (links are not followed), listed before anything moves.
Result<std::vector<fs::directory_entry>> list_tree(const fs::path& root)
{
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    fs::recursive_directory_iterator walk(root, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error))
        entries.push_back(*walk);
    if (error)
        return fail(ErrorKind::Io, system_error_text(error.value()));
    return entries;
}

// Moves each file below `from` to its place below `to`, replacing what is
// there; the database, when `skip` names it, is left for the caller.
Status move_files(const fs::path& from, const fs::path& to, const fs::path& skip)
{
    std::error_code error;
    // A missing source counts as done, which lets a repeated recovery pass over what an earlier
    // one moved.
    if (!fs::exists(fs::symlink_status(from, error)))
        return {};
    for (const auto& entry : TRY(list_tree(from))) {
        // For example "clip-images/a.png" below the staging folder goes to "clip-images/a.png"
        // below the data folder. An empty `skip` equals no entry's path, so the database is moved
        // as well.
        fs::path relative = entry.path().lexically_relative(from);
        fs::path target = to / relative;
        if (entry.is_directory(error)) {
            fs::create_directories(target, error);
        } else if (relative != skip && entry.is_regular_file(error)) {
            fs::create_directories(target.parent_path(), error);
            if (!error)
                TRY_STATUS(rename_file(entry.path(), target));
        }
        if (error)
            return fail(ErrorKind::Io, system_error_text(error.value()));
    }
    return {};
}

// Places what is still in staging, the database last. Files that are overwritten here are not set
// aside, since this direction does not go back.
Status roll_forward(const fs::path& data_dir, const RestoreJournal& journal)
{
    fs::path staging = data_dir / journal.staging;
    fs::path replaced = data_dir / journal.replaced;
    TRY_STATUS(move_files(staging, data_dir, fs::path(database_file_name)));
    std::error_code error;
    // Renaming the staged database is the last step of the swap, so its absence means the swap is
    // already done.
    if (!fs::exists(fs::symlink_status(staging / database_file_name, error)))
        return {};
    fs::create_directories(replaced, error);
    // The moves need no recording: after another interruption the journal and the files on disk
    // show where to continue.
    return swap_database(data_dir, staging / database_file_name, replaced, [](const fs::path&, const fs::path&) {});
}

Status roll_back(const fs::path& data_dir, const RestoreJournal& journal)
{
    // Originals go back first, over whatever the restore put in their place, the database and its
    // companions included. What is left to remove are paths that had no original.
    TRY_STATUS(move_files(data_dir / journal.replaced, data_dir, {}));
    // Contents come before their folder: of "clip-images" and "clip-images/a.png" the file is
    // unlinked first, then the folder is empty enough for rmdir. Paths that are already gone match
    // neither case.
    for (auto created = journal.created.rbegin(); created != journal.created.rend(); ++created) {
        fs::path path = data_dir / *created;
        std::error_code error;
        auto status = fs::symlink_status(path, error);
        if (fs::is_regular_file(status))
            ::unlink(path.c_str());
        else if (fs::is_directory(status))
            ::rmdir(path.c_str()); // only when empty
    }
    return {};
}

// The last test takes names that continue the journal's name with a dot and more text; the journal
// itself is too short to match.
bool is_left_over(std::string_view name)
{
    return is_scratch_name(name, staging_prefix) || is_scratch_name(name, replaced_prefix) || is_scratch_name(name, temporary_archive_prefix)
        || (name.size() > restore_journal_name.size() + 1 && name.starts_with(std::string(restore_journal_name) + "."));
}

// Removes what restores and backups leave behind, except the folders a
// journal still needs.
void remove_left_overs(const fs::path& data_dir, const RestoreJournal* still_needed)
{
    std::error_code error;
    fs::directory_iterator entries(data_dir, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        // The folders a failed recovery still needs may hold the only copies of the files, so they
        // are passed over by exact name.
        if (!is_left_over(name) || (still_needed && (name == still_needed->staging || name == still_needed->replaced)))
            continue;
        std::error_code ignored;
        if (entries->is_symlink(ignored))
            continue;
        fs::remove_all(entries->path(), ignored);
        log::note("Removed " + name + " left in the data folder by an interrupted backup or restore");
    }
}

}

void recover_data_folder(const fs::path& data_dir)
{
    std::error_code error;
    bool has_journal = fs::exists(fs::symlink_status(data_dir / restore_journal_name, error));
    auto journal = has_journal ? read_restore_journal(data_dir) : std::nullopt;
    // Returns before the sweep: without a readable journal nobody can tell whether the folders
    // hold the only copies of replaced files.
    if (has_journal && !journal) {
        log::err("The restore journal in " + data_dir.string() + " cannot be read; its folders are kept");
        return;
    }
    if (journal) {
        bool forward = journal->phase == RestorePhase::Placing;
        auto recovered = forward ? roll_forward(data_dir, *journal) : roll_back(data_dir, *journal);
        if (!recovered) {
            log::err("An interrupted restore could not be " + std::string(forward ? "finished" : "undone") + ": " + recovered.error().message);
            // The journal stays in place, so the next start tries again with the same two folders.
            remove_left_overs(data_dir, &*journal);
            return;
        }
        // Removed before the folders it names. A crash in between leaves only unused folders,
        // which the next sweep removes, rather than a journal pointing at nothing.
        remove_restore_journal(data_dir);
        log::note(forward ? "Finished a restore that was interrupted" : "Undid a restore that was interrupted");
    }
    remove_left_overs(data_dir, nullptr);
}

Status write_restore_journal(const fs::path& data_dir, const RestoreJournal& journal)
{
    nlohmann::json record = {
        { "phase", journal.phase == RestorePhase::Placing ? "placing" : "rolling-back" },
        { "staging", journal.staging },
        { "replaced", journal.replaced },
        { "created", journal.created },
    };
    // File names need not be UTF-8, and a strict dump would throw on such a path; `replace` writes
    // U+FFFD instead.
    TRY_STATUS(write_file_atomically(data_dir / restore_journal_name, record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    // The journal's own name must reach the disk before the first move.
    if (int folder = ::open(data_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

std::optional<RestoreJournal> read_restore_journal(const fs::path& data_dir)
{
    auto text = read_whole_file(data_dir / restore_journal_name, max_journal_size);
    if (!text)
        return std::nullopt;
    // With exceptions off, broken text gives a discarded value, which is not an object and so
    // fails the next test. That test must come first because value() throws on anything but an
    // object.
    auto record = nlohmann::json::parse(*text, nullptr, false);
    if (!record.is_object() || !record.value("staging", nlohmann::json()).is_string() || !record.value("replaced", nlohmann::json()).is_string())
        return std::nullopt;
    RestoreJournal journal;
    // Only the exact text "rolling-back" selects undoing; a missing phase counts as Placing.
    journal.phase = record.value("phase", "") == "rolling-back" ? RestorePhase::RollingBack : RestorePhase::Placing;
    journal.staging = record["staging"].get<std::string>();
    journal.replaced = record["replaced"].get<std::string>();
    // The names come from a file on disk, so they are checked before any path is built from them.
    // One bad name rejects the whole journal.
    if (!is_scratch_name(journal.staging, staging_prefix) || !is_scratch_name(journal.replaced, replaced_prefix))
        return std::nullopt;
    for (const auto& created : record.value("created", nlohmann::json::array())) {
        // An entry that could lead out of the data folder, such as "../x", is dropped and the
        // others are kept.
        if (created.is_string() && is_inside_path(created.get<std::string>()))
            journal.created.push_back(created.get<std::string>());
    }
    return journal;
}

// Ends a restore or its undoing: from here on a start finds nothing to recover.
void remove_restore_journal(const fs::path& data_dir) { ::unlink((data_dir / restore_journal_name).c_str()); }

// Keeps the old database, moves its companions away and only then renames the new one into place.
// `moved` is told after each step, so the caller can undo a swap that fails partway.
Status swap_database(const fs::path& data_dir, const fs::path& staged, const fs::path& replaced, const MoveListener& moved)
{
    fs::path live = data_dir / database_file_name;
    fs::path kept = replaced / database_file_name;
    TRY_STATUS(keep_database(live, kept));
    // Reported as a move although the live name may still exist: undoing it renames the kept file
    // back over the live one.
    moved(live, kept);
    std::error_code error;
    for (auto suffix : storage::database_companion_suffixes) {
        fs::path companion = live.string() + std::string(suffix);
        if (!fs::exists(fs::symlink_status(companion, error)))
            continue;
        // The old companions must be gone before the new database arrives, or SQLite could take an
        // old log for part of the new file. Those moved by an earlier attempt no longer exist and
        // are skipped above.
        TRY_STATUS(rename_file(companion, kept.string() + std::string(suffix)));
        moved(companion, kept.string() + std::string(suffix));
    }
    // The rename replaces the live file in one step, so the name refers to either the old or the
    // new database, never to a partial one.
    TRY_STATUS(rename_file(staged, live));
    moved(staged, live);
    return {};
}

}
