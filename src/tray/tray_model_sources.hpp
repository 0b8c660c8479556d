#pragma once
// The tray menu model from the program's data: the active collection's menu,
// the ten newest history entries and the settings snapshot.
#include "menu/tray_menu_model.hpp"
#include "services/settings/settings_reader.hpp"
#include "tray/tray_service.hpp"

namespace corvanta::tray {

Result<menu::TrayMenuModel> build_program_tray_menu_model(const settings::SettingsReader& settings);

class ProgramTrayModels final : public TrayModelSource {
public:
    explicit ProgramTrayModels(const settings::SettingsReader& settings) : m_settings(settings) { }
    Result<menu::TrayMenuModel> build_model() override { return build_program_tray_menu_model(m_settings); }

private:
    const settings::SettingsReader& m_settings;
};

}
