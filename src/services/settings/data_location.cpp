// The data-location commands of the settings screen.
#include "services/settings/relocation.hpp"

#include "storage/data_folder.hpp"
#include "db/database.hpp"
#include "db/migrations.hpp"
#include "storage/user_config.hpp"
#include "support/files.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace corvanta::settings {

namespace {

constexpr std::string_view data_subfolder = "corvanta-data";
constexpr std::string_view local_database_name = "local.corvanta-db.data";

std::string error_text(const std::error_code& error) { return system_error_text(error.value()); }

// An error while looking counts as absent.
bool path_exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

// Either of the two file names is enough; the file's content isn't examined.
bool holds_database(const fs::path& folder)
{
    return path_exists(folder / local_database_name) || path_exists(folder / storage::database_file_name);
}

// A fresh iterator that already equals the end iterator means there are no entries. A folder that
// can't be listed is a failure, not an empty one.
Result<bool> is_empty_folder(const fs::path& folder)
{
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
        return fail(error_text(error));
    return it == fs::directory_iterator();
}

// The checks run from the most specific to the most general, and the first match decides. A path
// that is missing or isn't a directory counts as Empty. A folder named corvanta-data with a single
// file of any kind in it is IsCorvantaDataAndNotEmpty, even without a database.
Result<CustomDataPathStatus> check_data_path(const fs::path& path)
{
    using enum CustomDataPathStatus;
    std::error_code error;
    auto status = fs::status(path, error);
    if (error || !fs::is_directory(status))
        return Empty;
    // A path with a trailing slash has no file name: for "/x/corvanta-data/" the name has to come
    // from the parent path, "/x/corvanta-data".
    auto name = path.has_filename() ? path.filename() : path.parent_path().filename();
    if (name == data_subfolder && !TRY(is_empty_folder(path)))
        return IsCorvantaDataAndNotEmpty;
    if (holds_database(path))
        return IsCorvantaDataAndNotEmpty;
    // The subfolder counts as existing data only when it holds a database; otherwise its mere
    // presence is reported.
    if (fs::is_directory(path / data_subfolder, error))
        return holds_database(path / data_subfolder) ? IsCorvantaDataAndNotEmpty : HasCorvantaDataSubfolder;
    return TRY(is_empty_folder(path)) ? Empty : NotEmpty;
}

// Items left behind are listed, separated by commas, only after a move; other operations leave the
// old files on purpose.
std::string success_text(const std::string& operation, const fs::path& folder, const std::vector<fs::path>& left)
{
    if (operation == "move" && !left.empty()) {
        std::string items;
        for (const auto& item : left)
            items += (items.empty() ? "" : ", ") + item.string();
        return "Data successfully moved to " + folder.string() + ". Please restart the application, and delete these old files: " + items;
    }
    return "Data successfully " + operation + " to " + folder.string() + ". Please restart the application.";
}

}

// The status value is used directly as an index, so the names must stay in the order of the
// enumerators, with one for each.
std::string_view custom_data_path_status_name(CustomDataPathStatus status)
{
    static constexpr std::string_view names[] = { "Empty", "NotEmpty", "IsCorvantaDataAndNotEmpty", "HasCorvantaDataSubfolder" };
    return names[static_cast<int>(status)];
}

// A folder that already exists is a success, since create_directories reports no error for it.
Status cmd_create_directory(const std::string& path_str)
{
    std::error_code error;
    fs::create_directories(path_str, error);
    if (error)
        return fail("Failed to create directory " + path_str + ": " + error_text(error));
    return {};
}

Result<std::string> cmd_check_custom_data_path(const std::string& path_str)
{
    return std::string(custom_data_path_status_name(TRY(check_data_path(path_str))));
}

