// Copying the data folder's items into a new folder.
#include "services/settings/relocation.hpp"

#include "db/online_backup.hpp"
#include "storage/data_folder.hpp"
#include "support/files.hpp"

#include <fcntl.h>
#include <random>
#include <thread>
#include <unistd.h>

namespace corvanta::settings {

namespace {

// Folders that relocate together with the database. check_target also refuses a new folder that
// lies inside one of them.
constexpr std::string_view image_folders[] = { storage::clip_images_folder_name, storage::clipboard_images_folder_name };

// Falls back to the path as given when it can't be resolved, for example because it doesn't exist.
fs::path canonical_or_given(const fs::path& path)
{
    std::error_code error;
    auto canonical = fs::canonical(path, error);
    return error ? path : canonical;
}

// The first ancestor that resolves, with the unresolved rest appended.
fs::path canonical_location(const fs::path& target)
{
    std::error_code error;
    auto start = fs::absolute(target, error);
    fs::path rest;
    // Climbs until a path resolves, collecting the names passed on the way. If only /data exists
    // and links to /mnt/d, the target /data/new/sub collects "sub", then "new", and gives
    // /mnt/d/new/sub/. The trailing slash does no harm to is_prefix_of, which needs only the
    // prefix's own components to match.
    for (fs::path at = error ? target : start; !at.empty(); at = at.parent_path()) {
        auto canonical = fs::canonical(at, error);
        if (!error)
            return (canonical / rest).lexically_normal();
        rest = at.filename() / rest;
        // The root is its own parent, so without this the loop would not end.
        if (at == at.parent_path())
            break;
    }
    return target;
}

// Compares component by component, so /a/img is a prefix of /a/img/x and of itself, but not of
// /a/img2 as a string comparison would say.
bool is_prefix_of(const fs::path& prefix, const fs::path& path)
{
    auto [end, at] = std::mismatch(prefix.begin(), prefix.end(), path.begin(), path.end());
    return end == prefix.end();
}

std::string random_suffix()
{
    static constexpr char symbols[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 engine(std::random_device {}());
    // The bounds are inclusive and sizeof counts the terminating zero: 62 symbols give a size of
    // 63 and a last index of 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof symbols - 2);
    std::string out;
    for (int i = 0; i < 6; ++i)
        out += symbols[pick(engine)];
    return out;
}

// O_EXCL makes the open fail when the name is taken, so an existing file is never reused. Only
// that failure leads to a new name, up to 16 times; another error ends the search at once.
Result<fs::path> create_temporary_file(const fs::path& folder)
{
    for (int tries = 0; tries < 16; ++tries) {
        auto path = folder / (".tmp" + random_suffix());
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            return fail(system_error_text(errno));
    }
    return fail(system_error_text(EEXIST));
}

// Copies the whole database through the online backup, which reads it the
// way any connection would, so writers elsewhere never tear the copy.
Status backup_database(const fs::path& source, const fs::path& target)
{
    auto from = TRY(db::open_read_only(source));
    return db::backup_to(*from, target);
}

// Declared ahead because copy_folder and copy_entry call each other to walk nested folders.
Status copy_entry(const fs::path& source, const fs::path& target);

std::string quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// Merges into the target, which may already exist. The status follows links, so a source folder
// that is itself a link to a directory is copied, whereas copy_entry refuses links found inside
// it.
Status copy_folder(const fs::path& source, const fs::path& target)
{
    std::error_code error;
    auto status = fs::status(source, error);
    if (error || !fs::exists(status))
        return fail("Path " + quoted(source) + " does not exist or you don't have access!");
    if (!fs::is_directory(status))
        return fail("Path " + quoted(source) + " is not a directory!");
    fs::create_directories(target, error);
    if (error)
        return fail(system_error_text(error.value()));
    for (fs::directory_iterator it(source, error), end; !error && it != end; it.increment(error))
        TRY_STATUS(copy_entry(it->path(), target / it->path().filename()));
    // A failed listing also ends the loop, so the error has to be checked here to tell it from a
    // normal end.
    if (error)
        return fail(system_error_text(error.value()));
    return {};
}

// A file of the same name in the target is overwritten. Links, sockets and other special entries
// fail the copy instead of being skipped.
Status copy_entry(const fs::path& source, const fs::path& target)
{
    std::error_code error;
    auto status = fs::symlink_status(source, error);
    if (error)
        return fail("Path " + quoted(source) + " does not exist or you don't have access!");
    if (fs::is_directory(status))
        return copy_folder(source, target);
    if (!fs::is_regular_file(status))
        return fail("Path " + quoted(source) + " is not a file!");
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    if (error)
        return fail(system_error_text(error.value()));
    return {};
}

}

namespace {

// The location is tested before the folder is created, so a refusal leaves no new folder inside
// the images. Without that test, the copy could walk into its own output.
Status check_target(const fs::path& current, const fs::path& target)
{
    auto location = canonical_location(target);
    for (auto folder : image_folders)
        if (is_prefix_of(canonical_or_given(current / folder), location))
            return fail("The new folder is inside the images of the old one");
    std::error_code error;
    fs::create_directories(target, error);
    if (error)
        return fail("Failed to create new data directory: " + system_error_text(error.value()));
    // Compared after creation, when both can be resolved, so a link or another spelling of the
    // same folder is recognised.
    if (canonical_or_given(current) == canonical_or_given(target))
        return fail("The data is already in this folder");
    return {};
}

// What one relocation has put into the new folder so far, removed again
// when the relocation fails.
struct Staged {
    // The temporary copy, not the final name; absent when there was no database to copy.
    std::optional<fs::path> database;
    // Only folders that didn't exist before may be listed, because undo deletes them with
    // everything in them.
    std::vector<fs::path> created_folders;

