/*
 * Keeps the settings rows in memory as an immutable map that readers share through a pointer, and
 * writes changes to the database. An upsert commits first, then reloads the rows, lays the
 * in-memory overrides on top and publishes the result as a new map. A snapshot already handed out
 * doesn't change, so a caller that needs several consistent values should read them from one
 * snapshot.
 */
#include "services/settings/app_settings.hpp"

#include "db/database.hpp"
#include "db/row_cursor.hpp"
#include "services/settings/settings_upsert.hpp"
#include "schema/settings_statements.hpp"
#include "services/settings/setting_values.hpp"
#include "support/log.hpp"

namespace corvanta::settings {

namespace {

SettingsMap map_of(const std::vector<models::Setting>& rows)
{
    SettingsMap map;
    settings_map_from_rows(map, rows);
    return map;
}

}

// Rows win over entries of the same name, and a later row over an earlier one; other entries stay.
// upsert_setting relies on this to lay written rows over an existing map.
void settings_map_from_rows(SettingsMap& map, std::span<const models::Setting> rows)
{
    map.reserve(map.size() + rows.size());
    for (const auto& row : rows)
        map.insert_or_assign(row.name, row);
}

Result<SettingsMap> load_all_settings(const db::Database& database)
{
    auto connection = TRY(database.connection());
    auto rows = TRY(db::load_rows(*connection, schema::select_all_settings_stmt()));
    return map_of(rows);
}

// Only a reference to the database is kept, so it must outlive this object.
AppSettings::AppSettings(db::Database& database, SettingsMap settings)
    : m_database(database)
    , m_snapshot(std::make_shared<const SettingsMap>(std::move(settings)))
{
}

// The lock covers just the pointer copy. The returned pointer keeps its map alive after a newer
// one is published.
SettingsSnapshot AppSettings::settings_snapshot() const
{
    std::shared_lock lock(m_snapshot_lock);
    return m_snapshot;
}

std::optional<models::Setting> AppSettings::get_setting(const std::string& name) const
{
    auto snapshot = settings_snapshot();
    auto found = snapshot->find(name);
    if (found == snapshot->end())
        return std::nullopt;
    return found->second;
}

bool AppSettings::read_bool(const models::SettingKey<bool>& key) const { return read(*settings_snapshot(), key); }

// The map is allocated before the lock is taken, so readers wait only for the pointer swap.
void AppSettings::publish(SettingsMap map)
{
    auto fresh = std::make_shared<const SettingsMap>(std::move(map));
    std::unique_lock lock(m_snapshot_lock);
    m_snapshot = std::move(fresh);
}

void AppSettings::set_setting_in_memory(models::Setting setting)
{
    {
        // Recorded before the snapshot changes, so a reload for other names that comes in between
        // already carries this value.
        std::lock_guard lock(m_overrides_lock);
        m_overrides.insert_or_assign(setting.name, setting);
    }
    // Copied under the write side so no concurrent in-memory set is lost.
    std::unique_lock lock(m_snapshot_lock);
    auto copy = *m_snapshot;
    copy.insert_or_assign(setting.name, std::move(setting));
    m_snapshot = std::make_shared<const SettingsMap>(std::move(copy));
}

Status AppSettings::upsert_setting(std::span<const models::Setting> settings)
{
    if (settings.empty())
        return {};
    std::lock_guard write(m_write_lock);
    auto connection = TRY(m_database.connection());
    TRY_STATUS(upsert_settings_in_transaction(*connection, settings));

    // Held until after publishing, so no new override can slip in between the merge and the swap.
    // The erase comes after the commit: a failed write keeps the overrides.
    std::lock_guard overrides(m_overrides_lock);
    for (const auto& setting : settings)
        m_overrides.erase(setting.name);
    SettingsMap fresh;
    if (auto rows = db::load_rows(*connection, schema::select_all_settings_stmt())) {
        fresh = map_of(*rows);
    } else {
        // The rows are already committed, so a failed reload isn't a failed write: they are laid
        // over the current snapshot instead.
        log::err("Failed to load the settings: " + rows.error().message);
        fresh = *settings_snapshot();
        settings_map_from_rows(fresh, settings);
    }
    for (const auto& [name, setting] : m_overrides)
        fresh.insert_or_assign(name, setting);
    publish(std::move(fresh));
    return {};
}

// Blank lines become empty words, but a final newline adds none: "one\r\n\ntwo\n" gives "one", ""
// and "two".
std::vector<std::string> get_auto_mask_words(const SettingsMap& settings)
{
    if (!read(settings, models::setting::isAutoMaskWordsListEnabled))
        return {};
    auto list = read(settings, models::setting::autoMaskWordsList);
    std::vector<std::string> words;
    std::string_view rest = list;
    while (!rest.empty()) {
        auto end = rest.find('\n');
        if (end == std::string_view::npos) {
            words.emplace_back(rest);
            break;
        }
        auto line = rest.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        words.emplace_back(line);
        rest = rest.substr(end + 1);
    }
    return words;
}

}
