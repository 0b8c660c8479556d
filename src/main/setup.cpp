/*
 * Brings up the data side of the program and then the clipboard service. setup_app_data goes from
 * database to history tables to settings, and publishes the settings store before the steps that
 * use it. setup_clipboard_service then starts capturing with a host assembled from the same
 * services.
 */
#include "main/setup.hpp"

#include "clipboard/clipboard_service.hpp"
#include "cron_jobs/cron_jobs.hpp"
#include "db/database.hpp"
#include "services/backup/restore_journal.hpp"
#include "services/history/history_tables.hpp"
#include "services/history/listing.hpp"
#include "services/settings/app_settings.hpp"
#include "services/settings/startup_settings.hpp"
#include "services/settings/translations.hpp"

namespace corvanta::startup {

Status setup_app_data(const db::DataLocation& location, commands::Services& services)
{
    db::init_db(*services.database, location, backup::recover_data_folder);
    // A failed connection returns here, and a failed settings load at the next TRY; both leave
    // services.settings unset.
    history_service::prepare_history_tables(*services.history, *TRY(services.database->connection()));
    // A deep history page then seeks from a near row from its first request.
    history_service::walk_page_anchors_in_background(*services.history);
    auto rows = TRY(settings::load_all_settings(*services.database));
    auto store = std::make_shared<settings::AppSettings>(*services.database, std::move(rows));
    services.settings.set(store);
    services.cron_jobs->setup();
    settings::init_tray_settings(*store);
    settings::lock_app_on_start(*store);
    // With no stored language, or a null value, the translator keeps the language it has.
    if (auto language = store->get_setting(std::string(models::setting::userSelectedLanguage.name)); language && language->value_text)
        services.translator->set_language(*language->value_text);
    return {};
}

clipboard::CaptureHost capture_host_for(commands::Services& services)
{
    // cron_jobs and history are dereferenced, so both must exist before this is called.
    return { .settings = services.settings, .events = services.events, .tray = services.tray_menu, .jobs = *services.cron_jobs, .history = *services.history };
}

void setup_clipboard_service(commands::Services& services, std::unique_ptr<platform::Clipboard> clipboard)
{
    auto service = std::make_shared<clipboard::ClipboardService>(std::move(clipboard));
    // Published before start, so the service can be found among the services once capturing
    // begins.
    services.clipboard.set(service);
    service->start(capture_host_for(services));
}

}