    void undo() const
    {
        // Errors are ignored so that the caller still reports the failure that led here.
        std::error_code ignored;
        if (database)
            fs::remove(*database, ignored);
        for (const auto& folder : created_folders)
            fs::remove_all(folder, ignored);
    }
};

// A missing source database is a success with nothing staged, and the relocation goes on with the
// images alone.
Status stage_database(const fs::path& source, const fs::path& target, Staged& staged)
{
    std::error_code error;
    if (!fs::exists(source, error))
        return {};
    auto made = create_temporary_file(target);
    if (!made)
        return fail("Failed to copy the database: " + made.error().message);
    // Recorded before the backup starts, so that a half-written copy is removed too.
    staged.database = *made;
    if (auto copied = backup_database(source, *made); !copied)
        return fail("Failed to copy the database: " + copied.error().message);
    return {};
}

Status copy_images(const fs::path& current, const fs::path& target, Staged& staged)
{
    std::error_code error;
    for (auto name : image_folders) {
        if (!fs::exists(current / name, error))
            continue;
        // Noted before the copy begins, so a folder that was only partly filled is undone.
        if (!fs::exists(target / name, error))
            staged.created_folders.push_back(target / name);
        if (auto copied = copy_folder(current / name, target / name); !copied)
            return fail("Failed to copy " + std::string(name) + ": " + copied.error().message);
    }
    return {};
}

}

// The database is copied under a temporary name and gets its real one only after the images are in
// place. A failure before that point leaves a database already in the target untouched.
Status relocate_data_dir(const fs::path& current, const fs::path& target, const std::string& database_name)
{
    TRY_STATUS(check_target(current, target));
    Staged staged;
    auto copied = stage_database(current / database_name, target, staged);
    if (copied)
        copied = copy_images(current, target, staged);
    std::error_code error;
    if (copied && staged.database) {
        // A log left beside a database of that name would be replayed into the copy.
        for (auto suffix : storage::database_companion_suffixes)
            fs::remove(target / (database_name + std::string(suffix)), error);
        error.clear();
        // Both names are in the target folder, so this is a rename within one directory that
        // replaces an existing file of that name.
        fs::rename(*staged.database, target / database_name, error);
        if (error)
            copied = fail("Failed to copy the database: " + system_error_text(error.value()));
    }
    if (!copied)
        staged.undo();
    return copied;
}

// Returns the items that still exist at the end; an empty list means that all are gone. Other
// files in the folder aren't touched.
std::vector<fs::path> remove_old_data_items(const fs::path& folder, const std::string& database_name,
    const std::weak_ptr<db::Pool>& old_pool, RemovalRetries retries)
{
    std::vector<fs::path> remaining = { folder / database_name };
    for (auto suffix : storage::database_companion_suffixes)
        remaining.push_back(folder / (database_name + std::string(suffix)));
    remaining.push_back(folder / storage::clip_images_folder_name);
    remaining.push_back(folder / storage::clipboard_images_folder_name);
    // Looks at the item itself without following links, so a dangling link still counts as there.
    auto still_there = [](const fs::path& item) {
        std::error_code error;
        auto status = fs::symlink_status(item, error);
        return !error && fs::exists(status);
    };
    std::erase_if(remaining, [&](const fs::path& item) { return !still_there(item); });
    // A try that finds the old pool still alive deletes nothing but uses up its turn. With three
    // attempts there are at most two pauses, as the first try starts at once.
    for (int attempt = 0; attempt < retries.attempts && !remaining.empty(); ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(retries.pause);
        // Connections of the old pool may still be at work on the old file.
        if (!old_pool.expired())
            continue;
        // An item leaves the list when it no longer exists, whatever remove_all reported, so one
        // that was already gone isn't counted as left over.
        std::erase_if(remaining, [&](const fs::path& item) {
            std::error_code error;
            fs::remove_all(item, error);
            return !still_there(item);
        });
    }
    return remaining;
}

}
