/*
 * Builds the settings table at compile time and derives the first-run rows from it. Each line of
 * setting_keys.def passes through row_of(), which takes name, type and default from the typed key,
 * and then placed(), which adds file, order and page details. A static assertion checks the
 * finished rows.
 */
#include "models/setting_keys.hpp"

#include <algorithm>
#include <array>

#include "models/item_columns.hpp"

// 1 for the settings-file kind `local`, 0 for any carried kind.
#define CORVANTA_SETTING_PROBE_local ~, 1
// For `local` the pasted name expands to two arguments and pushes 1 into second place; any other
// kind stays one token, leaving 0 there.
#define CORVANTA_SETTING_IS_LOCAL(file_kind) CORVANTA_ITEM_SECOND_I(CORVANTA_SETTING_PROBE_##file_kind, 0, ~)

namespace corvanta::models {

namespace {

// The key's type picks the overload, which sets the type and fills one fallback; a key whose
// default is nullopt leaves all three empty.
constexpr SettingRow row_of(SettingKey<bool> key) { return { key.name, SettingType::Bool, key.fallback, {}, {}, {}, {}, {} }; }
constexpr SettingRow row_of(SettingKey<std::int32_t> key) { return { key.name, SettingType::Int, {}, key.fallback, {}, {}, {}, {} }; }
constexpr SettingRow row_of(SettingKey<std::optional<std::int32_t>> key) { return { key.name, SettingType::Int, {}, key.fallback, {}, {}, {}, {} }; }
constexpr SettingRow row_of(SettingKey<std::string_view> key) { return { key.name, SettingType::Text, {}, {}, key.fallback, {}, {}, {} }; }
constexpr SettingRow row_of(SettingKey<std::optional<std::string_view>> key)
{
    return { key.name, SettingType::Text, {}, {}, key.fallback, {}, {}, {} };
}

constexpr SettingRow placed(SettingRow row, bool local, int first_run, std::string_view page)
{
    row.carried = !local;
    row.first_run = std::max(first_run, 0);
    row.page = page == "_" ? std::string_view() : page;
    return row;
}

// This expansion ignores kind and fallback, since setting::name already holds both; `none`
// therefore needs no definition here.
constexpr SettingRow rows[] = {
#define SETTING(name, kind, fallback, file_kind, first_run, page) \
    placed(row_of(setting::name), CORVANTA_SETTING_IS_LOCAL(file_kind), CORVANTA_ITEM_POSITION(first_run), #page),
#include "models/setting_keys.def"
#undef SETTING
};

// The pages' form of a setting must be one its row kind can carry.
constexpr bool page_form_fits(const SettingRow& row)
{
    using enum SettingType;
    const std::string_view page = row.page;
    if (page.empty())
        return true;
    if (page == "bool")
        return row.type == Bool;
    if (page == "int" || page == "nullableInt")
        return row.type == Int;
    // An unknown or misspelled page form ends up false here and stops the build.
    return row.type == Text && (page == "text" || page == "nullableText" || page == "list" || page == "json");
}

static_assert(std::ranges::all_of(rows, page_form_fits), "a setting's page form does not fit its row kind");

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
    // The sort is not stable, so positions should be distinct; rows at 3, 0 and 1 give the row at
    // 1, then the one at 3.
    std::ranges::sort(seeded, {}, &SettingRow::first_run);
    std::vector<Setting> settings;
    for (const auto* row : seeded)
        settings.push_back({ std::string(row->name), text_of(row->fallback_text), row->fallback_bool, row->fallback_int });
    return settings;
}

}
