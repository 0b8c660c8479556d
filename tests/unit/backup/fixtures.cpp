/*
 * Makes the inputs of the backup tests and reads results back: ZIP archives built field by field,
 * SQLite databases, filled data folders and the output of shell commands. The entry makers fill a
 * RawEntry, and build_zip writes its fields as given without checking them. Databases first get
 * the built-in migrations and then a notes table, whose rows database_rows returns in insert
 * order. The database makers throw std::runtime_error on failure, while database_rows and
 * run_command report it through their return value.
 */
#include "fixtures.hpp"
#include "db/connection.hpp"
#include "db/migrations.hpp"

#include "services/backup/zip_codecs.hpp"
#include "services/backup/zip_format.hpp"
#include "support/temp_dir.hpp"

#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/wait.h>
#include <zstd.h>

namespace corvanta::backup::testing {

namespace fs = std::filesystem;

RawEntry stored_entry(std::string name, const std::string& content)
{
    return { std::move(name), content, zip::method_stored, zip::crc32_update(0, content), content.size() };
}

RawEntry deflate_entry(std::string name, const std::string& content)
{
    // Checksum and size describe the plain content, not the compressed bytes, as the ZIP headers
    // require.
    return { std::move(name), *zip::deflate_raw(content, 6), zip::method_deflate, zip::crc32_update(0, content), content.size() };
}

RawEntry zstd_entry(std::string name, const std::string& content)
{
    // The bound is the worst-case size, so one call has room enough; the buffer is then cut to the
    // real length.
    std::string compressed(ZSTD_compressBound(content.size()), '\0');
    compressed.resize(ZSTD_compress(compressed.data(), compressed.size(), content.data(), content.size(), 3));
    return { std::move(name), compressed, zip::method_zstd, zip::crc32_update(0, content), content.size() };
}

std::string build_zip(const std::vector<RawEntry>& entries)
{
    std::string archive, directory;
    for (const auto& entry : entries) {
        // The 26 bytes from the needed version to the extra length are the same in the local and
        // the central header, so they are built once.
        std::string common;
        zip::put16(common, 20);
        zip::put16(common, entry.flags);
        zip::put16(common, entry.method);
        zip::put32(common, 0x00210000); // 1980-01-01 00:00
        zip::put32(common, entry.crc);
        zip::put32(common, uint32_t(entry.stored.size()));
        zip::put32(common, uint32_t(entry.size));
        zip::put16(common, uint16_t(entry.name.size()));
        zip::put16(common, 0);
        zip::put32(directory, zip::central_header_signature);
        zip::put16(directory, (3 << 8) | 63);
        directory += common;
        zip::put16(directory, 0);
        zip::put16(directory, 0);
        zip::put16(directory, 0);
        // The Unix mode sits in the upper 16 bits; the 3 in the version field above marks it as
        // Unix.
        zip::put32(directory, 0100644u << 16);
        // Taken before the local header is appended, so it is the offset where this entry's header
        // will start.
        zip::put32(directory, uint32_t(archive.size()));
        directory += entry.name;
        zip::put32(archive, zip::local_header_signature);
        archive += common + entry.name + entry.stored;
    }
    std::string end;
    zip::put32(end, zip::end_record_signature);
    zip::put32(end, 0);
    zip::put16(end, uint16_t(entries.size()));
    zip::put16(end, uint16_t(entries.size()));
    zip::put32(end, uint32_t(directory.size()));
    zip::put32(end, uint32_t(archive.size()));
    zip::put16(end, 0);
    return archive + directory + end;
}

void run_sql(const fs::path& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* message = nullptr;
    int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (code != SQLITE_OK)
        throw std::runtime_error("sql failed: " + text);
}

void make_database(const fs::path& path, const std::vector<std::string>& rows)
{
    {
        // The inner block closes this connection before run_sql opens the same file.
        auto connection = corvanta::db::Connection::open(path.string());
        if (!connection || !corvanta::db::apply_built_in_migrations(**connection))
            throw std::runtime_error("cannot make the database " + path.string());
    }
    std::string sql = "CREATE TABLE notes(value TEXT);";
    // Rows are pasted into the SQL unescaped, so they must not contain a single quote.
    for (const auto& row : rows)
        sql += "INSERT INTO notes VALUES('" + row + "');";
    run_sql(path, sql);
}

std::string database_bytes(const std::vector<std::string>& rows)
{
    corvanta::testing::TempDir folder;
    make_database(folder / "database", rows);
    return corvanta::testing::read_file(folder / "database");
}

std::vector<std::string> database_rows(const fs::path& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::vector<std::string> rows;
    // A file that cannot be read or has no notes table yields an empty list, and sqlite3_finalize
    // accepts the null statement.
    if (sqlite3_prepare_v2(db, "SELECT value FROM notes ORDER BY rowid", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

std::map<std::string, std::string> files_below(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        auto relative = entry.path().lexically_relative(folder).generic_string();
        // Backup names change with the minute, so leaving them out lets a folder be compared
        // before and after.
        bool backup = relative.starts_with("corvanta-data-backup-");
        if (entry.is_regular_file() && !backup)
            files[relative] = corvanta::testing::read_file(entry.path());
    }
    return files;
}

void fill_data_folder(const fs::path& data_dir)
{
    make_database(data_dir / "corvanta-db.data", { "first", "second" });
    // The explicit length keeps the zero byte and the two bytes after it, which a plain C string
    // would lose.
    corvanta::testing::write_file(data_dir / "clip-images/abc/abcdef.png", std::string("\x89PNG clip\0\1\2", 12));
    corvanta::testing::write_file(data_dir / "clipboard-images/xyz/xyz123.png", std::string(5000, 'h') + "history");
    corvanta::testing::write_file(data_dir / "clipboard-images/xyz/xyz456.png", "second history image");
    corvanta::testing::write_file(data_dir / "clipboard-images/top.png", "top level image");
}

CommandOutput run_command(const std::string& command)
{
    CommandOutput result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, got);
    int status = ::pclose(pipe);
    // A command ended by a signal has no exit code and gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}
