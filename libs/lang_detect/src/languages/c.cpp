// Line patterns that point to C; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// Patterns are searched anywhere in a line unless they start with ^, and each matching record adds
// its own points, so overlaps add up. For "int x = NULL;" the declaration record (kind 6), the
// assignment record (kind 21) and the NULL record (kind 12) all match.
constexpr PatternSource PATTERNS[] = {
    {6, R"re((char|long|int|float|double)\s+\w+\s*=?)re"},
    {20, R"re(malloc\(.+\))re"},
    {3, R"re(#include (<|")\w+\.h(>|"))re"},
    {13, R"re((\w+)\s*\*\s*\w+)re"},
    {21, R"re((\w+)\s+\w+(;|\s*=))re"},
    {18, R"re((\w+)\s+\w+\[.+\])re"},
    {21, R"re(#define\s+.+)re"},
    {12, R"re(NULL)re"},
    {18, R"re(void)re"},
    {14, R"re((printf|puts)\s*\(.+\))re"},
    {23, R"re(new \w+)re"},
    {23, R"re(new [A-Z]\w*\s*\(.+\))re"},
    {23, R"re('.{2,}')re"},
    {23, R"re(var\s+\w+\s*=?)re"},
    {23, R"re(def\s+\w+\s*(\(.+\))?\s*\n)re"},
    {23, R"re(puts\s+("|').+("|'))re"},
    {23, R"re(Console\.(WriteLine|Write)(\s*)?\()re"},
    {23, R"re((using\s)?System(\..*)?(;)?)re"},
    {23, R"re((public\s)?((partial|static|delegate)\s)?(class\s))re"},
    {23, R"re((public|private|protected|internal))re"},
    {23, R"re((new|this\s)?(List|IEnumerable)<(sbyte|byte|short|ushort|int|uint|long|ulong|float|double|decimal|bool|char|string)>)re"},
    {23, R"re(local\s(function|\w+)?)re"},
    {23, R"re(^(void\s)?main\(\)\s(async\s)?\{)re"},
};

}

// The static is constructed on the first call, once even with several threads. It keeps a view of
// PATTERNS, which has static storage and so outlives it.
const LanguageList& c_list()
{
    static const LanguageList list("c", PATTERNS);
    return list;
}

}
