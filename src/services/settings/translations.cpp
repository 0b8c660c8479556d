/*
 * Looks up the back end's own texts in the built-in table of the current language. The language is
 * the only mutable state, and a shared mutex guards it, so lookups can run side by side while a
 * change of language waits for them and holds off new ones.
 */
#include "services/settings/translations.hpp"

#include <mutex>

namespace corvanta::translations {

std::string Translator::translate(std::string_view key) const
{
    std::shared_lock lock(m_lock);
    // An unknown code such as "fr-CA" falls back to index 0, which is English. The fallback is per
    // language and not per key: a key missing from the German table is not sought in the English
    // one. The search is linear and the first match wins.
    for (const auto& text : builtin_texts(language_index(m_language).value_or(0)))
        if (text.key == key)
            return std::string(text.text);
    return "Translation for '" + std::string(key) + "' not found.";
}

void Translator::set_language(std::string code)
{
    // Exclusive, because the assignment may free the string that a reader is looking at.
    std::unique_lock lock(m_lock);
    m_language = std::move(code);
}

std::string Translator::language() const
{
    // The returned copy is made before the lock is released, so the caller holds no reference to
    // the guarded string.
    std::shared_lock lock(m_lock);
    return m_language;
}

Status update_translation_keys(const std::vector<models::Translation>&)
{
    return fail("This command is only available in debug mode");
}

}
