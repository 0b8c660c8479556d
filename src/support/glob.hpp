#pragma once
// Glob matching of a whole text. Two dialects on purpose: the window and
// address rules of the page bridge know only '*' and compare bytes, while the
// request filters' '%' operator also takes '?' (one character) and '\'
// (the next character literally).
#include <string_view>

namespace corvanta::glob {

enum class Syntax {
    stars,               // '*' any run of bytes; everything else literal
    // also '?' one UTF-8 character and '\' before the text's next character
    // (else a plain '\'); '*' runs over whole characters
    stars_marks_escapes,
};

bool matches(std::string_view text, std::string_view pattern, Syntax syntax);

}
