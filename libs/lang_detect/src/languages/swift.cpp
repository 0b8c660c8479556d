// Line patterns that point to Swift; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// No record here has kind 23, so a match can only add points. Optional prefixes keep one construct
// to one record: `else if x > 0 {` and `if x > 0 {` both match the same entry for 2 points. The
// block records want white space before the brace, and `[\w$]` relies on rewrite_class to expand
// the shorthand inside the brackets.
constexpr PatternSource PATTERNS[] = {
    {13, R"re(enum\s.+\s\{)re"},
    {13, R"re(struct\s.+\s\{)re"},
    {13, R"re(class\s.+\s\{)re"},
    {13, R"re(protocol\s.+\s\{)re"},
    {13, R"re(typealias\s.+\s=\s.+\s)re"},
    {3, R"re(import\s.+\n)re"},
    {20, R"re((func\s)?([A-Za-z$_][\w$]*)\s?\(.*\) -> (.+)?\s?\{)re"},
    {16, R"re((else )?if\s.+\s\{)re"},
    {16, R"re(switch\s.+\s\{)re"},
    {16, R"re(while\s.+\s\{)re"},
    {16, R"re(for\s.+\s\{)re"},
    {16, R"re((try|catch)\s\{)re"},
    {12, R"re(nil)re"},
    {14, R"re(print\s?\(.+\))re"},
    {15, R"re((let|var)\s.+\s(=|:)\s.+)re"},
    {2, R"re(\/\/(.+))re"},
    {13, R"re(extension\s.+\s\{)re"},
    {13, R"re(self)re"},
    {13, R"re(super)re"},
    {18, R"re(#selector\(.+\))re"},
    {18, R"re(@(IBOutlet|IBAction)\s.+\s)re"},
    {13, R"re(lazy\s.+\s=\s.+\s)re"},
    {18, R"re(inout\s.+\s)re"},
    {18, R"re(where\s.+\s:\s.+\s)re"},
};

}

const LanguageList& swift_list()
{
    static const LanguageList list("swift", PATTERNS);
    return list;
}

}
