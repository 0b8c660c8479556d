/*
 * Carries out the settings commands on an AppSettings store: one path writes a setting and tells
 * the windows, the others read. A write reaches the store before setting_written runs, so that
 * reaction never hears of a failed write; locking the app is the exception that acts ahead of the
 * write. The full listing is streamed as JSON from a single snapshot.
 */
#include "services/settings/settings_commands.hpp"

#include "db/data_folder.hpp"
#include "models/json_codecs.hpp"

namespace corvanta::settings {

Result<std::string> update_setting(AppSettings& store, const SettingReactions& reactions, const models::Setting& setting)
{
    // A null value_bool compares unequal to true, so unlocking and clearing the setting both skip
    // this branch.
    if (setting.name == "isAppLocked" && setting.value_bool == true) {
        // Every reader sees the lock at once, even if the write below fails.
        store.set_setting_in_memory(setting);
        if (reactions.close_quickpaste)
            reactions.close_quickpaste();
    }
    TRY_STATUS(store.upsert_setting(std::span(&setting, 1)));
    if (reactions.setting_written)
        reactions.setting_written(setting.name);
    return std::string("ok");
}

Result<std::string> get_app_settings(const AppSettings& store)
{
    // Checked before the constants are fetched below, so a call made too early gets an error
    // instead.
    if (!db::app_constants_are_set())
        return fail("APP_CONSTANTS not initialized");
    auto snapshot = store.settings_snapshot();
    const auto& constants = db::app_constants();

    std::string out;
    models::JsonWriter writer(out);
    writer.begin_object();
    writer.key("permissionstrusted");
    writer.boolean(true);
    writer.key("constants");
    writer.begin_object();
    writer.key("app_data_dir");
    writer.string(constants.app_data_dir.string());
    writer.key("app_dev_data_dir");
    writer.string(constants.app_dev_data_dir.string());
    writer.key("app_detect_languages_supported");
    models::Codec<std::vector<std::string>>::write(writer, constants.app_detect_languages_supported);
    writer.end_object();
    writer.key("settings");
    writer.begin_object();
    for (const auto& [name, setting] : *snapshot) {
        writer.key(name);
        models::Codec<models::Setting>::write(writer, setting);
    }
    writer.end_object();
    writer.end_object();
    return out;
}

std::optional<bool> get_bool_setting(const std::shared_ptr<AppSettings>& settings, const std::string& name)
{
    // A missing row and a row without a boolean both give nullopt, which the caller can still tell
    // from a stored false.
    auto setting = settings->get_setting(name);
    return setting ? setting->value_bool : std::nullopt;
}

}
