// Line patterns that point to Dart; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// "void main() {" matches both kind-20 records, the one for main and the general one for a
// function with a body, so it scores twice. "window." counts against Dart but is a kind-13 record
// in the JavaScript list.
constexpr PatternSource PATTERNS[] = {
    {20, R"re(void\s+main\(\))re"},
    {20, R"re(\b\w+\s+\w+\([^)]*\)\s*\{)re"},
    {14, R"re(print\(.+\);)re"},
    {15, R"re(var\s+\w+\s*=)re"},
    {15, R"re(final\s+\w+\s*=)re"},
    {15, R"re(const\s+\w+\s*=)re"},
    {16, R"re((else\s+)?if\s*\(.+\))re"},
    {16, R"re(while\s*\(.+\))re"},
    {16, R"re(for\s*\(.+\))re"},
    {18, R"re(\b(library|part|show|hide)\b)re"},
    {13, R"re(\bclass\s+\w+\s*\{)re"},
    {13, R"re(\benum\s+\w+\s*\{)re"},
    {13, R"re(extension\s+\w+\s+on\s+\w+\s*\{)re"},
    {13, R"re(\bmixin\s+\w+\s*\{)re"},
    {18, R"re(\basync\b)re"},
    {18, R"re(\bawait\b)re"},
    {16, R"re(\?\.\w)re"},
    {23, R"re(document\.)re"},
    {23, R"re(window\.)re"},
};

}

// Both "dart" table entries get this same address, and score_languages keys its sums by address,
// so the lines are scored once for the two.
const LanguageList& dart_list()
{
    static const LanguageList list("dart", PATTERNS);
    return list;
}

}
