#pragma once
// Reads zip archives written by us or by other tools: the central directory,
// then each entry streamed through its decoder with size and CRC checked.
#include "support/result.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace corvanta::backup::zip {

struct ZipEntry {
    std::string name; // decoded to UTF-8
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint64_t compressed_size = 0;
    uint64_t size = 0;
    uint64_t local_header_offset = 0;
};

// Why an archive could not be opened: the file itself, or its zip structure.
enum class OpenStep { OpenFile, ReadDirectory };

struct OpenError {
    OpenStep step;
    std::string message;
};

class ZipReader {
public:
    static std::expected<ZipReader, OpenError> open(const std::filesystem::path& path);

    ZipReader(ZipReader&& other) noexcept;
    ZipReader& operator=(ZipReader&&) = delete;
    ~ZipReader();

    // In the order of the central directory.
    const std::vector<ZipEntry>& entries() const { return m_entries; }

    // Checks that the entry can be read (local header, method, no encryption)
    // and answers where its data begins.
    Result<uint64_t> locate(const ZipEntry& entry) const;

    // Streams the entry's uncompressed content into `output_fd`, failing when
    // the data is damaged or its size or CRC differ from the directory's.
    Status extract(const ZipEntry& entry, uint64_t data_offset, int output_fd) const;

private:
    explicit ZipReader(int fd) : m_fd(fd) {}
    Result<std::string> read_at(uint64_t offset, size_t length) const;
    Status read_directory();

    int m_fd = -1;
    uint64_t m_file_size = 0;
    std::vector<ZipEntry> m_entries;
};

}
