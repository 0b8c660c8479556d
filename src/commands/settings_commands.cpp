/*
 * Serves two separate stores: the application settings, reached through a slot that the set-up
 * step fills, and the user configuration, read and written as YAML through the storage functions.
 * Commands on the first take the `settings` descriptor and are handed a shared pointer to the
 * store; those on the second go to storage directly. Changing an application setting also triggers
 * reactions elsewhere in the program, in a fixed order around the write. Import, export,
 * translations and moving the data folder are passed on to their own services.
 */
#include "commands/dispatcher.hpp"
#include "storage/data_folder.hpp"
#include "storage/user_config.hpp"
#include "detectable_languages/detectable_languages.hpp"
#include "models/json_codecs.hpp"
#include "models/setting.hpp"
#include "services/settings/relocation.hpp"
#include "services/settings/app_settings.hpp"
#include "services/settings/settings_export.hpp"
#include "services/settings/translations.hpp"
#include "support/yaml_values.hpp"

#include <map>

namespace corvanta::commands {

namespace {

// Writes the setting, then announces it. A failed write returns before `setting_written`, so that
// reaction hears of stored changes alone. If the write fails while locking, the caller gets the
// error, yet the lock stays in memory and the quick-paste window has been told to close.
Result<std::string> update_setting(settings::AppSettings& store, const settings::SettingReactions& reactions, const models::Setting& setting)
{
    // `value_bool` is optional, and an empty one compares unequal to true, so a lock setting
    // without a value takes the ordinary path. So does unlocking: it is not put in memory ahead of
    // the write here.
    if (setting.name == models::setting::isAppLocked.name && setting.value_bool == true) {
        // Every reader sees the lock at once, even if the write below fails.
        store.set_setting_in_memory(setting);
        // Reactions may be left empty, hence the test before the call.
        if (reactions.close_quickpaste)
            reactions.close_quickpaste();
    }
    // The store takes a batch; this views the one setting as a span of length 1 without copying
    // it.
    TRY_STATUS(store.upsert_setting(std::span(&setting, 1)));
    if (reactions.setting_written)
        reactions.setting_written(setting.name);
    return std::string("ok");
}

// {"permissionstrusted":true,"constants":{...},"settings":{...}}
Result<std::string> get_app_settings(const settings::AppSettings& store)
{
    // Tested first because the constants are read below without a further check.
    if (!storage::app_constants_are_set())
        return fail("APP_CONSTANTS not initialized");
    // The loop below walks this one snapshot instead of asking the store name by name.
    auto snapshot = store.settings_snapshot();
    const auto& constants = storage::app_constants();

    std::string out;
    // The writer appends to `out` as it is called, so the call order is the output order. A key
    // must come right before its value, and an object or array left open would make the returned
    // text invalid JSON.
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
    writer.begin_array();
    for (auto language : lang_detect::DETECTABLE_LANGUAGES)
        writer.string(language);
    writer.end_array();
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

// An empty answer has two causes the caller can't tell apart: no setting of that name, or one that
// holds no boolean, such as a text setting.
std::optional<bool> get_bool_setting(const std::shared_ptr<settings::AppSettings>& settings, const std::string& name)
{
    auto setting = settings->get_setting(name);
    return setting ? setting->value_bool : std::nullopt;
}

// Starts from an empty object, so a configuration that is not a map answers {} and not null. Keys
// are taken as their scalar text: a key written as 8 becomes "8". If two entries share that text,
// the later one wins.
nlohmann::json all_user_settings()
{
    auto config = storage::read_user_config();
    auto object = nlohmann::json::object();
    if (config.data.IsMap())
        for (const auto& entry : config.data)
            object[entry.first.Scalar()] = yaml::to_json(entry.second);
    return object;
}

// A missing key answers JSON null and is not an error.
nlohmann::json user_setting(const std::string& key)
{
    auto value = storage::get_user_config_value(key);
    return value ? yaml::to_json(*value) : nlohmann::json();
}

// The value arrives as YAML text, so its syntax decides its shape: `[1, 2]` is stored as a
// sequence, `a: 1` as a map. Parsing comes before the write, so malformed text such as `[1, 2` is
// answered with the parser's message and leaves the configuration untouched.
Status set_user_setting(const std::string& key, const std::string& value_yaml)
{
    YAML::Node value;
    try {
        value = YAML::Load(value_yaml);
    } catch (const YAML::Exception& error) {
        return fail(std::string("Failed to parse YAML string: ") + error.what());
    }
    return storage::set_user_config_value(key, value);
}

std::optional<std::string> custom_db_path() { return storage::read_custom_db_path(); }

}

void add_settings_commands(std::vector<CommandEntry>& table, Services& services)
{
    const Form sync = Form::Sync, async = Form::Async;
    // Points at the slot, not at a store, so the table can be built before the settings are
    // loaded.
    const Loaded<settings::AppSettings> settings { &services.settings, "appSettings" };
    using Store = std::shared_ptr<settings::AppSettings>;
    using Text = Arg<std::string>;
    // The place of `settings` in an entry follows the handler: first for get_bool_setting, after
    // the path for import_settings.
    table.insert(table.end(), {
        { "update_setting", sync, adapter([&services](Store store, const models::Setting& setting) {
            // Reactions are read through the reference at call time, so ones installed after the
            // table was built still run.
            return update_setting(*store, services.setting_reactions, setting);
        }, settings, Arg<models::Setting> { "setting" }) },
        { "get_app_settings", sync, adapter([](Store store) { return get_app_settings(*store); }, settings) },
        { "get_bool_setting", sync, adapter(get_bool_setting, settings, Text { "name" }) },
        { "import_settings", sync, adapter(settings::import_settings, PathArg { "path" }, settings) },
        { "check_settings_file", sync, adapter(settings::check_settings_file, PathArg { "path" }, settings) },
        { "change_menu_language", sync, adapter([&services](std::string language) {
            services.translator->set_language(std::move(language));
            return std::string("ok");
        }, Text { "language" }) },
        { "export_settings", async, adapter([host = services.settings_export.get()](Store store, const nlohmann::json& page) {
            // The entry holds its own shared pointer to the host, unlike the lambdas that reach
            // through `services`.
            return settings::export_settings(*host, *store, page);
        }, settings, Arg<AnyJson> { "page" }) },
        { "update_translation_keys", async,
            adapter(translations::update_translation_keys, Arg<std::vector<models::Translation>> { "translations" }) },
        { "cmd_get_all_settings", sync, adapter([] { return reply_as_json<std::map<std::string, nlohmann::json>>(all_user_settings()); }) },
        { "cmd_get_setting", sync, adapter(user_setting, Text { "key" }) },
        { "cmd_set_setting", sync, adapter(set_user_setting, Text { "key" }, Text { "valueYaml" }) },
        { "cmd_remove_setting", sync, adapter(storage::remove_user_config_value, Text { "key" }) },
        { "cmd_get_custom_db_path", sync, adapter(custom_db_path) },
        { "cmd_create_directory", sync, adapter(settings::cmd_create_directory, PathArg { "pathStr" }) },
        { "cmd_validate_custom_db_path", sync, adapter(settings::cmd_validate_custom_db_path, PathArg { "pathStr" }) },
        { "cmd_check_custom_data_path", sync, adapter(settings::cmd_check_custom_data_path, PathArg { "pathStr" }) },
        { "cmd_set_and_relocate_data", sync,
            adapter([&services](const std::string& folder, const std::string& operation) {
                return settings::cmd_set_and_relocate_data(*services.database, folder, operation);
            }, PathArg { "newParentDirPath" }, Text { "operation" }) },
        { "cmd_revert_to_default_data_location", sync,
            adapter([&services] { return settings::cmd_revert_to_default_data_location(*services.database); }) },
    });
}

}
