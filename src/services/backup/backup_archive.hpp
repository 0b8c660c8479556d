#pragma once
// Backup archives of the data folder: the database, and on request the two
// image folders, in one zip file named by the local date and time.
#include "services/backup/zip_writer.hpp"
#include "support/result.hpp"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvanta::backup {

inline constexpr std::string_view database_file_name = "corvanta-db.data";
inline constexpr std::string_view clip_images_folder = "clip-images";
inline constexpr std::string_view clipboard_images_folder = "clipboard-images";
inline constexpr std::string_view backup_name_prefix = "corvanta-data-backup-";
inline constexpr std::string_view backup_name_suffix = ".zip";

enum class ImageInclusion { Exclude, Include };

// What a backup does when an archive of its name exists (two backups within
// one minute): the command replaces it; the backup a restore writes first
// keeps it, since it may be the very archive being restored, and takes the
// name with the next free counter ("..._2.zip").
enum class SameName { Replace, KeepExisting };

// "corvanta-data-backup-%Y-%m-%d-%H-%M.zip" in local time.
std::string backup_file_name(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
// The name itself for counter 1, else the counter before ".zip": "..._2.zip".
std::string numbered_backup_name(std::string_view name, int counter);

// Writes the archive into `data_dir` and answers its full path. The archive is
// written under a temporary name and renamed when complete; a failure leaves
// no archive behind.
Result<std::string> create_backup_zip(const std::filesystem::path& data_dir, ImageInclusion images, SameName same_name = SameName::Replace);

// Adds the contents of `folder` depth first, named relative to `base` with
// "/" separators; a missing folder adds nothing.
Status add_directory_to_zip(zip::ZipWriter& writer, const std::filesystem::path& folder, const std::filesystem::path& base);

}
