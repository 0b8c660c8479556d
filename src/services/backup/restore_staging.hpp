#pragma once
// The two halves of a restore: extracting into a staging folder, and the
// scratch folders that a restore keeps inside the data folder.
#include "services/backup/zip_reader.hpp"
#include "support/result.hpp"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace corvanta::backup {

// A uniquely named folder inside the data folder (so that renames out of it
// stay on one file system), removed with its contents when destroyed.
class ScratchFolder {
public:
    static Result<ScratchFolder> create(const std::filesystem::path& data_dir, std::string_view prefix);
    ScratchFolder(ScratchFolder&& other) noexcept : m_path(std::move(other.m_path)) { other.m_path.clear(); }
    ScratchFolder& operator=(ScratchFolder&&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return m_path; }
    // Leaves the folder in place (it holds data that could not be put back).
    void keep() { m_path.clear(); }

private:
    explicit ScratchFolder(std::filesystem::path path) : m_path(std::move(path)) {}
    std::filesystem::path m_path;
};

// The entries a restore takes, in directory order: the database file and
// what lies in the two image folders. Anything else an archive holds (a
// settings file, say) is not ours to write and is skipped.
struct RestorePlan {
    std::vector<const zip::ZipEntry*> entries;
    uint64_t total_size = 0; // as the archive declares it
};

// Refuses an archive without a database file, or one whose files would not
// fit (restore_size_limit), before anything is written.
Result<RestorePlan> plan_restore(const zip::ZipReader& reader, const std::filesystem::path& data_dir);

// At most 64 GiB, and never more than the free space less a margin, so a
// restore cannot fill the disk.
uint64_t restore_size_limit(uint64_t free_bytes);

// Extracts the planned entries below `root`, with the error texts of the
// restore; the first failure ends it.
Status stage_entries(const zip::ZipReader& reader, const RestorePlan& plan, const std::filesystem::path& root);

std::string io_error_text(const std::error_code& error);

}
