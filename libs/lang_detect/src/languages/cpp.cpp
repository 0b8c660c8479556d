// Line patterns that point to C++; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// Shares several records with the C list and differs where the languages part: "new \w+" earns
// kind 13 here but kind 23 there, and the include record accepts a name without ".h", so "#include
// <vector>" matches here and not in C. "std::vector<int> v;" matches two kind-18 records, the
// std:: one and the one for a name in angle brackets. The single-quote record needs at least two
// characters between quotes, so 'a' alone does not match but 'ab' does.
constexpr PatternSource PATTERNS[] = {
    {6, R"re((?:char|long|int|float|double)\s+\w+\s*=?)re"},
    {20, R"re(malloc\(.+\))re"},
    {3, R"re(#include\s*(?:<|")\w+(?:\.h)?(?:>|"))re"},
    {13, R"re(\w+\s*\*\s*\w+)re"},
    {21, R"re(#define\s+.+)re"},
    {12, R"re(NULL)re"},
    {18, R"re(void)re"},
    {14, R"re((?:printf|puts)\s*\(.+\))re"},
    {13, R"re(new \w+(\(.*\))?)re"},
    {13, R"re(using\s+namespace\s+.+;)re"},
    {13, R"re(template\s*<.*>)re"},
    {18, R"re(std::\w+)re"},
    {14, R"re((?:cout|cin|endl))re"},
    {17, R"re((public|protected|private):)re"},
    {13, R"re(nullptr)re"},
    {18, R"re(\w+<\w+>)re"},
    {13, R"re(class\s+\w+)re"},
    {16, R"re((?:else )?if\s*\(.+\))re"},
    {16, R"re(while\s+\(.+\))re"},
    {23, R"re('.{2,}')re"},
    {23, R"re((?:List<\w+>|ArrayList<\w*>\s*\(.+\)))re"},
    {23, R"re(def\s+\w+)re"},
    {23, R"re(Console\.(?:WriteLine|Write))re"},
    {23, R"re((?:using\s)?System)re"},
    {23, R"re(static\s+\S+\s+Main)re"},
    {16, R"re(for\s*\(.+\))re"},
    {16, R"re(switch\s*\(.+\))re"},
    {13, R"re(struct\s+\w+)re"},
    {13, R"re(union\s+\w+)re"},
};

}

const LanguageList& cpp_list()
{
    static const LanguageList list("cpp", PATTERNS);
    return list;
}

}
