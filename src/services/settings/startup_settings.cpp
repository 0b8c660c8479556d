/*
 * Brings stored settings into a definite state at start: the tray-click choices are reduced to one
 * consistent combination, and the lock flag is raised if a passcode is required. Both functions
 * work on the given store and return nothing. A failed write is logged, and the values then hold
 * in memory for this run.
 */
#include "services/settings/startup_settings.hpp"

#include "services/settings/setting_values.hpp"
#include "support/log.hpp"

namespace corvanta::settings {

namespace {

// Fills only the boolean value and leaves the other optional members empty.
models::Setting bool_setting(const models::SettingKey<bool>& key, bool value) { return { std::string(key.name), std::nullopt, value, std::nullopt }; }

}

void init_tray_settings(AppSettings& settings)
{
    auto snapshot = settings.settings_snapshot();
    // Empty when the row is absent or holds no boolean, which keeps "never chosen" apart from a
    // stored false.
    auto stored = [&](const models::SettingKey<bool>& key) -> std::optional<bool> {
        auto row = find_row(*snapshot, key.name);
        return row ? row->value_bool : std::nullopt;
    };
    auto left = stored(setting::isLeftClickTrayToOpenEnabledOnWindows);
    // The optionals are tested for presence and not for their value, so a stored false also counts
    // as stored.
    bool any_stored = left || stored(setting::isDoubleClickTrayToOpenEnabledOnWindows) || stored(setting::isLeftClickTrayDisabledOnWindows);
    // A stored left-click value decides. Without one, left click opens only if none of the three
    // was stored: nothing stored gives true, while a stored double-click value alone gives false,
    // whatever that value is.
    bool open_on_left = left ? *left : !any_stored;
    // Left and double click get opposite values, so exactly one of them opens the window, and the
    // disabling flag is cleared even if it was stored as true.
    std::vector<models::Setting> values = {
        bool_setting(setting::isLeftClickTrayToOpenEnabledOnWindows, open_on_left),
        bool_setting(setting::isDoubleClickTrayToOpenEnabledOnWindows, !open_on_left),
        bool_setting(setting::isLeftClickTrayDisabledOnWindows, false),
    };
    if (auto written = settings.upsert_setting(values); !written) {
        log::err("Failed to save the settings of the tray icon: " + written.error().message);
        // The values may be moved from here, as the write that viewed them is over and nothing
        // reads them later.
        for (auto& value : values)
            settings.set_setting_in_memory(std::move(value));
    }
}

void lock_app_on_start(AppSettings& settings)
{
    if (!settings.read_bool(setting::isScreenLockPassCodeRequireOnStart))
        return;
    auto locked = bool_setting(setting::isAppLocked, true);
    // Set in memory before the write, so the lock already holds while the write runs and does not
    // depend on its result.
    settings.set_setting_in_memory(locked);
    // A failed write leaves the in-memory value in force.
    if (auto written = settings.upsert_setting(std::span(&locked, 1)); !written)
        log::err("Failed to save the lock: " + written.error().message);
}

}
