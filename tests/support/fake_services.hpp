#pragma once
// The program's services built from fakes, for tests that run commands: no
// settings store until a test sets one, events recorded, dialogs that cancel.
#include "commands/services.hpp"
#include "db/database.hpp"
#include "support/fake_capabilities.hpp"
#include "platform/fake/fake_dialogs.hpp"
#include "platform/fake/fake_secrets.hpp"
#include "cron_jobs/cron_jobs.hpp"
#include "platform/opener.hpp"
#include "services/history/history.hpp"
#include "services/history/save_to_file.hpp"
#include "services/items/items.hpp"
#include "services/settings/settings_export.hpp"
#include "services/settings/translations.hpp"

namespace corvanta::testing {

struct FakeServices {
    // On `database` (a test database opened by its fixture); by default one
    // that is never opened.
    explicit FakeServices(std::shared_ptr<db::Database> on = std::make_shared<db::Database>()) : database(std::move(on)) { }

    RecordingEvents events;
    std::shared_ptr<platform::FakeDialogs> dialogs = std::make_shared<platform::FakeDialogs>();
    std::shared_ptr<platform::FakeSecretStore> secrets = std::make_shared<platform::FakeSecretStore>();
    std::shared_ptr<platform::FakeOpener> opener = std::make_shared<platform::FakeOpener>();
    std::shared_ptr<db::Database> database;
    std::shared_ptr<history_service::History> history = history_service::History::create(database);
    commands::Services services {
        .events = events,
        .database = database,
        .dialogs = dialogs,
        .secrets = secrets,
        .opener = opener,
        .save_file = std::make_shared<history_service::SaveFileDialog>(),
        .settings_export = std::make_shared<settings::SettingsExportHost>(settings::SettingsExportHost { dialogs, "dev" }),
        .history = history,
        .items = std::make_shared<items_service::Items>(*database, history->clock()),
        .translator = std::make_shared<translations::Translator>(),
        .cron_jobs = std::make_shared<cron_jobs::CronJobs>(history),
    };
};

}
