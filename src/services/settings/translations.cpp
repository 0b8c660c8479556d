#include "services/settings/translations.hpp"

#include "support/fatal.hpp"

#include <mutex>
#include <shared_mutex>
#include <yaml-cpp/yaml.h>

namespace corvanta::translations {

namespace {

std::size_t table_index(std::string_view code)
{
    for (std::size_t i = 0; i < language_codes.size(); ++i)
        if (language_codes[i] == code)
            return i;
    return 0;
}

const Translations& built_in()
{
    static const Translations table = [] {
        auto loaded = load_translations_from(builtin_translations_text());
        if (!loaded)
            fatal("Failed to parse translations at compile time: " + loaded.error().message);
        return std::move(*loaded);
    }();
    return table;
}

Status read_language(const YAML::Node& node, std::unordered_map<std::string, std::string>& table)
{
    if (node.IsNull())
        return {};
    if (!node.IsMap())
        return fail("invalid type: expected a map");
    for (const auto& entry : node) {
        if (!entry.first.IsScalar() || !entry.second.IsScalar())
            return fail("invalid type: expected a string");
        table.insert_or_assign(entry.first.Scalar(), entry.second.Scalar());
    }
    return {};
}

}

Result<Translations> load_translations_from(std::string_view yaml_text)
{
    YAML::Node root;
    try {
        root = YAML::Load(std::string(yaml_text));
    } catch (const YAML::Exception& error) {
        return fail(error.what());
    }
    if (!root.IsNull() && !root.IsMap())
        return fail("invalid type: expected struct Translations");
    Translations translations;
    std::array<bool, language_codes.size()> seen {};
    for (const auto& entry : root) {
        if (!entry.first.IsScalar())
            return fail("invalid type: expected field identifier");
        auto code = entry.first.Scalar();
        auto index = table_index(code);
        if (language_codes[index] != code)
            continue;
        if (seen[index])
            return fail("duplicate field `" + code + "`");
        seen[index] = true;
        TRY_STATUS(read_language(entry.second, translations.tables[index]));
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (!seen[i])
            return fail("missing field `" + std::string(language_codes[i]) + "`");
    return translations;
}

std::string Translator::translate(std::string_view key) const
{
    std::shared_lock lock(m_lock);
    const auto& table = built_in().tables[table_index(m_language)];
    auto found = table.find(std::string(key));
    if (found == table.end())
        return "Translation for '" + std::string(key) + "' not found.";
    return found->second;
}

void Translator::set_language(std::string code)
{
    std::unique_lock lock(m_lock);
    m_language = std::move(code);
}

std::string Translator::language() const
{
    std::shared_lock lock(m_lock);
    return m_language;
}

Status update_translation_keys(const std::vector<models::Translation>&)
{
    return fail("This command is only available in debug mode");
}

}
