/*
 * Builds, at compile time, the table of settings that a settings file carries, each with the kind
 * its value must have. setting_keys.def is included twice under different SETTING macros, once for
 * the file_kind column and once for the names, so both arrays have the same row order and one
 * index joins them. Rows whose kind is empty are dropped, and the rest are handed out as a view.
 */
#include "services/settings/settings_file.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace corvanta::settings {

namespace {

using Type = SettingKind::Type;

// The file_kind column of setting_keys.def is expanded further down in this scope, so a name used
// in that column has to be declared above file_kinds.
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();
constexpr std::string_view duration_types[] = { "days", "weeks", "months", "year" };
constexpr std::string_view delete_confirmations[] = { "ask", "askSafely", "doNotAsk" };

constexpr SettingKind boolean { Type::Bool };
constexpr SettingKind text { Type::Text };
constexpr SettingKind templates { Type::Templates };
constexpr SettingKind hotkey { Type::Hotkey };
// The empty braces fill the choices, so that the bounds land in the members after them: range(1,
// 5) gives { IntRange, {}, 1, 5 }.
constexpr SettingKind range(std::int32_t min, std::int32_t max) { return { Type::IntRange, {}, min, max }; }
// The span refers to the caller's array and copies nothing, so the choices must have static
// storage, as the arrays above do.
constexpr SettingKind one_of(std::span<const std::string_view> choices) { return { Type::OneOf, choices }; }

// The kind of a setting that stays with this installation.
constexpr std::optional<SettingKind> local = std::nullopt;

// Only the file_kind argument survives the expansion, so the other columns may hold expressions
// that mean nothing here. A plain kind becomes a filled optional, `local` an empty one.
constexpr std::optional<SettingKind> file_kinds[] = {
#define SETTING(name, kind, fallback, file_kind, first_run, page) file_kind,
#include "models/setting_keys.def"
#undef SETTING
};

// This sizes the array below, so it has to be a constant expression, and it must use the same test
// as the loop that fills the array.
constexpr std::size_t carried_count = std::ranges::count_if(file_kinds, [](const auto& kind) { return kind.has_value(); });

// The carried settings in table order.
constexpr auto entries = [] {
    // The names are stringized row identifiers. The views stay valid after the lambda ends because
    // string literals have static storage.
    constexpr std::string_view names[] = {
#define SETTING(name, kind, fallback, file_kind, first_run, page) #name,
#include "models/setting_keys.def"
#undef SETTING
    };
    std::array<SettingsFileEntry, carried_count> carried {};
    std::size_t at = 0;
    // `at` moves on only for a carried row. With the kinds boolean, local, text, rows 0 and 2 go
    // to places 0 and 1, and `at` ends at 2, which is carried_count.
    for (std::size_t row = 0; row < std::size(file_kinds); ++row)
        if (file_kinds[row])
            carried[at++] = { names[row], *file_kinds[row] };
    return carried;
}();

}

// The table has static storage, so the span stays valid for the whole run.
std::span<const SettingsFileEntry> settings_file_entries() { return entries; }

}
