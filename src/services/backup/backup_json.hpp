#pragma once
// The JSON replies of the backup commands, keys in their fixed order.
#include "services/backup/backup_list.hpp"

#include <nlohmann/json.hpp>

namespace corvanta::backup {

nlohmann::ordered_json to_json(const BackupInfo& info);
nlohmann::ordered_json to_json(const BackupList& list);
nlohmann::ordered_json to_json(const DataPaths& paths);

}
