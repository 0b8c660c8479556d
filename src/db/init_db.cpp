/*
 * Finds the data folder, proves it usable and brings the database in it to the current schema.
 * init_db fixes the application constants first, because check_data_location reads its paths
 * through storage; only then do the caller's hook, the file's creation, the pool and the
 * migrations follow. check_data_location returns its refusal as a Status, while init_db turns the
 * same refusal into a fatal stop.
 */
#include "db/init_db.hpp"

#include "storage/data_folder.hpp"
#include "db/migrations.hpp"
#include "db/database.hpp"
#include "storage/user_config.hpp"
#include "platform/folders.hpp"
#include "support/fatal.hpp"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace corvanta::db {

namespace {

void create_database_file(const std::filesystem::path& path)
{
    std::error_code error;
    auto folder = path.parent_path();
    if (folder.empty())
        fatal("database path has no parent folder: " + path.string());
    if (!std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error)
            fatal("Failed to create directory " + folder.string() + ": " + error.message());
    }
    // O_CREAT without O_TRUNC: a file that appeared since the caller's check is opened and left as
    // it is. The mode is still narrowed by the umask.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        fatal("Failed to create database file " + path.string() + ": " + std::strerror(errno));
    ::close(fd);
}

// SQLite needs to write the database and its journal beside it; without that
// every connection of the pool fails and start-up would wait for them in vain.
Status check_writable(const std::filesystem::path& folder, const std::string& database)
{
    auto refused = [](const std::string& what, const std::string& path, int code) {
        return fail(ErrorKind::Io, "The " + what + " \"" + path + "\" cannot be written (" + std::strerror(code)
            + "), so Corvanta cannot keep its history there. Make it writable for your user, or move the data"
              " elsewhere by setting custom_db_path in " + storage::get_user_config_path() + ", then start Corvanta again.");
    };
    std::error_code error;
    // A folder needs W_OK to create the journal in it and X_OK to reach the files inside. One that
    // does not exist passes, since create_database_file makes it later.
    if (std::filesystem::exists(folder, error) && ::access(folder.c_str(), W_OK | X_OK) != 0)
        return refused("data folder", folder.string(), errno);
    if (std::filesystem::exists(database, error) && ::access(database.c_str(), W_OK) != 0)
        return refused("database", database, errno);
    return {};
}

}

Result<DataLocation> default_data_location()
{
    auto data_home = platform::data_home();
    if (!data_home)
        return fail("no home folder");
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable /proc/self/exe the working directory stands in for the executable's
    // folder.
    return DataLocation { *data_home / storage::app_identifier, error ? std::filesystem::current_path() : executable.parent_path() };
}

Status check_data_location()
{
    auto custom = storage::read_custom_db_path();
    std::error_code error;
    if (custom) {
        std::filesystem::path folder(*custom);
        std::string remedy = " Make it available again, or remove the line custom_db_path from " + storage::get_user_config_path()
            + " to use the default data folder.";
        if (!folder.is_absolute())
            return fail(ErrorKind::Invalid, "The data folder \"" + *custom + "\" is not an absolute path." + remedy);
        if (!std::filesystem::exists(folder, error))
            return fail(ErrorKind::NotFound, "The data folder \"" + *custom + "\" does not exist, so its history cannot be opened." + remedy);
        if (!std::filesystem::is_directory(folder, error))
            return fail(ErrorKind::Invalid, "The data folder \"" + *custom + "\" is not a folder." + remedy);
    }
    auto database = storage::get_db_path();
    if (std::filesystem::is_directory(database, error))
        return fail(ErrorKind::Invalid, "The database \"" + database + "\" is a folder, not a database file. Move it aside to start with a new database.");
    return check_writable(storage::get_data_dir(), database);
}

void init_db(Database& database, const DataLocation& location, const BeforeOpen& before_open)
{
    std::error_code error;
    std::filesystem::create_directories(location.app_data_dir, error);
    // canonical needs an existing path and sets `error` anew, so a folder that could not be
    // created is reported here.
    auto canonical = std::filesystem::canonical(location.app_data_dir, error);
    if (error)
        fatal("Failed to canonicalize app_data_dir: " + error.message());
    storage::set_app_constants({ canonical, location.resource_dir });

    if (auto usable = check_data_location(); !usable)
        fatal(usable.error().message);
    // Runs after the checks and before the file is looked for, so a database the hook puts in
    // place is found rather than created.
    if (before_open)
        before_open(storage::get_data_dir());
    std::filesystem::path file = storage::get_db_path();
    if (!std::filesystem::exists(file, error))
        create_database_file(file);

    if (auto opened = database.open(file.string()); !opened)
        fatal(opened.error().message);
    auto pooled = database.connection();
    // The code below dereferences `pooled`, so it relies on fatal not returning here.
    if (!pooled)
        fatal("Error connecting to db pool");
    auto& connection = *pooled;
    auto applied = apply_built_in_migrations(*connection);
    if (!applied)
        fatal(applied.error().message);
}

}
