/*
 * Builds a backup in a temporary archive inside the data folder and gives it its final name once
 * it is complete. A database snapshot goes in first, then, if asked for, the two image folders,
 * walked recursively with names relative to the data folder. The writer must be finished before
 * the archive is published. A failure on the way returns early, and the TemporaryFile guard then
 * removes the unfinished archive.
 */
#include "services/backup/backup_archive.hpp"

#include "services/backup/database_snapshot.hpp"
#include "support/files.hpp"
#include "support/time_text.hpp"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <stdio.h>
#include <set>
#include <unistd.h>

namespace corvanta::backup {

namespace fs = std::filesystem;

namespace {

// Octal Unix modes with the file type in the high bits: regular files with 0644 and 0755, and a
// folder with 0755.
constexpr uint32_t database_mode = 0100644;
constexpr uint32_t image_mode = 0100755;
constexpr uint32_t folder_mode = 040755;
constexpr int max_same_minute_backups = 1000;

std::string io_text(const std::error_code& error) { return system_error_text(error.value()); }

std::unexpected<Error> wrapped(std::string_view prefix, const Error& error)
{
    // Passes on the message alone; the kind of the wrapped error is not carried over.
    return fail(std::string(prefix) + error.message);
}

// Removes the temporary archive unless the backup completed.
class TemporaryFile {
public:
    explicit TemporaryFile(fs::path path) : m_path(std::move(path)) {}
    ~TemporaryFile()
    {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    const fs::path& path() const { return m_path; }
    // An empty path tells the destructor that there is nothing left to remove.
    void keep() { m_path.clear(); }

private:
    fs::path m_path;
};

// The dot keeps the unfinished archive out of the backup list.
Result<fs::path> make_temporary_archive(const fs::path& data_dir)
{
    // The file is made in the data folder, next to its final name, because a rename or hard link
    // cannot cross file systems. mkstemp creates the file and writes the chosen name back into the
    // pattern, which is why the pattern is returned.
    std::string pattern = (data_dir / ".corvanta-backup-XXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return fail(ErrorKind::Io, system_error_text(errno));
    ::close(fd);
    return fs::path(pattern);
}

Status add_tree(zip::ZipWriter& writer, const fs::path& folder, const fs::path& base, std::set<fs::path>& visited);

Status add_tree_entry(zip::ZipWriter& writer, const fs::directory_entry& entry, const fs::path& base, const zip::EntryOptions& options, std::set<fs::path>& visited)
{
    // With base "/data", the file "/data/x/a.png" is stored as "x/a.png".
    std::string name = entry.path().lexically_relative(base).generic_string();
    std::error_code error;
    if (entry.is_directory(error)) {
        // The folder gets its own entry before its contents, so an empty folder is kept too. The
        // trailing slash is how a zip marks a folder.
        TRY_STATUS(writer.add_folder(name + "/", { folder_mode, options.modified }));
        return add_tree(writer, entry.path(), base, visited);
    }
    auto content = TRY(read_whole_file(entry.path()));
    return writer.add_file(name, content, options);
}

// Recurses together with add_tree_entry, sharing one visited set over the whole walk. A folder
// that can be reached by two paths has its contents stored under the first one met; the second
// gets just a folder entry.
Status add_tree(zip::ZipWriter& writer, const fs::path& folder, const fs::path& base, std::set<fs::path>& visited)
{
    std::error_code error;
    // A folder that does not exist is a success that adds nothing.
    if (!fs::exists(folder, error))
        return {};
    // Folders reached through links are followed, but a link loop ends there.
    if (auto real = fs::canonical(folder, error); !error && !visited.insert(real).second)
        return {};
    zip::EntryOptions options { image_mode, std::chrono::system_clock::now() };
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error))
        TRY_STATUS(add_tree_entry(writer, *entries, base, options, visited));
    // A failed increment also ends the loop, so the error is checked here to keep a partial
    // listing from passing as a complete one.
    if (error)
        return fail(ErrorKind::Io, io_text(error));
    return {};
}

Status add_database(zip::ZipWriter& writer, const fs::path& database_path)
{
    zip::EntryOptions options { database_mode, std::chrono::system_clock::now() };
    auto snapshot = snapshot_database(database_path);
    // The error's kind picks the wording: Io means the database could not be opened, and other
    // kinds count as a failed read.
    if (!snapshot && snapshot.error().kind == ErrorKind::Io)
        return wrapped("Failed to open database file: ", snapshot.error());
    if (!snapshot)
        return wrapped("Failed to read database file: ", snapshot.error());
    auto added = writer.add_file(database_file_name, *snapshot, options);
    if (!added && added.error().kind == ErrorKind::Invalid)
        return wrapped("Failed to start database file in zip: ", added.error());
    if (!added)
        return wrapped("Failed to write database to zip: ", added.error());
    return {};
}

// Moves the finished archive to its name only when that name is free; the
// check and the move are one step, so no other archive is replaced.
bool move_if_free(const fs::path& from, const fs::path& to, int& error)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // errno is saved at once, since later calls may change it. A taken name gives EEXIST and
    // returns here; just the two codes below lead to the hard link.
    error = errno;
    if (error != EINVAL && error != ENOSYS)
        return false;
    // File systems without the no-replace rename: a hard link also refuses
    // an existing name.
    if (::link(from.c_str(), to.c_str()) != 0) {
        // The temporary file is still in place after a failure, so publish can try again with the
        // next name.
        error = errno;
        return false;
    }
    ::unlink(from.c_str());
    // After the link the archive has two names, and dropping the temporary one completes the move.
    return true;
}

Result<fs::path> publish(const fs::path& temporary, const fs::path& archive_path, SameName same_name)
{
    if (same_name == SameName::Replace) {
        // A plain rename replaces an existing archive in one step, so readers see either the old
        // file or the new one.
        if (::rename(temporary.c_str(), archive_path.c_str()) != 0)
            return fail(ErrorKind::Io, system_error_text(errno));
        return archive_path;
    }
    std::string name = archive_path.filename().string();
    // Counter 1 is the plain name, 2 adds "_2", and so on up to "_1000". Just a taken name moves
    // on to the next number; other errors end the search.
    for (int counter = 1; counter <= max_same_minute_backups; ++counter) {
        fs::path target = archive_path.parent_path() / numbered_backup_name(name, counter);
        int error = 0;
        if (move_if_free(temporary, target, error))
            return target;
        if (error != EEXIST)
            return fail(ErrorKind::Io, system_error_text(error));
    }
    return fail(ErrorKind::Io, system_error_text(EEXIST));
}

Status add_images(zip::ZipWriter& writer, const fs::path& data_dir)
{
    if (auto added = add_directory_to_zip(writer, data_dir / clip_images_folder, data_dir); !added)
        return wrapped("Failed to add clip-images directory: ", added.error());
    if (auto added = add_directory_to_zip(writer, data_dir / clipboard_images_folder, data_dir); !added)
        return wrapped("Failed to add clipboard-images directory: ", added.error());
    return {};
}

}

