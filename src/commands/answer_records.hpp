#pragma once
// The answers some commands write by hand (a fixed key order, absent keys,
// a value passed on as it came) as records of the field tables, so that the
// pages' map types them. The writers stay where they are; a test holds the
// keys they write to these tables.
#include "hotkeys/hotkey_state.hpp"
#include "models/field_table.hpp"
#include "services/backup/backup_list.hpp"
#include "services/link_metadata/audio_check.hpp"
#include "services/requests/web_request.hpp"
#include "services/requests/web_scraping.hpp"

#include <cstdint>
#include <string>

namespace corvanta::commands {

// A newer version the update server offers ("plugin:updater|check").
struct UpdateAvailable {
    std::string version;
    std::string current_version;
    std::string date;
    std::string body;
    std::int64_t rid = 0;
};

}

namespace corvanta::models {

CORVANTA_RECORD_SCHEMA(backup::BackupInfo);
CORVANTA_RECORD_SCHEMA(backup::BackupList);
CORVANTA_RECORD_SCHEMA(backup::DataPaths);
CORVANTA_RECORD_SCHEMA(hotkeys::HotkeyInfo);
CORVANTA_RECORD_SCHEMA(link_metadata::AudioValidation);
CORVANTA_RECORD_SCHEMA(requests::WebRequestResponse);
CORVANTA_RECORD_SCHEMA(requests::WebScrapingResponse);
CORVANTA_RECORD_SCHEMA(commands::UpdateAvailable);

}
