/*
 * Defines one table for settings rows, with columns, and one for the update payload, with JSON
 * keys only.
 */
#include "models/setting.hpp"

#include "models/record_fields.hpp"

namespace corvanta::models {

// The column name is the member's own spelling, so renaming value_text here would also rename its
// column.
CORVANTA_DEFINE_SCHEMA(Setting, "Setting",
    CORVANTA_COLUMN(Setting, name, "name"),
    CORVANTA_COLUMN(Setting, value_text, "valueText"),
    CORVANTA_COLUMN(Setting, value_bool, "valueBool"),
    CORVANTA_COLUMN(Setting, value_int, "valueInt"))

CORVANTA_DEFINE_SCHEMA(SettingUpdatePayload, "SettingUpdatePayload",
    field<&SettingUpdatePayload::name>("name"),
    field<&SettingUpdatePayload::value_bool>("value_bool"),
    field<&SettingUpdatePayload::value_string>("value_string"),
    field<&SettingUpdatePayload::value_number>("value_number"))

}
