/*
 * Finds backup archives by their names alone, reads the date out of the name and turns sizes and
 * dates into display text. Listing filters each folder entry by prefix and suffix, then describes
 * it; the archives themselves are not opened. Deletion applies the same name test, so a file the
 * list would not show cannot be deleted here. Names and paths pass through lossy_utf8 before they
 * are shown, while file operations use the real path.
 */
#include "services/backup/backup_list.hpp"

#include "services/backup/backup_archive.hpp"
#include "support/files.hpp"
#include "support/utf8.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace corvanta::backup {

namespace fs = std::filesystem;

namespace {

constexpr const char* month_names[] = { "January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December" };

// Reads a run of up to `max_digits` digits (at least one) followed by `end`
// or the end of the text.
std::optional<int> read_number(std::string_view& text, size_t max_digits, char end)
{
    // The digit limit keeps the value within int and makes overlong fields fail: with a limit of
    // 2, "123-" reads 12 and then finds "3" where "-" must stand. On success the text starts after
    // the separator; on failure it may be partly consumed, so callers stop there.
    size_t length = 0;
    while (length < text.size() && length < max_digits && text[length] >= '0' && text[length] <= '9')
        ++length;
    int value = 0;
    if (length == 0 || std::from_chars(text.data(), text.data() + length, value).ec != std::errc())
        return std::nullopt;
    text.remove_prefix(length);
    if (end != '\0') {
        if (text.empty() || text.front() != end)
            return std::nullopt;
        text.remove_prefix(1);
    }
    return value;
}

}

std::string lossy_utf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        size_t length = utf8::sequence_length(text);
        if (length == 0) {
            // Only one byte is skipped, so good text right after a bad byte is kept: "a", 0xFF,
            // "b" becomes "a", U+FFFD, "b".
            out += "\xEF\xBF\xBD";
            length = 1;
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

namespace {

// Paths are shown as text with anything that is not UTF-8 replaced.
std::string path_text(const fs::path& path) { return lossy_utf8(path.native()); }

// The name must have passed is_backup_file_name. Prefix and suffix cannot overlap, so cutting both
// off stays within the text; for "corvanta-data-backup-.zip" the stamp is empty and the date is
// unknown.
BackupInfo describe(const fs::directory_entry& entry, uint64_t size)
{
    std::string name = lossy_utf8(entry.path().filename().native());
    std::string_view stamp(name);
    stamp.remove_prefix(backup_name_prefix.size());
    stamp.remove_suffix(backup_name_suffix.size());
    return BackupInfo { name, path_text(entry.path()), format_backup_date(stamp).value_or("Unknown date"), size, format_size(size) };
}

}

bool is_backup_file_name(std::string_view name)
{
    return name.starts_with(backup_name_prefix) && name.ends_with(backup_name_suffix);
}

std::string format_size(uint64_t bytes)
{
    if (bytes < 1024)
        return std::to_string(bytes) + " B";
    static constexpr const char* units[] = { "KB", "MB", "GB" };
    double value = double(bytes) / 1024.0;
    size_t unit = 0;
    // Stops at the last unit, so larger sizes keep growing in GB. 1572864 bytes are 1536.0 KB, one
    // more division gives 1.5, shown as "1.5 MB".
    while (value >= 1024.0 && unit + 1 < std::size(units)) {
        value /= 1024.0;
        ++unit;
    }
    // printf rounds the exact binary value, a tie going to the even digit.
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

std::optional<std::string> format_backup_date(std::string_view stamp)
{
    // Each field is read only if the one before it was, so the first bad field makes all later
    // ones empty. "2024-03-05-09-30_2" gives 2024, 3, 5, 9 and 30 and leaves "_2" in the stamp.
    auto year = read_number(stamp, 9, '-');
    auto month = year ? read_number(stamp, 2, '-') : std::nullopt;
    auto day = month ? read_number(stamp, 2, '-') : std::nullopt;
    auto hour = day ? read_number(stamp, 2, '-') : std::nullopt;
    auto minute = hour ? read_number(stamp, 2, '\0') : std::nullopt;
    // A second backup of the same minute carries a counter: "..._2".
    if (minute && stamp.size() > 1 && stamp.front() == '_' && stamp.find_first_not_of("0123456789", 1) == std::string_view::npos)
        stamp = {};
    if (!minute || !stamp.empty() || *hour > 23 || *minute > 59)
        return std::nullopt;
    // ok() rejects dates such as February 30 and months outside 1 to 12, which also keeps the
    // month_names index below in range.
    std::chrono::year_month_day date { std::chrono::year(*year), std::chrono::month(unsigned(*month)), std::chrono::day(unsigned(*day)) };
    if (!date.ok())
        return std::nullopt;
    // Hour 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 01 PM.
    int hour12 = *hour % 12 == 0 ? 12 : *hour % 12;
    char text[96];
    std::snprintf(text, sizeof text, "%s %02d, %04d at %02d:%02d %s", month_names[*month - 1], *day, *year, hour12, *minute, *hour < 12 ? "AM" : "PM");
    return text;
}

BackupList list_backups(const fs::path& data_dir)
{
    BackupList list;
    std::error_code error;
    fs::directory_iterator entries(data_dir, error);
    // An error while reading the folder ends the loop, and what was found so far is still
    // answered.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        if (!is_backup_file_name(entries->path().filename().string()))
            continue;
        std::error_code size_error;
        // An entry whose size cannot be read is left out of both the list and the total.
        uint64_t size = entries->file_size(size_error);
        if (size_error)
            continue;
        list.backups.push_back(describe(*entries, size));
        list.total_size += size;
    }
    // The zero-padded date fields make text order match time order. Since "_" sorts after ".",
    // "..._2.zip" comes before the first archive of its minute.
    std::sort(list.backups.begin(), list.backups.end(), [](const BackupInfo& a, const BackupInfo& b) { return a.filename > b.filename; });
    list.total_size_formatted = format_size(list.total_size);
    return list;
}

Result<std::string> delete_backup(const fs::path& backup_path)
{
    std::error_code error;
    // symlink_status looks at the entry itself, so a link named like a backup is seen as a link
    // and refused below.
    auto status = fs::symlink_status(backup_path, error);
    if (!fs::exists(status))
        return fail("Backup file does not exist");
    if (!backup_path.has_filename())
        return fail("Invalid file path");
    // Only the archive itself: never a folder, nor whatever a link points at.
    if (!is_backup_file_name(backup_path.filename().string()) || !fs::is_regular_file(status))
        return fail("File is not a valid backup file");
    if (::unlink(backup_path.c_str()) != 0)
        return fail("Failed to delete backup file: " + system_error_text(errno));
    return std::string("Backup deleted successfully");
}

DataPaths get_data_paths(const fs::path& data_dir)
{
    return DataPaths {
        path_text(data_dir),
        std::string(database_file_name),
        path_text(data_dir / clip_images_folder),
        path_text(data_dir / clipboard_images_folder),
    };
}

}
