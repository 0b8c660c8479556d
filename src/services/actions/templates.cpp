/*
 * Fills {{name}} placeholders by running several replacement passes over one working text. A
 * template first gets its dates, then its enabled options in order, then the global templates, and
 * whatever is still unfilled is removed. The order decides who wins when a name has several
 * sources, and names_to_skip keeps the date pass away from names that a later pass owns. Compiled
 * patterns for global names are shared between calls behind a mutex.
 */
#include "services/actions/templates.hpp"

#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "services/actions/date_placeholders.hpp"
#include "services/settings/setting_values.hpp"
#include "services/text/pattern.hpp"
#include "services/text/clip_text.hpp"

namespace corvanta::actions {

namespace {

using Json = nlohmann::json;

// An empty snapshot (settings not readable) keeps them off.
bool globals_on(const settings::SettingsMap& settings)
{
    return !settings.empty() && settings::read(settings, models::setting::globalTemplatesEnabled);
}

// The "globalTemplates" setting as a JSON array; anything else is an empty list.
Json global_template_list(const settings::SettingsMap& settings)
{
    auto text = settings::read(settings, models::setting::globalTemplates);
    if (!text)
        return Json::array();
    Json parsed = Json::parse(*text, nullptr, false);
    return parsed.is_array() ? parsed : Json::array();
}

bool enabled_with_name(const Json& element)
{
    // The type checks must come before each get, which throws on a mismatch. A string "true" or
    // the number 1 does not count as enabled.
    return element.is_object() && element.contains("isEnabled") && element["isEnabled"].is_boolean()
        && element["isEnabled"].get<bool>() && element.contains("name") && element["name"].is_string();
}

std::vector<std::string> names_to_skip(const std::vector<models::TemplateOption>& options, bool globals, const Json& list)
{
    std::vector<std::string> skip;
    // Labels are collected from disabled options too. With a disabled option labelled "date",
    // {{date}} is left out of the date pass and can then be filled by a global or removed at the
    // end.
    for (const auto& option : options)
        if (option.label)
            skip.push_back(*option.label);
    if (!globals)
        return skip;
    // An enabled global with one of these names, in whatever letter case, takes the name from the
    // date pass so that the global's own value is used.
    for (const char* name : { "date", "time", "datetime" }) {
        for (const auto& element : list) {
            if (enabled_with_name(element) && text::equals_ignoring_ascii_case(element["name"].get<std::string>(), name)) {
                skip.emplace_back(name);
                break;
            }
        }
    }
    return skip;
}

std::optional<std::string> option_value(const models::TemplateOption& option, bool globals, const Json& list)
{
    if (option.is_global.value_or(false) && globals) {
        const std::string label = option.label.value_or("");
        for (const auto& element : list) {
            if (!enabled_with_name(element) || !text::equals_ignoring_ascii_case(element["name"].get<std::string>(), label))
                continue;
            if (element.contains("value") && element["value"].is_string())
                return element["value"].get<std::string>();
            // The first enabled global with this name settles the search. If it has no text value,
            // later ones of the same name are not tried and the option's own value is used.
            break;
        }
    }
    return option.value;
}

const text::Pattern* cached_global_pattern(const std::string& name)
{
    static std::mutex mutex;
    static std::unordered_map<std::string, std::optional<text::Pattern>> cache;
    std::lock_guard lock(mutex);
    auto found = cache.find(name);
    if (found == cache.end()) {
        auto compiled = text::Pattern::compile(placeholder_pattern_text(name));
        // A name that fails to compile is stored as empty, so it is not compiled again. Entries
        // are not erased and the map keeps its elements in place when it grows, so the returned
        // pointer stays valid after the lock is released.
        found = cache.emplace(name, compiled ? std::optional<text::Pattern>(std::move(*compiled)) : std::nullopt).first;
    }
    return found->second ? &*found->second : nullptr;
}

}

std::string placeholder_pattern_text(std::string_view name)
{
    std::string pattern = R"((?i)\{\{\s*)";
    for (char character : name) {
        // The ranges cover ASCII punctuation, so "a.b" becomes "a\.b" and matches just a dot.
        // Letters and digits stay bare because a backslash could give them a special meaning, such
        // as "\d".
        bool punctuation = (character >= '!' && character <= '/') || (character >= ':' && character <= '@')
            || (character >= '[' && character <= '`') || (character >= '{' && character <= '~');
        if (punctuation)
            pattern.push_back('\\');
        pattern.push_back(character);
    }
    pattern += R"(\s*\}\})";
    return pattern;
}

std::string apply_global_templates(std::string_view text, const settings::SettingsMap& settings)
{
    if (!globals_on(settings))
        return std::string(text);
    std::string out(text);
    // Templates apply in list order to the result so far, so a value that contains the placeholder
    // of a later template is filled as well.
    for (const auto& element : global_template_list(settings)) {
        if (!enabled_with_name(element) || !element.contains("value") || !element["value"].is_string())
            continue;
        // A name too long to compile is left alone; the text still goes through.
        if (const text::Pattern* pattern = cached_global_pattern(element["name"].get<std::string>()))
            out = pattern->replace_all_literal(out, element["value"].get<std::string>());
    }
    return out;
}

Result<std::string> run_template_fill(const settings::SettingsMap& settings, const std::optional<std::string>& template_value,
    const std::vector<models::TemplateOption>& options, bool is_preview, const ClipboardTextReader& read_clipboard)
{
    // The literal text "null" counts as no template; the result is an empty text, not an error.
    if (!template_value || template_value->empty() || *template_value == "null")
        return std::string();
    const bool globals = globals_on(settings);
    const Json list = global_template_list(settings);
    std::string working = apply_date_placeholders(*template_value, settings, names_to_skip(options, globals, list));
    for (const auto& option : options) {
        if (!option.is_enable.value_or(false))
            continue;
        auto value = option_value(option, globals, list);
        if (!value)
            continue;
        const std::string label = option.label.value_or("");
        auto pattern = text::Pattern::compile(placeholder_pattern_text(label));
        if (!pattern)
            return fail(ErrorKind::Invalid, "Invalid regex: " + pattern.error().message);
        std::string replacement = *value;
        if (text::equals_ignoring_ascii_case(label, "clipboard")) {
            // The clipboard text takes the place of the option's own value, and an unreadable
            // clipboard or a missing reader gives an empty text. Masking applies to previews
            // alone.
            replacement = read_clipboard ? read_clipboard().value_or("") : "";
            if (is_preview && option.is_value_masked.value_or(false))
                replacement = text::mask_text(replacement);
        }
        working = pattern->replace_all_literal(working, replacement);
    }
    // A name that no field fills but an enabled global template does gets the
    // global's value before the placeholders left unfilled are removed.
    working = apply_global_templates(working, settings);
    // The class stops at the first closing brace, so "{{a}} b {{c}}" loses two separate
    // placeholders and keeps " b " between them.
    static const text::Pattern leftover = text::Pattern::fixed(R"((?i)\{\{\s*[^}]*\s*\}\})");
    return leftover.replace_all_literal(working, "");
}

}
