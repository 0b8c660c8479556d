/*
 * Reads settings through whole snapshots, so that a lookup or copy works on one state of the map.
 * The reader's helpers are built on the virtual snapshot() alone, which lets another source supply
 * just that; the slot answers it from the store it holds, and gives null or a failure while it
 * holds none.
 */
#include "services/settings/settings_reader.hpp"

namespace corvanta::settings {

SettingsMap SettingsReader::current() const
{
    auto settings = snapshot();
    return settings ? *settings : SettingsMap {};
}

std::optional<models::Setting> SettingsReader::find(std::string_view name) const
{
    // One snapshot serves both the lookup and the comparison with end(), so the two iterators
    // belong to the same map.
    auto settings = snapshot();
    if (!settings)
        return std::nullopt;
    auto found = settings->find(std::string(name));
    if (found == settings->end())
        return std::nullopt;
    return found->second;
}

SettingsSnapshot SettingsSlot::snapshot() const
{
    // The local pointer keeps the store alive for the call, even if set() replaces it meanwhile.
    auto store = get();
    return store ? store->settings_snapshot() : nullptr;
}

Status SettingsSlot::save(std::span<const models::Setting> rows)
{
    // Loaded once, so the test and the write below see the same store.
    auto store = get();
    if (!store)
        return fail("The settings are not loaded");
    return store->upsert_setting(rows);
}

}
