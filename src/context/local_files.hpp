#pragma once
// Which local files the local-file scheme may serve to a page: the data
// folder's image folders, and files the back end has itself named to a page.
#include "support/result.hpp"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::context {

// Thread-safe: commands grant paths from the workers, the scheme checks them
// on the main thread.
class LocalFileGrants {
public:
    void set_folders(const std::vector<std::filesystem::path>& folders);
    void grant(const std::filesystem::path& path);
    // True only for an existing regular file, after links are resolved.
    bool allows(const std::filesystem::path& path) const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::filesystem::path> m_folders;
    std::set<std::filesystem::path> m_files;
};

// The absolute file path named by a local-file address
// ("asset://localhost/%2Fhome%2F..." or "asset://localhost/home/...").
Result<std::filesystem::path> local_file_path(std::string_view request_uri);

struct ByteRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;  // inclusive
};

// A single "bytes=" range of a file of `size` bytes; none when unsatisfiable.
std::optional<ByteRange> parse_byte_range(std::string_view header, std::uint64_t size);

std::string media_type_for_file(const std::filesystem::path& path);

}
