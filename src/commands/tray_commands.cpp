// The tray commands. Without a tray (no display, tools) a rebuild still
// builds the model, so its failure is reported, and the icon commands answer
// as for a tray that does not exist.
#include "commands/dispatcher.hpp"
#include "tray/tray_model_sources.hpp"
#include "tray/tray_service.hpp"

namespace corvanta::commands {

void add_tray_commands(std::vector<CommandEntry>& table, Services& services)
{
    const Form sync = Form::Sync;
    auto tray = [&services] { return services.tray.get(); };
    table.insert(table.end(), {
        { "build_system_menu", sync, adapter([tray, &services]() -> Status {
            if (auto service = tray())
                return service->build_system_menu();
            TRY_STATUS(tray::build_program_tray_menu_model(services.settings, *services.translator, *services.items, *services.history));
            return {};
        }) },
        { "set_icon", sync, adapter([tray](const std::string& name, bool is_dark) -> Status {
            auto service = tray();
            return service ? service->set_icon(name, is_dark) : fail("Tray icon not found");
        }, Arg<std::string> { "name" }, Arg<bool> { "isDark" }) },
        { "update_left_click_tray_env", sync, adapter([tray](bool is_toggle_enabled, bool is_disabled) -> Status {
            auto service = tray();
            return service ? service->update_left_click_tray_env(is_toggle_enabled, is_disabled) : Status {};
        }, Arg<bool> { "isToggleEnabled" }, Arg<bool> { "isDisabled" }) },
    });
}

}