// Tests writability by creating and unlinking a probe file, not by reading permission bits. A
// missing folder isn't created here: opening the probe inside it fails, and that is reported as
// not writable.
Result<bool> cmd_validate_custom_db_path(const std::string& path_str)
{
    fs::path path = path_str;
    // Compares whole components, so "a/../b" is refused while "a..b" passes. It must run before
    // canonical, which would resolve the dots away.
    for (const auto& part : path)
        if (part == "..")
            return fail("Path traversal not allowed");
    if (path_exists(path)) {
        std::error_code error;
        path = fs::canonical(path, error);
        if (error)
            return fail("Invalid path: " + error_text(error));
        if (!fs::is_directory(path, error))
            return fail("Path " + path.string() + " is not a directory.");
    }
    // With an empty path the probe would become a relative name and test the working directory
    // instead.
    if (path.empty())
        return fail("Directory " + path_str + " is not writable: " + system_error_text(ENOENT));
    auto probe = path / ".tmp_corvanta_writable_check";
    // Never through a link: the probe must not truncate some other file.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("Directory " + path_str + " is not writable: " + system_error_text(errno));
    ::close(fd);
    if (::unlink(probe.c_str()) != 0)
        return fail("Failed to remove temporary check file: " + system_error_text(errno));
    return true;
}

// Runs the migrations on one connection before handing the pool out, so callers swap in a database
// whose schema is already up to date. The inner scope ends that connection's use before the
// return.
Result<std::shared_ptr<db::Pool>> open_migrated_pool(const fs::path& database)
{
    auto pool = db::Pool::create({ .path = database.string() });
    if (!pool)
        return fail("Failed to open the database: " + pool.error().message);
    {
        auto connection = (*pool)->checkout();
        if (!connection)
            return fail("Failed to open the database: " + connection.error().message);
        TRY(db::apply_built_in_migrations(**connection));
    }
    return *pool;
}

// "move" and "copy" both copy the data first and differ only in the clean-up at the end; "none"
// copies nothing and just switches to the folder.
Result<std::string> cmd_set_and_relocate_data(db::Database& database, const std::string& new_dir, const std::string& operation)
{
    // Read before the new folder is recorded, because the removal at the end needs the old
    // location.
    auto current = storage::get_data_dir();
    std::error_code error;
    fs::create_directories(new_dir, error);
    if (error)
        return fail("Failed to create new data directory: " + error_text(error));
    auto database_name = fs::path(storage::get_db_path()).filename().string();
    if (database_name.empty())
        return fail("The database has no name");
    if (operation == "move" || operation == "copy")
        TRY_STATUS(relocate_data_dir(current, new_dir, database_name));
    else if (operation != "none")
        return fail("Invalid operation specified. Use 'move', 'copy', or 'none'.");

    // Made absolute so that the recorded folder doesn't depend on the working directory of a later
    // start.
    auto folder = fs::absolute(new_dir, error);
    if (error)
        return fail("Failed to create new data directory: " + error_text(error));
    // The new pool is ready before anything is recorded, so a failure leaves
    // the recorded folder and the live pool as they were.
    auto pool = TRY(open_migrated_pool(folder / database_name));
    TRY_STATUS(storage::set_custom_db_path(folder.string()));
    // Must be taken before the replace, and weak: a shared pointer held here would keep the old
    // pool alive, and remove_old_data_items deletes nothing until it has expired.
    std::weak_ptr<db::Pool> old_pool = database.pool();
    database.replace(std::move(pool));
    std::vector<fs::path> left;
    // Failing to delete old items doesn't fail the move, as the new folder is already live; they
    // are named in the message.
    if (operation == "move")
        left = remove_old_data_items(current, database_name, old_pool);
    return success_text(operation, folder, left);
}

// Copies nothing back: the database in the default folder is opened and migrated as it stands, and
// the custom folder keeps its files. As in the relocation, the pool is ready before the recorded
// path is cleared.
Result<std::string> cmd_revert_to_default_data_location(db::Database& database)
{
    if (!storage::app_constants_are_set())
        return fail("APP_CONSTANTS not initialized");
    auto pool = TRY(open_migrated_pool(storage::app_constants().app_data_dir / storage::database_file_name));
    TRY_STATUS(storage::clear_custom_db_path());
    database.replace(std::move(pool));
    return std::string("Custom database location setting removed successfully.");
}

}
