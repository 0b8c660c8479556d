/*
 * Chooses which entries of a backup archive a restore takes and extracts them below a staging
 * root. plan_restore comes first: it cleans each entry name, keeps the entries that belong to a
 * restore and compares their declared total with the free space, writing nothing. stage_entries
 * then walks that plan and cleans the names again, because the plan holds pointers to the reader's
 * entries and not the cleaned names. The reader must therefore outlive the plan.
 */
#include "services/backup/restore_staging.hpp"

#include "services/backup/backup_archive.hpp"
#include "services/backup/backup_list.hpp"
#include "services/backup/backup_restore.hpp"
#include "support/files.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/statvfs.h>
#include <unistd.h>

namespace corvanta::backup {

namespace fs = std::filesystem;

namespace {

bool has_drive(std::string_view name)
{
    // Without a slash the whole name counts as the first component: C: and C:/a match, C:a does
    // not.
    auto end = name.find('/');
    std::string_view first = name.substr(0, end);
    return first.size() == 2 && first[1] == ':' && std::isalpha(uint8_t(first[0]));
}

constexpr uint64_t max_restore_size = uint64_t(64) << 30;
constexpr uint64_t free_space_margin = uint64_t(256) << 20;

// The database file, or anything inside one of the two image folders.
bool is_restored_name(std::string_view name)
{
    if (name == database_file_name)
        return true;
    for (auto folder : { clip_images_folder, clipboard_images_folder }) {
        // The slash test keeps out names that merely begin alike: for a folder f, f/a passes while
        // f and fa/b do not.
        if (name.size() > folder.size() && name.starts_with(folder) && name[folder.size()] == '/')
            return true;
    }
    return false;
}

// An unreadable file system gives no room of its own: the fixed cap holds.
uint64_t free_space(const fs::path& data_dir)
{
    struct statvfs info {};
    if (::statvfs(data_dir.c_str(), &info) != 0)
        return std::numeric_limits<uint64_t>::max();
    // f_bavail counts the blocks an unprivileged process may use, in units of f_frsize: 1000
    // blocks of 4096 bytes give 4096000.
    return uint64_t(info.f_bavail) * uint64_t(info.f_frsize);
}

// The joined path stays below the root: a last check beside the clean-up.
bool stays_inside(const fs::path& root, const fs::path& target)
{
    // Compares path text only, without touching the disk: for the root /d/s, the target /d/x
    // becomes ../x and is refused.
    auto relative = target.lexically_normal().lexically_relative(root.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

Status stage_file(const zip::ZipReader& reader, const zip::ZipEntry& entry, uint64_t data_offset, const fs::path& target)
{
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error)
        return fail("Failed to create parent directory: " + io_error_text(error));
    // O_TRUNC lets a later entry with the same cleaned name replace an earlier one; O_NOFOLLOW
    // makes the open fail when the target itself is a symbolic link.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail("Failed to create file: " + system_error_text(errno));
    auto extracted = reader.extract(entry, data_offset, fd);
    // Closed before the result is looked at, so a failed extraction releases the descriptor too.
    // close can report a delayed write error, so its own result counts as well.
    int closed = ::close(fd);
    if (!extracted)
        return fail("Failed to extract file: " + extracted.error().message);
    if (closed != 0)
        return fail("Failed to extract file: " + system_error_text(errno));
    return {};
}

Status stage_entry(const zip::ZipReader& reader, const zip::ZipEntry& entry, const fs::path& root)
{
    auto data_offset = reader.locate(entry);
    if (!data_offset)
        return fail("Failed to read file from backup: " + data_offset.error().message);
    // The system ends a path at the first NUL, so such a name would create another file than the
    // one it spells.
    if (entry.name.find('\0') != std::string::npos)
        return fail("Failed to read file from backup: the entry name holds a NUL character");
    auto name = clean_entry_name(entry.name);
    if (!name)
        return {};
    fs::path target = root / *name;
    if (!stays_inside(root, target))
        return {};
    if (name->ends_with('/')) {
        std::error_code error;
        fs::create_directories(target, error);
        if (error)
            return fail("Failed to create directory: " + io_error_text(error));
        return {};
    }
    return stage_file(reader, entry, *data_offset, target);
}

}

std::string io_error_text(const std::error_code& error) { return system_error_text(error.value()); }

std::optional<std::string> clean_entry_name(std::string_view name)
{
    std::string cleaned;
    cleaned.reserve(name.size());
    for (size_t at = 0; at < name.size(); ++at) {
        // Both dots are skipped, one here and one by the loop: a/../b becomes a//b, and three dots
        // in a row leave one.
        if (name.substr(at, 2) == "..") {
            ++at;
            continue;
        }
        cleaned.push_back(name[at] == '\\' ? '/' : name[at]);
    }
    // Tested after the dots are gone, since removing them can expose a root: ../a has become /a by
    // now, and ..C:/a has become C:/a.
    if (cleaned.starts_with('/') || has_drive(cleaned))
        return std::nullopt;
    return cleaned;
}

Result<ScratchFolder> ScratchFolder::create(const fs::path& data_dir, std::string_view prefix)
{
    // mkdtemp needs the six X at the end and overwrites them in place, so afterwards pattern holds
    // the real path.
    std::string pattern = (data_dir / (std::string(prefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return fail(ErrorKind::Io, system_error_text(errno));
    return ScratchFolder(fs::path(pattern));
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // The path is empty after keep() or a move; the folder then is no longer this object's to
    // remove.
    if (!m_path.empty())
        fs::remove_all(m_path, ignored);
}

uint64_t restore_size_limit(uint64_t free_bytes)
{
    // Compared before subtracting because the values are unsigned: 1 GiB free leaves 768 MiB,
    // while 256 MiB or less leaves 0 and not a huge wrapped number.
    uint64_t room = free_bytes > free_space_margin ? free_bytes - free_space_margin : 0;
    return std::min(max_restore_size, room);
}

Result<RestorePlan> plan_restore(const zip::ZipReader& reader, const fs::path& data_dir)
{
    RestorePlan plan;
    bool has_database = false;
    for (const auto& entry : reader.entries()) {
        auto name = clean_entry_name(entry.name);
        if (!name || !is_restored_name(*name))
            continue;
        has_database = has_database || *name == database_file_name;
        plan.entries.push_back(&entry);
        plan.total_size += entry.size;
    }
    if (!has_database)
        return fail("Backup file holds no database");
    uint64_t limit = restore_size_limit(free_space(data_dir));
    if (plan.total_size > limit)
        return fail("Backup file is too large to restore: its files take " + format_size(plan.total_size) + " and the data folder has room for "
            + format_size(limit));
    return plan;
}

Status stage_entries(const zip::ZipReader& reader, const RestorePlan& plan, const fs::path& root)
{
    // Files staged before a failure stay below root; nothing here removes them.
    for (const auto* entry : plan.entries)
        TRY_STATUS(stage_entry(reader, *entry, root));
    return {};
}

}
