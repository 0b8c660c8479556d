/*
 * Builds the tray's first menu model, creates the icon from it and only then publishes the service
 * to the rest of the program. The order matters: a failed step returns before services.tray and
 * services.tray_menu are set, so other code never finds a half-made tray there.
 */
#include "main/desktop_tray.hpp"

#include "commands/actions_host.hpp"
#include "support/log.hpp"
#include "tray/tray_model_sources.hpp"
#include "tray/tray_service.hpp"

namespace corvanta::startup {

Status setup_tray(DesktopCapabilities& desktop, commands::Services& services)
{
    // Static, so the models outlive this call; they are bound to the services of the first call.
    static tray::ProgramTrayModels models(services.settings, *services.translator, *services.items, *services.history);
    auto model = models.build_model();
    if (!model) {
        log::err(model.error().message);
        return {};
    }
    auto service = std::make_shared<tray::TrayService>(tray::TrayHost {
        .threads = desktop.threads,
        .settings = services.settings,
        .windows = desktop.windows,
        .models = models,
        .items = { .copy = commands::copy_host_for(services), .events = services.events },
    });
    TRY_STATUS(service->create_tray(std::move(*model), tray_icon::make_desktop_tray_icon));
    services.tray.set(service);
    services.tray_menu.set(service);
    return {};
}

}
