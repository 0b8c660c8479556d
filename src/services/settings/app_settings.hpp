#pragma once
// The process-wide, in-memory copy of every settings row. Readers copy a
// shared pointer to an immutable map; writers build a new map and swap it in.
// Lock order: write lock, then overrides, then the snapshot.
#include "models/setting.hpp"
#include "models/setting_keys.hpp"
#include "support/result.hpp"

#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvanta::db {
class Database;
}

namespace corvanta::settings {

using SettingsMap = std::unordered_map<std::string, models::Setting>;
using SettingsSnapshot = std::shared_ptr<const SettingsMap>;

// Every settings row, keyed by name, on a pooled connection.
Result<SettingsMap> load_all_settings(const db::Database& database);

void settings_map_from_rows(SettingsMap& map, std::span<const models::Setting> rows);

// Writes go to the database it was given.
class AppSettings {
public:
    AppSettings(db::Database& database, SettingsMap settings);

    SettingsSnapshot settings_snapshot() const;
    std::optional<models::Setting> get_setting(const std::string& name) const;
    // The stored value, or the setting's default.
    bool read_bool(const models::SettingKey<bool>& key) const;

    // Held in memory over every reload until the same name is written.
    void set_setting_in_memory(models::Setting setting);

    // Writes all settings in one immediate transaction, then publishes a
    // reloaded map with the in-memory values on top.
    Status upsert_setting(std::span<const models::Setting> settings);

private:
    void publish(SettingsMap map);

    db::Database& m_database;
    mutable std::shared_mutex m_snapshot_lock;
    SettingsSnapshot m_snapshot;
    std::mutex m_overrides_lock;
    SettingsMap m_overrides;
    std::mutex m_write_lock;
};

// The auto-mask words: one per line of "autoMaskWordsList" while
// "isAutoMaskWordsListEnabled" is on.
std::vector<std::string> get_auto_mask_words(const SettingsMap& settings);

}
