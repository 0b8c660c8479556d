#pragma once
// The backups that lie in the data folder, their deletion, and where the data
// lives, as the backup screen shows them.
#include "support/result.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::backup {

struct BackupInfo {
    std::string filename;
    std::string full_path;
    std::string created_date; // "March 05, 2024 at 09:30 AM", or "Unknown date"
    uint64_t size = 0;
    std::string size_formatted;
};

struct BackupList {
    std::vector<BackupInfo> backups; // newest first (file name, descending)
    uint64_t total_size = 0;
    std::string total_size_formatted;
};

struct DataPaths {
    std::string data_dir;
    std::string database_file;
    std::string clip_images_dir;
    std::string history_images_dir;
};

// An unreadable folder answers an empty list.
BackupList list_backups(const std::filesystem::path& data_dir);

// Answers "Backup deleted successfully".
Result<std::string> delete_backup(const std::filesystem::path& backup_path);

DataPaths get_data_paths(const std::filesystem::path& data_dir);

// "1023 B", "1.5 KB", "2048.0 GB".
std::string format_size(uint64_t bytes);

// The date part of a backup name ("2024-03-05-09-30", or "2024-03-05-09-30_2"
// for a later backup of that minute) shown as "March 05, 2024 at 09:30 AM";
// nothing when it does not read as a date.
std::optional<std::string> format_backup_date(std::string_view stamp);

bool is_backup_file_name(std::string_view name);

// The text with every byte that is not part of well-formed UTF-8 replaced by
// U+FFFD.
std::string lossy_utf8(std::string_view text);

}
