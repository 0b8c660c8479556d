#pragma once
// Data folders, databases and hand-made zip archives for the backup tests.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace corvanta::backup::testing {

// One entry of a hand-made archive: `stored` is written as the entry's data
// as it is, so tests can build any method, damaged data or hostile names.
struct RawEntry {
    std::string name;
    std::string stored;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint64_t size = 0;
    uint16_t flags = 0;
};

RawEntry stored_entry(std::string name, const std::string& content);
RawEntry deflate_entry(std::string name, const std::string& content);
RawEntry zstd_entry(std::string name, const std::string& content);
std::string build_zip(const std::vector<RawEntry>& entries);

// A database of this program's schema in rollback-journal mode, with an
// extra table `notes` holding the rows; database_bytes answers its file.
void make_database(const std::filesystem::path& path, const std::vector<std::string>& rows);
std::string database_bytes(const std::vector<std::string>& rows);
std::vector<std::string> database_rows(const std::filesystem::path& path);
void run_sql(const std::filesystem::path& path, const std::string& sql);

// Every regular file below `folder` by relative path with its bytes; the
// backup archives in the top folder are left out.
std::map<std::string, std::string> files_below(const std::filesystem::path& folder);

// A data folder with a database and a few images in both image folders.
void fill_data_folder(const std::filesystem::path& data_dir);

// Runs a shell command and answers its exit status and standard output.
struct CommandOutput {
    int status = -1;
    std::string output;
};
CommandOutput run_command(const std::string& command);

}
