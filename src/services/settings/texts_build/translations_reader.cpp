/*
 * Parses a YAML text into one key-to-text table per known language and turns each problem it finds
 * into a failed result. The top level is walked once: a known code is marked as seen and its map
 * is copied into the table at that code's index. A last pass over the marks then finds languages
 * that did not occur. No partly filled result is returned on failure.
 */
#include "services/settings/texts_build/translations_reader.hpp"

#include <yaml-cpp/yaml.h>

namespace corvanta::translations {

namespace {

Status read_language(const YAML::Node& node, std::unordered_map<std::string, std::string>& table)
{
    // A code with nothing after it, such as "de:" alone, is a language without texts and leaves
    // its table empty.
    if (node.IsNull())
        return {};
    if (!node.IsMap())
        return fail("invalid type: expected a map");
    for (const auto& entry : node) {
        // An empty value is a YAML null and not a scalar, so a key without text is refused, unlike
        // a language without texts.
        if (!entry.first.IsScalar() || !entry.second.IsScalar())
            return fail("invalid type: expected a string");
        // Scalar() gives the written text without converting it, so a value such as 12 or yes
        // stays a string. If a key occurs twice, the later text wins.
        table.insert_or_assign(entry.first.Scalar(), entry.second.Scalar());
    }
    return {};
}

}

Result<Translations> load_translations_from(std::string_view yaml_text)
{
    YAML::Node root;
    try {
        // yaml-cpp reports a syntax error by throwing; it is caught here so that callers see only
        // a Result.
        root = YAML::Load(std::string(yaml_text));
    } catch (const YAML::Exception& error) {
        return fail(error.what());
    }
    // An empty text loads as a null node. It passes this check, the loop below has no entries, and
    // the call fails on the missing field `en`.
    if (!root.IsNull() && !root.IsMap())
        return fail("invalid type: expected struct Translations");
    Translations translations;
    std::array<bool, language_codes.size()> seen {};
    for (const auto& entry : root) {
        if (!entry.first.IsScalar())
            return fail("invalid type: expected field identifier");
        auto code = entry.first.Scalar();
        auto index = language_index(code);
        // Unknown codes are skipped before the duplicate check and before their contents are
        // looked at, so they may repeat or hold a value of another form.
        if (!index)
            continue;
        // Checked by hand because the loop can meet the same key twice, and a second map would
        // otherwise be merged into the first one's table.
        if (seen[*index])
            return fail("duplicate field `" + code + "`");
        seen[*index] = true;
        TRY_STATUS(read_language(entry.second, translations.tables[*index]));
    }
    // Only the first gap in table order is reported: a text with nothing but `de` fails on `en`.
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (!seen[i])
            return fail("missing field `" + std::string(language_codes[i]) + "`");
    return translations;
}

}
