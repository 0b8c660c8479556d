#pragma once
// Shared by the detector's tests: the language lists by name and the sample snippets.
#include "lang_detect/src/language_list.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvanta::lang_detect::testing {

inline const LanguageList& list_named(std::string_view name)
{
    for (const Language& language : language_table()) {
        if (language.name == name)
            return *language.list;
    }
    throw std::invalid_argument("no language " + std::string(name));
}

// tests/data/lang_detect/snippets/<language>.txt: a small typical text of that language.
inline std::string snippet(std::string_view language)
{
    std::ifstream file(std::string(LANG_DETECT_DATA_DIR) + "/snippets/" + std::string(language) + ".txt", std::ios::binary);
    if (!file)
        throw std::runtime_error("missing snippet for " + std::string(language));
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

}
