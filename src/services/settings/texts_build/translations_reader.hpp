#pragma once
// Reads a translations text (translations.yaml's form): one map of texts per
// language code, every code of language_codes present once; other codes are
// passed over. The build reads the built-in texts with it.
#include "services/settings/translations.hpp"
#include "support/result.hpp"

#include <string_view>

namespace corvanta::translations {

Result<Translations> load_translations_from(std::string_view yaml_text);

}
