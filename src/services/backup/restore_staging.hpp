#pragma once
// The two halves of a restore: extracting into a staging folder, and the
// scratch folders that a restore keeps inside the data folder.
#include "services/backup/zip_reader.hpp"
#include "support/result.hpp"

#include <filesystem>
#include <string_view>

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

// Extracts every entry in directory order below `root`, with the error texts
// of the restore; the first failure ends it.
Status stage_entries(const zip::ZipReader& reader, const std::filesystem::path& root);

std::string io_error_text(const std::error_code& error);

}
