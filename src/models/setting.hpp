#pragma once
// One row of `settings`, and the payload of the "setting:update" event.
#include <cstdint>
#include <optional>
#include <string>

#include "models/field_table.hpp"

namespace corvanta::models {

// A user preference: a name and up to three independent typed values.
struct Setting {
    std::string name;
    std::optional<std::string> value_text;
    std::optional<bool> value_bool;
    std::optional<std::int32_t> value_int;
};

// Sent to the main window when the back end changed a preference itself;
// its keys stay in snake case.
struct SettingUpdatePayload {
    std::string name;
    std::optional<bool> value_bool;
    std::optional<std::string> value_string;
    std::optional<std::int32_t> value_number;
};

CORVANTA_RECORD_SCHEMA(Setting);
CORVANTA_RECORD_SCHEMA(SettingUpdatePayload);

}
