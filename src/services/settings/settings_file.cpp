/*
 * Checks single setting values against their kind and turns the current settings into the text of
 * a settings file. The same check, import_setting_value, serves both directions, so an exported
 * value is one that an import accepts. Building collects the stored values in table order, checks
 * and sorts them, then writes them between the file's header fields and the page. Reading a file
 * here covers its size and encoding, and deserialize_settings_file does the parsing.
 */
#include "services/settings/settings_file.hpp"
#include "services/settings/setting_values.hpp"

#include "models/other_records.hpp"
#include "models/utf8.hpp"
#include "shortcuts/shortcut_text.hpp"
#include "support/files.hpp"
#include "support/utf8.hpp"

#include <algorithm>

namespace corvanta::settings {

namespace {

using Type = SettingKind::Type;

bool is_unicode_space(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
        || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Expects one complete, valid sequence, as measured by the caller. The mask strips the length bits
// from the lead byte: for C2 A0 it is 0x1F, leaving 2, and (2 << 6) | 0x20 gives 0xA0, the
// no-break space.
char32_t decode_one(std::string_view bytes)
{
    auto lead = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 1)
        return lead;
    char32_t c = lead & (0xFF >> (bytes.size() + 1));
    for (std::size_t i = 1; i < bytes.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    return c;
}

bool is_blank(std::string_view text)
{
    while (!text.empty()) {
        auto length = utf8::sequence_length(text);
        // A length of 0 must end the loop, since removing nothing would repeat it forever. Empty
        // text never enters it and counts as blank.
        if (length == 0 || !is_unicode_space(decode_one(text.substr(0, length))))
            return false;
        text.remove_prefix(length);
    }
    return true;
}

bool fits_kind(const SettingKind& kind, const std::string& text)
{
    switch (kind.type) {
    case Type::OneOf:
        return std::find(kind.choices.begin(), kind.choices.end(), text) != kind.choices.end();
    case Type::Templates:
        return models::check_global_templates_text(text).has_value();
    case Type::Hotkey: {
        // A blank text is accepted before parsing, so a hotkey can be stored as unassigned.
        if (is_blank(text))
            return true;
        auto shortcut = hotkeys::parse_shortcut(text);
        return shortcut && !hotkeys::shortcut_problem(*shortcut);
    }
    default:
        return true;
    }
}

std::optional<std::int32_t> int_in_range(const SettingKind& kind, const nlohmann::json& value)
{
    std::int64_t number = 0;
    // nlohmann's is_number_integer is also true for unsigned numbers, so this test has to come
    // first. Comparing before the conversion matters: 18446744073709551615 would turn into -1,
    // which a range reaching below zero would accept. A number written as 5.0 is a float and is
    // refused.
    if (value.is_number_unsigned()) {
        auto unsigned_number = value.get<std::uint64_t>();
        if (unsigned_number > std::uint64_t(kind.max))
            return std::nullopt;
        number = std::int64_t(unsigned_number);
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
    } else {
        return std::nullopt;
    }
    if (number < kind.min || number > kind.max)
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

// The stored value of a row as the file writes it; null when absent.
nlohmann::json stored_value(const SettingsFileEntry& entry, const SettingsMap& current)
{
    auto found = current.find(std::string(entry.name));
    if (found == current.end())
        return nullptr;
    const auto& setting = found->second;
    switch (entry.kind.type) {
    case Type::Bool:
        return setting.value_bool ? nlohmann::json(*setting.value_bool) : nlohmann::json();
    case Type::IntRange:
        return setting.value_int ? nlohmann::json(*setting.value_int) : nlohmann::json();
    default:
        if (!setting.value_text)
            return nullptr;
        // Applied on export too, so the old spelling is not passed on to a new file.
        if (is_detect_languages_setting(entry.name))
            return normalize_detect_languages(*setting.value_text);
        return *setting.value_text;
    }
}

}

std::optional<models::Setting> import_setting_value(std::string_view name, const SettingKind& kind, const nlohmann::json& value)
{
    models::Setting setting { std::string(name), std::nullopt, std::nullopt, std::nullopt };
    // Null fits every kind and yields a row with no value, which is how a cleared setting travels.
    if (value.is_null())
        return setting;
    if (kind.type == Type::Bool) {
        if (!value.is_boolean())
            return std::nullopt;
        setting.value_bool = value.get<bool>();
    } else if (kind.type == Type::IntRange) {
        setting.value_int = int_in_range(kind, value);
        if (!setting.value_int)
            return std::nullopt;
    } else {
        if (!value.is_string() || !fits_kind(kind, value.get_ref<const std::string&>()))
            return std::nullopt;
        setting.value_text = value.get<std::string>();
    }
    return setting;
}

Result<SettingsFileContent> read_settings_file(const std::filesystem::path& path, const AppSettings& settings)
{
    // One byte over the limit is enough to know the file is too large.
    auto text = TRY(read_whole_file(path, settings_file_max_bytes + 1));
    // Encoding is checked before parsing, and both refusals give the same message as a text of the
    // wrong format.
    if (text.size() > settings_file_max_bytes || !utf8::is_valid(text))
        return fail("Not a settings file");
    return deserialize_settings_file(text, *settings.settings_snapshot());
}

namespace {

using Members = std::vector<std::pair<std::string_view, nlohmann::json>>;

// Every row's stored value, checked like an imported one, sorted by name.
Result<Members> carried_members(const SettingsMap& current)
{
    Members members;
    for (const auto& entry : settings_file_entries()) {
        auto value = stored_value(entry, current);
        if (import_setting_value(entry.name, entry.kind, value)) {
            members.emplace_back(entry.name, std::move(value));
            continue;
        }
        // An unusable stored hotkey stays behind; nothing else may.
        if (entry.kind.type != Type::Hotkey)
            return fail("Wrong value: " + std::string(entry.name));
    }
    // Sorting comes after the checks, so the first error follows table order while the file itself
    // is ordered by name.
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return members;
}

}

Result<std::string> build_settings_file(const SettingsMap& current, const nlohmann::json& page, std::string_view app_version)
{
    auto members = TRY(carried_members(current));
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    file["format"] = settings_file_format;
    file["version"] = settings_file_version;
    file["appVersion"] = app_version;
    // An ordered object stores its members in a vector, so adding "page" may move them. This
    // reference must not be used after that.
    auto& carried = file["settings"] = nlohmann::ordered_json::object();
    for (auto& [name, value] : members)
        carried[std::string(name)] = nlohmann::ordered_json(std::move(value));
    file["page"] = nlohmann::ordered_json(page);
    std::string text;
    try {
        // The replace handler writes invalid UTF-8 as the replacement character; the default
        // strict handler would throw and lose the whole export.
        text = file.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception& error) {
        return fail(error.what());
    }
    // The reader has the same limit, so a larger file could be written but never imported.
    if (text.size() > settings_file_max_bytes)
        return fail("The settings are too large");
    return text;
}

bool is_detect_languages_setting(std::string_view name)
{
    return name == setting::historyDetectLanguagesEnabledList.name || name == setting::historyDetectLanguagesPrioritizedList.name;
}

// Rewrites whole entries between commas: "regxp,sql" splits at 5, adds "regex" and a comma, then
// adds "sql" as the last entry. Empty entries are kept, and an entry with spaces around it does
// not match.
std::string normalize_detect_languages(std::string_view list)
{
    std::string out;
    for (;;) {
        auto comma = list.find(',');
        auto entry = list.substr(0, comma);
        out += entry == "regxp" ? std::string_view("regex") : entry;
        if (comma == std::string_view::npos)
            return out;
        out += ',';
        list.remove_prefix(comma + 1);
    }
}

}
