#pragma once
// The names the code-language detector (lang_detect) answers, apart from the
// detector: the settings and the pages list them without linking it.
#include <array>
#include <string_view>

namespace corvanta::lang_detect {

// The answer when no language wins, and the text that callers compare against.
inline constexpr std::string_view UNKNOWN_LANGUAGE = "Unknown";

// The languages a user may enable for detection, in the detector's table order.
// Besides these, a detection can report "perl" and "bash" (interpreter lines).
inline constexpr std::array<std::string_view, 23> DETECTABLE_LANGUAGES = {
    "c", "cpp", "csharp", "css", "docker", "dart", "go", "html",
    "java", "javascript", "jsx", "json", "kotlin", "markdown", "php", "python",
    "regex", "ruby", "rust", "shell", "sql", "swift", "yaml",
};

}
