// Line patterns that point to Markdown; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

constexpr PatternSource PATTERNS[] = {
    {13, R"re(^(#{1,6})\s.+)re"},
    {13, R"re(^[\=-]{2,}$)re"},
    {13, R"re(!\[.*\]\(.*\))re"},
    {13, R"re(^\[[^\[\]]+\]\([^\[\]]+\)$)re"},
    {13, R"re(^(\s|)\[.+\]:\s?.*(\s|$))re"},
    {13, R"re(^\[.*\]\[.*\]$)re"},
    {21, R"re(^> .+)re"},
    {13, R"re(^```.*$)re"},
    {4, R"re(~~[^~]+~~)re"},
    {4, R"re(^\s*(---|\*\*\*|___)\s*$)re"},
    {4, R"re(^---$)re"},
    {4, R"re((\b\*|\b_)[^\*]+(\*\b|_\b))re"},
    {4, R"re(^(\s*)(\*|\+|-) [^\s].*)re"},
    {4, R"re(^\d+\.\s.+)re"},
};

}

const LanguageList& markdown_list()
{
    static const LanguageList list("markdown", PATTERNS);
    return list;
}

}
