#pragma once
// The restore's journal: a small file in the data folder that names the phase
// of a restore while it moves files, so a start after a crash can finish the
// restore (or finish undoing it) before the database is opened, and the
// clean-up of the scratch folders that restores and backups leave.
#include "support/result.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::backup {

inline constexpr std::string_view restore_journal_name = ".corvanta-restore.journal";
inline constexpr std::string_view staging_prefix = ".corvanta-restore-";
inline constexpr std::string_view replaced_prefix = ".corvanta-replaced-";
inline constexpr std::string_view temporary_archive_prefix = ".corvanta-backup-";

// Placing: the staged files are complete and checked; a crash rolls forward.
// RollingBack: a failure is being undone; a crash finishes the undoing.
enum class RestorePhase { Placing, RollingBack };

struct RestoreJournal {
    RestorePhase phase = RestorePhase::Placing;
    std::string staging;              // folder names inside the data folder
    std::string replaced;
    std::vector<std::string> created; // paths the restore added, relative to the data folder
};

// Written whole and flushed before it replaces the previous one.
Status write_restore_journal(const std::filesystem::path& data_dir, const RestoreJournal& journal);
std::optional<RestoreJournal> read_restore_journal(const std::filesystem::path& data_dir);
void remove_restore_journal(const std::filesystem::path& data_dir);

// Moves the staged database over the live one: the live file is kept first
// in `replaced` (a hard link, or a copy), its -wal, -shm and -journal files
// are moved there too, and one rename puts the staged file in place, so the
// data folder never lacks a database.
// `moved` hears of each file as it moves, so a failure can be undone.
using MoveListener = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)>;
Status swap_database(const std::filesystem::path& data_dir, const std::filesystem::path& staged, const std::filesystem::path& replaced,
    const MoveListener& moved);

// Start-up, before the database is opened: finishes an interrupted restore
// as its journal says, then removes the scratch folders and files of restores
// and backups (only ours, only in the data folder, never through a link).
void recover_data_folder(const std::filesystem::path& data_dir);

}
