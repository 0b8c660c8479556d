// Line patterns that point to Kotlin; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// `fun main() {` earns 4 points here (kind 20), and the same expression stands in python.cpp as
// kind 23 for -20, so the two should change together. `[\s\S]` in the last record is one of the
// two spellings of the any-character class that rewrite_for_re2 accepts; any other negated
// shorthand inside a class makes the rewrite fail.
constexpr PatternSource PATTERNS[] = {
    {20, R"re(fun main\((.*)?\) \{)re"},
    {20, R"re((inline|private|public|protected|override|operator(\s+))?fun(\s+)([A-Za-z0-9_])(\s+)?\((.*)\)(\s+)(\{|=))re"},
    {14, R"re(println\((.*?)\)(\n|;)?)re"},
    {16, R"re((else )?if\s*\(.+\))re"},
    {16, R"re(while\s+\(.+\))re"},
    {15, R"re((const)?\s*val\s+[A-Za-z0-9_]+\s*:\s*\([^)]*\)\s*->\s*[A-Za-z0-9_]+\s*=\s*\{[^}]*\})re"},
    {15, R"re(var(\s+)(.*)(:(\s)(.*)(\?)?)?(\s+)=(\s+))re"},
    {13, R"re(^(\s+)?(inner|open|data)(\s+)class)re"},
    {3, R"re(^import\s+[a-zA-Z0-9_.]+;$)re"},
    {16, R"re(typealias(\s+)(.*)(\s+)=\s*([A-Za-z0-9_.]+))re"},
    {13, R"re(companion(\s+)object)re"},
    {16, R"re(when(\s+)(\((.*)\)\s+)?\{$)re"},
    {20, R"re(fun\s+[A-Za-z0-9_]+\.([A-Za-z0-9_]+)\s*\()re"},
    {20, R"re(\{\s*([A-Za-z0-9_]+) ->)re"},
    {16, R"re([A-Za-z0-9_]+(\?)\.)re"},
    {23, R"re(import\s*\([\s\S]*?\))re"},
};

}

const LanguageList& kotlin_list()
{
    static const LanguageList list("kotlin", PATTERNS);
    return list;
}

}
