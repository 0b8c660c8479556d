#pragma once
// Small argument and answer records: a recorded hotkey, translation entries,
// global templates, the answers of the update and error-report services, and
// a window's place and size.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "models/field_table.hpp"
#include "support/result.hpp"

namespace corvanta::models {

// One key combination recorded by the front end (argument "keys" of set_hotkey).
struct RecordedKeys {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
    std::string code;          // physical key name, "KeyA"
    std::uint32_t key_code = 0; // numeric key code of the key-down event
};

struct Translation {
    std::string key;
    std::string name_space; // JSON key "namespace"
    std::string language;
    std::string text;
};

// One entry of the global-templates setting as the settings import checks it.
struct Template {
    std::string id;
    std::string name;
    std::string value;
};

struct UpdateInfo {
    std::string filename; // only its last path component is used
    bool ok = false;
    std::string asset;    // address of the file to download
};

struct ErrorReportResponse {
    std::int32_t code = 0; // 200: accepted
};

// Where a window's outer top-left corner is, physical pixels.
struct WindowPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A window's inner size, logical pixels.
struct WindowSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A JSON object from text, by member name (a repeated name keeps its last value).
using JsonObjectMembers = std::map<std::string, nlohmann::json>;

// The text of the global-templates setting: empty, or a JSON array whose
// elements all read as Template (object or array form).
Status check_global_templates_text(std::string_view text);

CORVANTA_RECORD_SCHEMA(RecordedKeys);
CORVANTA_RECORD_SCHEMA(Translation);
CORVANTA_RECORD_SCHEMA(Template);
CORVANTA_RECORD_SCHEMA(UpdateInfo);
CORVANTA_RECORD_SCHEMA(ErrorReportResponse);
CORVANTA_RECORD_SCHEMA(WindowPosition);
CORVANTA_RECORD_SCHEMA(WindowSize);

}
