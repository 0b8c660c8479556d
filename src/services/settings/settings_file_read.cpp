// Reading the settings file text: the object or array form of the file, then
// the carried settings checked row by row in table order.
#include "services/settings/settings_file.hpp"
#include "services/settings/setting_values.hpp"

#include "models/json_codecs.hpp"

#include <array>
#include <unordered_map>

namespace corvanta::settings {

namespace {

using models::JsonTextReader;
using models::ReadStatus;

struct RawSettingsFile {
    std::string format;
    std::int32_t version = 0;
    std::string app_version;
    std::unordered_map<std::string, nlohmann::json> settings; // a repeated name keeps its last value
    nlohmann::json page;
};

// The positions double as the case numbers in read_field and as the element order of the array
// form. The page must stay last, because both forms treat the final index as the optional one.
constexpr std::array<std::string_view, 5> file_keys = { "format", "version", "appVersion", "settings", "page" };

ReadStatus read_field(std::size_t index, JsonTextReader& reader, RawSettingsFile& out)
{
    switch (index) {
    case 0: return models::Codec<std::string>::read(reader, out.format);
    case 1: return models::Codec<std::int32_t>::read(reader, out.version);
    case 2: return models::Codec<std::string>::read(reader, out.app_version);
    case 3:
        return models::read_map(reader, [&](std::string&& name, JsonTextReader& inner) -> ReadStatus {
            // Names outside the table are collected as well; they go unused, because the later
            // pass looks up table names.
            return models::read_any(inner, out.settings[std::move(name)]);
        });
    default: return models::read_any(reader, out.page);
    }
}

// Reads the fields by position. ["corvanta-settings", 1, "x", {}] passes with a null page, but
// without the {} the loop stops at index 3 and fails.
ReadStatus read_elements(JsonTextReader& reader, RawSettingsFile& out)
{
    bool first = true;
    for (std::size_t i = 0; i < file_keys.size(); ++i) {
        if (TRY(reader.next_element(first))) {
            TRY_STATUS(read_field(i, reader, out));
            continue;
        }
        // Only the page may be left out.
        if (i + 1 < file_keys.size())
            return models::read_failure("too few elements");
    }
    return reader.end_sequence();
}

ReadStatus read_members(JsonTextReader& reader, RawSettingsFile& out)
{
    std::array<bool, file_keys.size()> seen {};
    bool first = true;
    std::string key;
    while (TRY(reader.next_member(first))) {
        reader.eat();
        TRY_STATUS(reader.parse_string(key));
        TRY_STATUS(reader.member_colon());
        auto index = std::size_t(std::find(file_keys.begin(), file_keys.end(), key) - file_keys.begin());
        // Unknown keys are skipped with their values, so extra members do not make a file
        // unreadable.
        if (index == file_keys.size()) {
            TRY_STATUS(reader.skip_value());
            continue;
        }
        // A repeated top-level field is refused, unlike a repeated name inside "settings".
        if (seen[index])
            return models::read_failure("duplicate field");
        seen[index] = true;
        TRY_STATUS(read_field(index, reader, out));
    }
    for (std::size_t i = 0; i + 1 < file_keys.size(); ++i)
        if (!seen[i])
            return models::read_failure("missing field");
    return reader.end_map();
}

ReadStatus read_raw_file(std::string_view text, RawSettingsFile& out)
{
    JsonTextReader reader(text);
    auto c = reader.peek_after_whitespace();
    // With nothing to peek at, c equals neither bracket, so *c below is reached only when it holds
    // a character.
    if (c != '[' && c != '{')
        return models::read_failure("not an object");
    TRY_STATUS(reader.enter_nesting());
    reader.eat();
    TRY_STATUS(*c == '[' ? read_elements(reader, out) : read_members(reader, out));
    reader.leave_nesting();
    return reader.end_document();
}

std::string_view skip_byte_order_marks(std::string_view text)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    // Repeated marks are all removed; one left in front would be taken for the first character and
    // fail the bracket test.
    while (text.starts_with(mark))
        text.remove_prefix(mark.size());
    return text;
}

// Panels shown alone rule out the split view.
void add_split_view_reset(std::vector<models::Setting>& settings)
{
    for (const auto& setting : settings) {
        bool alone = setting.name == setting::isSavedClipsPanelVisibleOnly.name || setting.name == setting::isHistoryPanelVisibleOnly.name;
        if (alone && setting.value_bool == true) {
            // Adding to the vector can invalidate the loop's iterators, so the function must
            // return right after it. One reset is enough even when both panels are set.
            settings.push_back({ std::string(setting::isSplitView.name), std::nullopt, false, std::nullopt });
            return;
        }
    }
}

}

Result<SettingsFileContent> deserialize_settings_file(std::string_view text, const SettingsMap& current)
{
    RawSettingsFile file;
    // The reader's detailed error is dropped here: malformed text and a foreign format get the
    // same message.
    if (!read_raw_file(skip_byte_order_marks(text), file) || file.format != settings_file_format)
        return fail("Not a settings file");
    // Tested once the whole text has parsed, so app_version is filled in for the message, and
    // before any setting is checked against this version's table.
    if (file.version != settings_file_version)
        return fail("Made with Corvanta " + file.app_version);
    SettingsFileContent content;
    for (const auto& entry : settings_file_entries()) {
        auto member = file.settings.find(std::string(entry.name));
        // A name the file lacks produces no row, so an import leaves that setting as it is.
        if (member == file.settings.end())
            continue;
        // A null clears a setting held here and never creates one.
        if (member->second.is_null() && !current.contains(std::string(entry.name)))
            continue;
        auto setting = import_setting_value(entry.name, entry.kind, member->second);
        // One bad value refuses the whole file, so a caller never receives a partial list of rows
        // to write.
        if (!setting)
            return fail("Wrong value: " + std::string(entry.name));
        // A null row has no text to normalize. The rewrite follows the check, so the value checked
        // is the one in the file.
        if (setting->value_text && is_detect_languages_setting(entry.name))
            setting->value_text = normalize_detect_languages(*setting->value_text);
        content.settings.push_back(std::move(*setting));
    }
    // Runs after the loop because it looks for the panel settings among the accepted rows; a panel
    // setting that is only stored here does not trigger it.
    add_split_view_reset(content.settings);
    content.page = std::move(file.page);
    return content;
}

}
