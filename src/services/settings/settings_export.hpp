#pragma once
// Moving settings between installations: export to a file the user picks,
// check a file for history-retention changes before the import, and import.
#include "platform/dialogs.hpp"
#include "services/settings/settings_file.hpp"

#include <chrono>
#include <memory>

namespace corvanta::settings {

// What the export needs from the running application.
struct SettingsExportHost {
    std::shared_ptr<platform::Dialogs> dialogs;
    std::string app_version;
};

// "corvanta-settings-{local date %Y-%m-%d}.json"
std::string settings_file_name(std::chrono::system_clock::time_point now);

// True when the file was written, false when the user cancelled the dialog.
// Blocks the calling worker while the dialog is open; the text is built on
// the main thread from the settings as they were before the request.
Result<bool> export_settings(const SettingsExportHost& host, const AppSettings& settings, const nlohmann::json& page);
Result<bool> export_settings_with(platform::Dialogs& dialogs, const AppSettings& settings, const nlohmann::json& page,
    std::string_view app_version, std::chrono::system_clock::time_point now);

Result<bool> check_settings_file(const std::string& path, const std::shared_ptr<AppSettings>& settings);
// The file's page value (null when it has none) after all its settings were
// written in one transaction.
Result<nlohmann::json> import_settings(const std::string& path, const std::shared_ptr<AppSettings>& settings);

// Whether importing `incoming` switches on (or keeps on) a history limit or
// automatic clearing whose rule then differs from the current one.
bool history_settings_changed(std::span<const models::Setting> incoming, const SettingsMap& current);
bool any_setting_differs(const SettingsMap& a, const SettingsMap& b, std::span<const std::string_view> names);

}
