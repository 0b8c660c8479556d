#pragma once
// After rows are deleted: their image files go when no remaining row names a
// file of the same name, and only inside the data folder's two image folders;
// the link metadata of deleted history entries goes too.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.hpp"
#include "db/database.hpp"
#include "support/result.hpp"

namespace corvanta::history_service {

// The stored image paths that rows hold (rows with `image_path_full_res`).
template<typename Rows>
std::vector<std::string> present_paths(const Rows& rows)
{
    std::vector<std::string> paths;
    for (const auto& row : rows)
        if (row.image_path_full_res)
            paths.push_back(*row.image_path_full_res);
    return paths;
}

// `connection` must hold no open transaction; problems go to standard error.
void delete_unused_image_files(db::Connection& connection, std::span<const std::string> stored_paths);

// The file inside "clip-images" or "clipboard-images" of `data_dir` that a
// stored path names, whatever folder it was stored under; nothing for paths
// that would leave the image folder.
std::optional<std::filesystem::path> resolve_image_path_in_data_dir(const std::filesystem::path& data_dir, std::string_view stored_path);

// Deletes the file, then its folder when that is left empty.
Status remove_file_and_empty_parent(const std::filesystem::path& path);

// Each takes its own pooled connection; failures are ignored.
void delete_link_metadata_by_history_ids(const db::Database& database, std::span<const std::string> history_ids);
void delete_all_history_link_metadata(const db::Database& database);

}
