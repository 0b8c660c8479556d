#pragma once
// Where the data lives: the default data folder, the folder the user chose in
// the user configuration file, the entries inside it, and the stored form of
// image paths, which starts with "{{base_folder}}" so rows survive a move.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::storage {

inline constexpr std::string_view app_identifier = "app.velmaronworks.corVanta";
inline constexpr std::string_view database_file_name = "corvanta-db.data";
inline constexpr std::string_view clipboard_images_folder_name = "clipboard-images";
inline constexpr std::string_view clip_images_folder_name = "clip-images";
inline constexpr std::string_view user_config_file_name = "corvanta_settings.yaml";
inline constexpr std::string_view base_folder_marker = "{{base_folder}}";
// Files SQLite keeps beside a database (write-ahead log, its shared memory,
// rollback journal). They belong to that file's content: whatever deletes,
// moves or replaces the database handles them too, or a stale log would be
// replayed into whatever database later takes the name.
inline constexpr std::array<std::string_view, 3> database_companion_suffixes = { "-wal", "-shm", "-journal" };

struct AppConstants {
    std::filesystem::path app_data_dir;      // the canonical default data folder
    std::filesystem::path app_dev_data_dir;  // the application's resource folder
};

// Set once per process; later calls keep the first value. Returns whether
// this call set it.
bool set_app_constants(AppConstants constants);
// Reading before start-up set the constants is a broken invariant (fatal).
const AppConstants& app_constants();
bool app_constants_are_set();

std::filesystem::path get_data_dir();
std::string get_db_path();
std::filesystem::path get_clip_images_dir();
std::filesystem::path get_clipboard_images_dir();
std::string get_user_config_path();

// "{{base_folder}}/<rest>" for a path inside the current data folder (the
// folder itself or below it), otherwise the path unchanged.
std::string to_relative_path(std::string_view path);
std::string to_absolute_path(std::string_view stored);

// The same conversions against an explicit data folder (no configuration read).
std::string to_relative_path_in(std::string_view path, std::string_view data_dir);
std::string to_absolute_path_in(std::string_view stored, const std::filesystem::path& data_dir);

}
