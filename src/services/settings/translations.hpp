#pragma once
// The few texts the back end shows itself (tray and menu labels, the quick
// paste title), in the language the front end chose. The built-in table is
// made from translations.yaml when the program is built (texts_build/); a
// translator's language starts as "en".
#include "models/other_records.hpp"
#include "support/result.hpp"

#include <array>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvanta::translations {

// The language codes, in table order; any other code selects "en".
inline constexpr std::array<std::string_view, 14> language_codes = { "en", "de", "uk", "fr", "tr", "it", "esES", "ru",
    "zhCN", "zhTW", "nl", "ptBR", "id", "ja" };

// Where `code` stands in language_codes, if it is one of them exactly.
constexpr std::optional<std::size_t> language_index(std::string_view code)
{
    for (std::size_t i = 0; i < language_codes.size(); ++i)
        if (language_codes[i] == code)
            return i;
    return std::nullopt;
}

struct Translations {
    std::array<std::unordered_map<std::string, std::string>, language_codes.size()> tables;
};

struct BuiltInText {
    std::string_view key;
    std::string_view text;
};

// The built-in texts of the language at `index` in language_codes.
std::span<const BuiltInText> builtin_texts(std::size_t index);

// The language the front end chose; any thread.
class Translator {
public:
    // The text of `key` in the current language, or "Translation for '{key}'
    // not found." when that language's table lacks it.
    std::string translate(std::string_view key) const;

    // Any text is taken; a code that names no table gives the English texts.
    void set_language(std::string code);
    std::string language() const;

private:
    mutable std::shared_mutex m_lock;
    std::string m_language = "en";
};

// The front end's report of missing keys: the argument is read and dropped,
// and the call is always refused.
Status update_translation_keys(const std::vector<models::Translation>& translations);

}
