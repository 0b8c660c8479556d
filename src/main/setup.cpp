#include "main/setup.hpp"

#include "cron_jobs/cron_jobs.hpp"
#include "services/backup/restore_journal.hpp"
#include "services/settings/app_settings.hpp"
#include "services/settings/startup_settings.hpp"
#include "services/settings/translations.hpp"

namespace corvanta::startup {

Status setup_app_data(const db::DataLocation& location, commands::AppHandle& app)
{
    db::init_db(location, backup::recover_data_folder);
    auto rows = TRY(settings::load_all_settings());
    app.state().manage(std::make_shared<settings::AppSettings>(std::move(rows)));
    auto store = app.state().get<settings::AppSettings>();
    cron_jobs::setup_cron_jobs();
    settings::init_tray_settings(*store);
    settings::lock_app_on_start(*store);
    if (auto language = store->get_setting("userSelectedLanguage"); language && language->value_text)
        translations::set_translations_language(*language->value_text);
    return {};
}

}
