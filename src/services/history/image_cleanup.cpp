/*
 * Removes image files that deleted history rows leave behind, along with link metadata of history
 * entries. Stored paths are first checked by file name against the images that items and history
 * rows still use, then rebuilt under the present data folder, and deleted only if their real
 * parent folder lies in an image folder. Failures on single files are logged and do not stop the
 * rest.
 */
#include "services/history/image_cleanup.hpp"

#include "storage/data_folder.hpp"
#include "db/pool.hpp"
#include "db/row_cursor.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"
#include "schema/item_statements.hpp"
#include "schema/link_metadata_statements.hpp"
#include "support/log.hpp"

#include <set>
#include <unordered_set>
#include <vector>

namespace corvanta::history_service {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view image_folders[] = { storage::clip_images_folder_name, storage::clipboard_images_folder_name };

// Accepts both separators whatever the platform, so a path stored in either style yields its last
// component; without a separator the whole text is the name.
std::string_view file_name_of(std::string_view path)
{
    auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::vector<std::string_view> split_components(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        auto separator = path.find_first_of("/\\", start);
        // On the last component `separator` is npos, and substr cuts the oversized length to what
        // is left. Doubled separators give empty parts: "a//b" becomes "a", "", "b".
        parts.push_back(path.substr(start, separator - start));
        if (separator == std::string_view::npos)
            return parts;
        start = separator + 1;
    }
}

// Compares by bare name, which errs towards keeping: a file stays if a remaining row uses the same
// name in another folder.
Result<std::unordered_set<std::string>> file_names_in_use(db::Connection& connection)
{
    auto items = TRY(db::load_rows(connection, schema::select_item_image_paths_stmt(), db::read_first_column<std::string>));
    auto history = TRY(db::load_rows(connection, schema::select_history_image_paths_stmt()));
    std::unordered_set<std::string> names;
    for (const auto* list : { &items, &history })
        for (const auto& path : *list)
            names.emplace(file_name_of(path));
    return names;
}

// Compares whole components, so "/d/images_old" is not within "/d/images" as a text prefix test
// would claim; a folder counts as within itself.
bool lies_within(const fs::path& folder, const fs::path& root)
{
    auto [root_end, folder_at] = std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
    return root_end == root.end();
}

// Deletes a candidate only when its real folder is an image folder or below one.
void delete_candidate(const fs::path& data_dir, const fs::path& candidate)
{
    std::error_code error;
    // Resolves symbolic links, so a linked subfolder is judged by where it really leads. A parent
    // that no longer exists ends the attempt quietly.
    auto parent = fs::canonical(candidate.parent_path(), error);
    if (candidate.parent_path().empty() || error)
        return;
    for (auto folder : image_folders) {
        // A missing image folder only rules out this root; the other is still tried.
        auto root = fs::canonical(data_dir / folder, error);
        if (error || !lies_within(parent, root))
            continue;
        if (auto removed = remove_file_and_empty_parent(candidate); !removed)
            log::err("Error deleting image file " + candidate.string() + ": " + removed.error().message);
        return;
    }
}

}

void delete_unused_image_files(db::Connection& connection, std::span<const std::string> stored_paths)
{
    if (stored_paths.empty())
        return;
    // Needs the deleted rows to be gone already, since their own names would count as in use. If
    // the query fails, every file is kept.
    auto in_use = file_names_in_use(connection);
    if (!in_use) {
        log::warn("Keeping image files, could not check which are in use: " + in_use.error().message);
        return;
    }
    auto data_dir = storage::get_data_dir();
    // A set, so a file named by several deleted rows is removed once and not reported missing the
    // second time.
    std::set<fs::path> candidates;
    for (const auto& stored : stored_paths) {
        if (in_use->contains(std::string(file_name_of(stored))))
            continue;
        if (auto resolved = resolve_image_path_in_data_dir(data_dir, stored))
            candidates.insert(std::move(*resolved));
    }
    for (const auto& candidate : candidates)
        delete_candidate(data_dir, candidate);
}

std::optional<fs::path> resolve_image_path_in_data_dir(const fs::path& data_dir, std::string_view stored_path)
{
    auto parts = split_components(stored_path);
    // Searches from the end, so the last image folder in the path counts and whatever stood before
    // it, such as an earlier data folder, is dropped.
    auto match = std::find_if(parts.rbegin(), parts.rend(), [](std::string_view part) {
        return part == storage::clip_images_folder_name || part == storage::clipboard_images_folder_name;
    });
    if (match == parts.rend())
        return std::nullopt;
    // `base()` points one past the matched part: in {"old", folder, "x.png"} it is at "x.png", and
    // one back is the folder.
    auto first = match.base() - 1;
    if (first + 1 == parts.end())
        return std::nullopt;
    fs::path resolved = data_dir / std::string(*first);
    for (auto part = first + 1; part != parts.end(); ++part) {
        // Refuses parts that could lead out of the folder or name nothing, including the empty one
        // after a trailing separator.
        if (part->empty() || *part == "." || *part == ".." || part->find(':') != std::string_view::npos)
            return std::nullopt;
        resolved /= std::string(*part);
    }
    return resolved;
}

Status remove_file_and_empty_parent(const fs::path& path)
{
    std::error_code error;
    // `fs::remove` answers false without an error when the file is absent, hence the separate
    // message.
    if (!fs::remove(path, error) || error)
        return fail(ErrorKind::Io, error ? error.message() : "No such file or directory");
    auto parent = path.parent_path();
    if (parent.empty())
        return {};
    bool empty = fs::is_empty(parent, error);
    if (error)
        return fail(ErrorKind::Io, error.message());
    // Only the direct parent goes, even when it is the image folder itself. A failure here is
    // reported although the file is already gone.
    if (empty && (!fs::remove(parent, error) || error))
        return fail(ErrorKind::Io, error ? error.message() : "the folder could not be removed");
    return {};
}

// Best effort: neither a missing connection nor a failed statement is reported to the caller.
void delete_link_metadata_by_history_ids(const db::Database& database, std::span<const std::string> history_ids)
{
    if (auto connection = database.connection())
        (void)db::execute_in_chunks(**connection, history_ids, schema::delete_link_metadata_by_history_ids_stmt);
}

void delete_all_history_link_metadata(const db::Database& database)
{
    if (auto connection = database.connection())
        (void)db::execute(**connection, schema::delete_history_link_metadata_stmt());
}

}
