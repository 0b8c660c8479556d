#include "models/setting_keys.hpp"

#include <algorithm>
#include <array>

#include "models/item_columns.hpp"

// 1 for the settings-file kind `local`, 0 for any carried kind.
#define CORVANTA_SETTING_PROBE_local ~, 1
#define CORVANTA_SETTING_IS_LOCAL(file_kind) CORVANTA_ITEM_SECOND_I(CORVANTA_SETTING_PROBE_##file_kind, 0, ~)

namespace corvanta::models {

namespace {

constexpr SettingRow row_of(SettingKey<bool> key) { return { key.name, SettingType::Bool, key.fallback, {}, {}, {}, {} }; }
constexpr SettingRow row_of(SettingKey<std::int32_t> key) { return { key.name, SettingType::Int, {}, key.fallback, {}, {}, {} }; }
constexpr SettingRow row_of(SettingKey<std::optional<std::int32_t>> key) { return { key.name, SettingType::Int, {}, key.fallback, {}, {}, {} }; }
constexpr SettingRow row_of(SettingKey<std::string_view> key) { return { key.name, SettingType::Text, {}, {}, key.fallback, {}, {} }; }
constexpr SettingRow row_of(SettingKey<std::optional<std::string_view>> key)
{
    return { key.name, SettingType::Text, {}, {}, key.fallback, {}, {} };
}

constexpr SettingRow placed(SettingRow row, bool local, int first_run)
{
    row.carried = !local;
    row.first_run = std::max(first_run, 0);
    return row;
}

constexpr SettingRow rows[] = {
#define SETTING(name, kind, fallback, file_kind, first_run) \
    placed(row_of(setting::name), CORVANTA_SETTING_IS_LOCAL(file_kind), CORVANTA_ITEM_POSITION(first_run)),
#include "models/setting_keys.def"
#undef SETTING
};

std::optional<std::string> text_of(std::optional<std::string_view> text)
{
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

}

std::span<const SettingRow> setting_rows() { return rows; }

std::vector<Setting> first_run_settings()
{
    std::vector<const SettingRow*> seeded;
    for (const auto& row : rows)
        if (row.first_run > 0)
            seeded.push_back(&row);
    std::ranges::sort(seeded, {}, &SettingRow::first_run);
    std::vector<Setting> settings;
    for (const auto* row : seeded)
        settings.push_back({ std::string(row->name), text_of(row->fallback_text), row->fallback_bool, row->fallback_int });
    return settings;
}

}
