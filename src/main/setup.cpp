#include "main/setup.hpp"

#include "cron_jobs/cron_jobs.hpp"
#include "services/settings/app_settings.hpp"
#include "services/settings/startup_settings.hpp"
#include "services/settings/translations.hpp"

#include <pthread.h>

namespace corvanta::startup {

Status setup_app_data(const db::DataLocation& location, commands::AppHandle& app)
{
    db::init_db(location);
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

Status run_on_large_stack(std::function<void()> fn)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 8 * 1024 * 1024);
    pthread_t thread;
    auto entry = [](void* argument) -> void* {
        (*static_cast<std::function<void()>*>(argument))();
        return nullptr;
    };
    int created = pthread_create(&thread, &attributes, entry, &fn);
    pthread_attr_destroy(&attributes);
    if (created != 0)
        return fail("unable to create thread with 8MiB stack");
    pthread_join(thread, nullptr);
    return {};
}

}
