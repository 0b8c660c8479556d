/*
 * Lets the tray ask for a fresh model without knowing the stores: the class keeps references to
 * the four of them and passes them to the free function, which does the gathering and can also be
 * called without an object.
 */
#pragma once
// The tray menu model from the program's data: the active collection's menu,
// the ten newest history entries and the settings snapshot.
#include "menu/tray_menu_model.hpp"
#include "services/history/history.hpp"
#include "services/items/items.hpp"
#include "services/settings/settings_reader.hpp"
#include "services/settings/translations.hpp"
#include "tray/tray_service.hpp"

namespace corvanta::tray {

Result<menu::TrayMenuModel> build_program_tray_menu_model(const settings::SettingsReader& settings,
    const translations::Translator& translator, const items_service::Items& items, const history_service::History& history);

class ProgramTrayModels final : public TrayModelSource {
public:
    ProgramTrayModels(const settings::SettingsReader& settings, const translations::Translator& translator, const items_service::Items& items,
        const history_service::History& history)
        : m_settings(settings)
        , m_translator(translator)
        , m_items(items)
        , m_history(history)
    {
    }
    // Nothing is cached between calls, and the Result goes back as it came, a failure included.
    Result<menu::TrayMenuModel> build_model() override { return build_program_tray_menu_model(m_settings, m_translator, m_items, m_history); }

private:
    // References, not copies: all four objects must outlive this one.
    const settings::SettingsReader& m_settings;
    const translations::Translator& m_translator;
    const items_service::Items& m_items;
    const history_service::History& m_history;
};

}
