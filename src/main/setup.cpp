#include "main/setup.hpp"

#include "clipboard/clipboard_service.hpp"
#include "cron_jobs/cron_jobs.hpp"
#include "db/pool.hpp"
#include "events/events.hpp"
#include "services/backup/restore_journal.hpp"
#include "services/history/history_tables.hpp"
#include "services/history/listing.hpp"
#include "services/settings/app_settings.hpp"
#include "services/settings/startup_settings.hpp"
#include "services/settings/translations.hpp"
#include "support/log.hpp"
#include "tray/tray_service.hpp"

namespace corvanta::startup {

Status setup_app_data(const db::DataLocation& location, commands::Services& services)
{
    db::init_db(location, backup::recover_data_folder);
    history_service::prepare_history_tables(*db::get_db_connection());
    // A deep history page then seeks from a near row from its first request.
    history_service::walk_page_anchors_in_background();
    auto rows = TRY(settings::load_all_settings());
    auto store = std::make_shared<settings::AppSettings>(std::move(rows));
    services.settings.set(store);
    cron_jobs::setup_cron_jobs();
    settings::init_tray_settings(*store);
    settings::lock_app_on_start(*store);
    if (auto language = store->get_setting(std::string(models::setting::userSelectedLanguage.name)); language && language->value_text)
        translations::set_translations_language(*language->value_text);
    return {};
}

void rebuild_tray_menu(const commands::Services& services)
{
    if (auto tray = services.tray.get())
        if (auto built = tray->build_system_menu(); !built)
            log::err("Failed to update the tray menu: " + built.error().message);
}

clipboard::CaptureHost capture_host_for(commands::Services& services)
{
    clipboard::CaptureHost host;
    host.settings = [&services]() -> settings::SettingsSnapshot {
        auto store = services.settings.get();
        return store ? store->settings_snapshot() : nullptr;
    };
    // The recent entries in the tray menu follow each capture from here:
    // pages in the tray do not hear of captures until they are shown.
    host.emit = [&services](const std::string& event, const std::string& payload) {
        services.events.emit(event, payload);
        if (event == events::clipboard_update)
            rebuild_tray_menu(services);
    };
    host.run_pending_jobs = [] { cron_jobs::run_pending_cron_jobs(); };
    return host;
}

void setup_clipboard_service(commands::Services& services, std::unique_ptr<platform::Clipboard> clipboard)
{
    auto service = std::make_shared<clipboard::ClipboardService>(std::move(clipboard), capture_host_for(services));
    services.clipboard.set(service);
    service->start();
}

}
