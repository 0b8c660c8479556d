// Line patterns that point to Python; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// `elif x:` also contains `if x:`, so it matches both of those records at 2 points each and comes
// to 4, where a plain `if x:` comes to 2. The import records are anchored at both ends: `import
// a.b` earns 5, but a trailing semicolon, as other languages write it, leaves no match. `elseif`
// costs 20.
constexpr PatternSource PATTERNS[] = {
    {20, R"re(def\s+\w+\(.*\)\s*:)re"},
    {16, R"re(while (.+):)re"},
    {3, R"re(^from\s+[a-zA-Z_][a-zA-Z0-9_]*(\.[a-zA-Z_][a-zA-Z0-9_]*)*\s+import\s+[a-zA-Z_][a-zA-Z0-9_]*(, [a-zA-Z_][a-zA-Z0-9_]*)*$)re"},
    {13, R"re(class\s*\w+(\(\s*\w+\s*\))?\s*:)re"},
    {16, R"re(if\s+(.+)\s*:)re"},
    {16, R"re(elif\s+(.+)\s*:)re"},
    {16, R"re(else:)re"},
    {16, R"re(for (\w+|\(?\w+,\s*\w+\)?) in (.+):)re"},
    {13, R"re(\w+\s*=\s*\w+(.)(\n|$))re"},
    {3, R"re(^import\s+[a-zA-Z_][a-zA-Z0-9_]*(\.[a-zA-Z_][a-zA-Z0-9_]*)*$)re"},
    {14, R"re(print((\s*\(.+\))|\s+.+))re"},
    {23, R"re((&{2}|\|{2}))re"},
    {23, R"re(elseif)re"},
    {23, R"re(local\s(function|\w+)?\s=\s)re"},
    {23, R"re(fun main\((.*)?\) \{)re"},
    {23, R"re((inline(\s+))?fun(\s+)([A-Za-z0-9_])(\s+)?\((.*)\)(\s+)(\{|=))re"},
    {23, R"re((const)?(\s+)?val(\s+)(.*)(:(\s)(.*)(\?)?)?(\s+)=(\s+))re"},
};

}

const LanguageList& python_list()
{
    static const LanguageList list("python", PATTERNS);
    return list;
}

}
