/*
 * Copies the backup structs into JSON objects, giving sizes both as a byte count and as text. The
 * list form builds its items with the single-backup form. ordered_json keeps keys in the order
 * written here, so moving a line changes the reply.
 */
#include "services/backup/backup_json.hpp"

namespace corvanta::backup {

nlohmann::ordered_json to_json(const BackupInfo& info)
{
    return {
        { "filename", info.filename },
        { "full_path", info.full_path },
        { "created_date", info.created_date },
        { "size", info.size },
        { "size_formatted", info.size_formatted },
    };
}

nlohmann::ordered_json to_json(const BackupList& list)
{
    // Made an array explicitly, so an empty list goes out as [] and not as null.
    auto backups = nlohmann::ordered_json::array();
    for (const auto& info : list.backups)
        backups.push_back(to_json(info));
    return {
        { "backups", std::move(backups) },
        { "total_size", list.total_size },
        { "total_size_formatted", list.total_size_formatted },
    };
}

nlohmann::ordered_json to_json(const DataPaths& paths)
{
    return {
        { "data_dir", paths.data_dir },
        { "database_file", paths.database_file },
        { "clip_images_dir", paths.clip_images_dir },
        { "history_images_dir", paths.history_images_dir },
    };
}

}
