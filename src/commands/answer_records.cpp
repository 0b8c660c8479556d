/*
 * Binds the members of eight answer structs to the JSON keys under which the pages know them. The
 * header declares each schema and the definitions here fill it in. The backup commands name
 * BackupList and DataPaths as reply types through ReplyAs, while the reply text itself comes from
 * backup::to_json, so a key changed in only one of the two places makes the described type and the
 * sent text disagree.
 */
#include "commands/answer_records.hpp"

#include "models/record_fields.hpp"

namespace corvanta::models {

// The key string decides what the pages see, not the member's name: renaming a member leaves the
// key as it was. In the backup and hotkey tables the two read alike.
CORVANTA_DEFINE_SCHEMA(backup::BackupInfo, "BackupInfo",
    field<&backup::BackupInfo::filename>("filename"),
    field<&backup::BackupInfo::full_path>("full_path"),
    field<&backup::BackupInfo::created_date>("created_date"),
    field<&backup::BackupInfo::size>("size"),
    field<&backup::BackupInfo::size_formatted>("size_formatted"))

CORVANTA_DEFINE_SCHEMA(backup::BackupList, "BackupList",
    field<&backup::BackupList::backups>("backups"),
    field<&backup::BackupList::total_size>("total_size"),
    field<&backup::BackupList::total_size_formatted>("total_size_formatted"))

CORVANTA_DEFINE_SCHEMA(backup::DataPaths, "DataPaths",
    field<&backup::DataPaths::data_dir>("data_dir"),
    field<&backup::DataPaths::database_file>("database_file"),
    field<&backup::DataPaths::clip_images_dir>("clip_images_dir"),
    field<&backup::DataPaths::history_images_dir>("history_images_dir"))

CORVANTA_DEFINE_SCHEMA(hotkeys::HotkeyInfo, "HotkeyInfo",
    field<&hotkeys::HotkeyInfo::action>("action"),
    field<&hotkeys::HotkeyInfo::label>("label"),
    field<&hotkeys::HotkeyInfo::problem>("problem"))

using link_metadata::AudioValidation;
CORVANTA_DEFINE_SCHEMA(AudioValidation, "AudioValidation",
    field<&AudioValidation::is_valid>("is_valid"),
    field<&AudioValidation::title>("title"),
    field<&AudioValidation::error>("error"),
    field<&AudioValidation::src>("src"),
    field<&AudioValidation::album>("album"),
    field<&AudioValidation::year>("year"),
    field<&AudioValidation::artist>("artist"))

using requests::WebRequestResponse;
// Here keys and members differ in form: filtered_body is known to the pages as filteredBody.
CORVANTA_DEFINE_SCHEMA(WebRequestResponse, "WebRequestResponse",
    field<&WebRequestResponse::body>("body"),
    field<&WebRequestResponse::filtered_body>("filteredBody"),
    field<&WebRequestResponse::status>("status"),
    field<&WebRequestResponse::has_filters_error>("hasFiltersError"),
    field<&WebRequestResponse::content_type>("contentType"))

using requests::WebScrapingResponse;
// The double p in scrappedBody is part of the key, so correcting the spelling would change what
// the pages have to read.
CORVANTA_DEFINE_SCHEMA(WebScrapingResponse, "WebScrapingResponse",
    field<&WebScrapingResponse::body>("body"),
    field<&WebScrapingResponse::scrapped_body>("scrappedBody"),
    field<&WebScrapingResponse::status>("status"),
    field<&WebScrapingResponse::found_count>("foundCount"),
    field<&WebScrapingResponse::has_rules_error>("hasRulesError"))

using commands::UpdateAvailable;
// Of the five keys only currentVersion departs from its member's name.
CORVANTA_DEFINE_SCHEMA(UpdateAvailable, "UpdateAvailable",
    field<&UpdateAvailable::version>("version"),
    field<&UpdateAvailable::current_version>("currentVersion"),
    field<&UpdateAvailable::date>("date"),
    field<&UpdateAvailable::body>("body"),
    field<&UpdateAvailable::rid>("rid"))

}
