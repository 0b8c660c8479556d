#pragma once
// The settings table (setting_keys.def) as typed keys and as rows: one
// constant per setting, `models::setting::isHistoryEnabled`, carrying its
// name and its default, and the table itself for the first-run rows, the
// pages' setting names and the checks against it. Readers over the settings map: services/settings/
// setting_values.hpp.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "models/setting.hpp"

namespace corvanta::models {

// The value a setting's row carries.
enum class SettingType { Bool, Int, Text };

// A setting's name and the value a reader gets while none is stored. `T` is
// bool, std::int32_t or std::string_view, optional when the default is no
// value.
template<typename T>
struct SettingKey {
    std::string_view name;
    T fallback;
};

struct SettingRow {
    std::string_view name;
    SettingType type;
    std::optional<bool> fallback_bool;
    std::optional<std::int32_t> fallback_int;
    std::optional<std::string_view> fallback_text;
    bool carried; // in the settings file
    int first_run; // place among the first-run rows from 1; 0 for none
    std::string_view page; // the pages' form ("bool" .. "json"); empty: not kept there
};

// Every setting in table order.
std::span<const SettingRow> setting_rows();

// The rows a new database starts with, in their order, each holding its
// default in the field of its kind.
std::vector<Setting> first_run_settings();

namespace setting_kind {

struct Bool { };
struct Int { };
struct Text { };

constexpr SettingKey<bool> key(Bool, std::string_view name, bool fallback) { return { name, fallback }; }
constexpr SettingKey<std::int32_t> key(Int, std::string_view name, std::int32_t fallback) { return { name, fallback }; }
constexpr SettingKey<std::optional<std::int32_t>> key(Int, std::string_view name, std::nullopt_t) { return { name, std::nullopt }; }
constexpr SettingKey<std::string_view> key(Text, std::string_view name, std::string_view fallback) { return { name, fallback }; }
constexpr SettingKey<std::optional<std::string_view>> key(Text, std::string_view name, std::nullopt_t) { return { name, std::nullopt }; }

}

namespace setting {

#define SETTING(name, kind, fallback, file_kind, first_run, page) \
    inline constexpr auto name = setting_kind::key(setting_kind::kind {}, #name, fallback);
#define none std::nullopt
#include "models/setting_keys.def"
#undef none
#undef SETTING

}

}
