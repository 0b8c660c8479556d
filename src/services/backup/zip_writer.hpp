#pragma once
// Writes a zip archive entry by entry: deflate at level 6 for files, stored
// folder entries, Unix modes in the external attributes, no ZIP64, no
// encryption and no comments.
#include "support/result.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::backup::zip {

struct EntryOptions {
    uint32_t unix_mode = 0100644; // file type bits included
    std::chrono::system_clock::time_point modified;
};

class ZipWriter {
public:
    // Creates or truncates the file at `path`.
    static Result<ZipWriter> create(const std::filesystem::path& path);

    ZipWriter(ZipWriter&& other) noexcept;
    ZipWriter& operator=(ZipWriter&&) = delete;
    ~ZipWriter();

    // A file entry; fails before writing anything when the entry would need ZIP64.
    Status add_file(std::string_view name, std::string_view content, const EntryOptions& options);
    // A folder entry; `name` ends with "/".
    Status add_folder(std::string_view name, const EntryOptions& options);
    // Writes the central directory and the end record, flushes and closes.
    Status finish();

private:
    explicit ZipWriter(int fd) : m_fd(fd) {}
    Status add_entry(std::string_view name, uint16_t method, std::string_view stored, uint32_t crc, uint64_t size, const EntryOptions& options);
    Status write(std::string_view bytes);

    int m_fd = -1;
    uint64_t m_offset = 0;
    std::string m_central;     // central directory headers, written by finish()
    size_t m_entry_count = 0;
};

}