std::string backup_file_name(std::chrono::system_clock::time_point now)
{
    // The name goes down to the minute, so two backups within the same minute get the same one.
    // SameName decides how publish settles that.
    return std::string(backup_name_prefix) + local_time_text(now, "%Y-%m-%d-%H-%M") + std::string(backup_name_suffix);
}

std::string numbered_backup_name(std::string_view name, int counter)
{
    std::string numbered(name);
    // The number goes in front of the suffix, so the result still ends like a backup. A name
    // without the suffix comes back unchanged.
    if (counter > 1 && numbered.ends_with(backup_name_suffix))
        numbered.insert(numbered.size() - backup_name_suffix.size(), "_" + std::to_string(counter));
    return numbered;
}

Status add_directory_to_zip(zip::ZipWriter& writer, const fs::path& folder, const fs::path& base)
{
    // The set is new for each call, so the two image folders are tracked separately.
    std::set<fs::path> visited;
    return add_tree(writer, folder, base, visited);
}

Result<std::string> create_backup_zip(const fs::path& data_dir, ImageInclusion images, SameName same_name)
{
    fs::path archive_path = data_dir / backup_file_name();
    fs::path database_path = data_dir / database_file_name;
    std::error_code error;
    if (!fs::exists(database_path, error))
        return fail("Database file not found at: " + database_path.string());

    auto temporary_path = make_temporary_archive(data_dir);
    if (!temporary_path)
        return wrapped("Failed to create backup file: ", temporary_path.error());
    // From here on an early return removes the temporary archive. The writer is declared later and
    // so is destroyed before the file is unlinked.
    TemporaryFile temporary(*temporary_path);
    auto writer = zip::ZipWriter::create(temporary.path());
    if (!writer)
        return wrapped("Failed to create backup file: ", writer.error());

    TRY_STATUS(add_database(*writer, database_path));
    if (images == ImageInclusion::Include)
        TRY_STATUS(add_images(*writer, data_dir));
    // A zip's central directory comes at its end, so the archive is not complete until this
    // succeeds.
    if (auto finished = writer->finish(); !finished)
        return wrapped("Failed to finalize zip file: ", finished.error());
    auto published = publish(temporary.path(), archive_path, same_name);
    if (!published)
        return fail("Failed to finalize zip file: " + published.error().message);
    // The archive now lives under its published name, so the guard must let go of the temporary
    // one.
    temporary.keep();
    return published->string();
}

}
