/*
 * Keeps the process-wide folder constants and derives the data paths from them. Start-up must call
 * set_app_constants before a path function needs the default folder, or the process ends through
 * fatal. A custom folder from the user configuration takes precedence and is looked up on each
 * get_data_dir call. The conversion functions swap the data folder at the front of a path for the
 * marker and back.
 */
#include "storage/data_folder.hpp"

#include "storage/user_config.hpp"
#include "support/fatal.hpp"

#include <atomic>
#include <mutex>

namespace corvanta::storage {

namespace {

std::mutex g_constants_mutex;
AppConstants g_constants;
std::atomic<bool> g_constants_set { false };

std::string_view drop_leading_separators(std::string_view rest)
{
    // Slashes first, then backslashes, as stored forms have always been read.
    while (!rest.empty() && rest.front() == '/')
        rest.remove_prefix(1);
    while (!rest.empty() && rest.front() == '\\')
        rest.remove_prefix(1);
    return rest;
}

}

bool set_app_constants(AppConstants constants)
{
    std::lock_guard lock(g_constants_mutex);
    if (g_constants_set.load())
        return false;
    g_constants = std::move(constants);
    // Stored last, with release order: a reader that sees true through the acquire load also sees
    // the finished constants, so app_constants needs no lock. The value is not changed afterwards,
    // which keeps the returned reference valid.
    g_constants_set.store(true, std::memory_order_release);
    return true;
}

bool app_constants_are_set() { return g_constants_set.load(std::memory_order_acquire); }

const AppConstants& app_constants()
{
    if (!app_constants_are_set())
        fatal("APP_CONSTANTS is not set");
    return g_constants;
}

std::filesystem::path get_data_dir()
{
    if (auto custom = read_custom_db_path())
        return std::filesystem::path(*custom);
    return app_constants().app_data_dir;
}

std::string get_db_path() { return (get_data_dir() / database_file_name).string(); }
std::filesystem::path get_clip_images_dir() { return get_data_dir() / clip_images_folder_name; }
std::filesystem::path get_clipboard_images_dir() { return get_data_dir() / clipboard_images_folder_name; }

std::string get_user_config_path()
{
    // Built on the default folder, not get_data_dir, because this file is what names the custom
    // folder.
    return (app_constants().app_data_dir / user_config_file_name).string();
}

std::string to_relative_path_in(std::string_view path, std::string_view data_dir)
{
    // "/data/" is cut to "/data" so that the separator stays in the rest; a lone "/" is kept.
    while (data_dir.size() > 1 && data_dir.back() == '/')
        data_dir.remove_suffix(1);
    // An empty folder would otherwise count as the start of every path.
    if (data_dir.empty() || !path.starts_with(data_dir))
        return std::string(path);
    std::string_view rest = path.substr(data_dir.size());
    // Only the folder itself or a path continuing with a separator lies inside:
    // "/data2/x.png" is not inside "/data".
    if (!rest.empty() && rest.front() != '/' && data_dir != "/")
        return std::string(path);
    // With "/data", "/data/img/a.png" becomes "{{base_folder}}/img/a.png", and "/data" itself
    // becomes "{{base_folder}}/".
    return std::string(base_folder_marker) + "/" + std::string(drop_leading_separators(rest));
}

std::string to_absolute_path_in(std::string_view stored, const std::filesystem::path& data_dir)
{
    if (!stored.starts_with(base_folder_marker))
        return std::string(stored);
    auto rest = drop_leading_separators(stored.substr(base_folder_marker.size()));
    // Joining an empty part leaves the folder with a trailing separator.
    if (rest.empty())
        return (data_dir / "").string();
    return (data_dir / std::string(rest)).string();
}

std::string to_relative_path(std::string_view path)
{
    return to_relative_path_in(path, get_data_dir().string());
}

std::string to_absolute_path(std::string_view stored)
{
    // Tested before the call so that an unmarked path needs no configuration read.
    if (!stored.starts_with(base_folder_marker))
        return std::string(stored);
    return to_absolute_path_in(stored, get_data_dir());
}

}
