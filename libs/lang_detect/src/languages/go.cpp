// Line patterns that point to Go; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// "if err != nil {" matches three records: the error check (kind 20), the if without parentheses
// (kind 16) and nil (kind 13). The plain if record allows no parenthesis between "if" and the
// brace, so "if (x) {" does not match it. That keeps the condition style of C-like languages from
// counting for Go.
constexpr PatternSource PATTERNS[] = {
    {4, R"re(package\s+[a-z]+\s*(//.*)?$)re"},
    {3, R"re(import\s*\(\s*(\"[a-zA-Z0-9_/]+\"\s*)+\))re"},
    {3, R"re(import\s+\"[a-zA-Z0-9_/]+\")re"},
    {20, R"re(if.+err\s*!=\s*nil.+\{)re"},
    {14, R"re(fmt\.Print(f|ln)?\(.*\))re"},
    {20, R"re(func(\s+\w+\s*)?\(.*\).*\{)re"},
    {15, R"re(\w+\s*:=\s*.+[^;\n])re"},
    {16, R"re((}\s*else\s*)?if[^()]+\{)re"},
    {15, R"re((var|const)\s+\w+\s+[\w*]+(\n|\s*=|$))re"},
    {21, R"re([a-z]+\.[A-Z]\w*)re"},
    {13, R"re(nil)re"},
    {13, R"re(struct\s+\w+\s*\{)re"},
    {13, R"re(type\s+\w+\s+(struct|interface))re"},
    {13, R"re(defer\s+.+)re"},
    {13, R"re(select\s*\{)re"},
    {13, R"re(chan\s+\w+)re"},
    {13, R"re(go\s+func\s*\()re"},
    {13, R"re(range\s+\w+)re"},
    {23, R"re('.{2,}')re"},
    {23, R"re(Console\.(WriteLine|Write)(\s*)?\()re"},
    {23, R"re(using\sSystem(\..*)?(;)?)re"},
    {23, R"re((public|private|protected|internal)\s)re"},
};

}

const LanguageList& go_list()
{
    static const LanguageList list("go", PATTERNS);
    return list;
}

}
