// Line patterns that point to HTML; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

constexpr PatternSource PATTERNS[] = {
    {4, R"re(<!DOCTYPE (html|HTML PUBLIC .+)>)re"},
    {13, R"re(<[a-z0-9]+(\s+[a-z-]+=('|").+?('|"))*/*>)re"},
    {2, R"re((?s)<!--(.*?)(-->)?)re"},
    {18, R"re([a-z-]+=('|").+?('|"))re"},
    {13, R"re(<[a-z0-9]+(\s+[a-z-]+=('|").+?('|"))*>)re"},
    {13, R"re(&[a-z0-9]+;)re"},
    {13, R"re(\bclass=)re"},
    {23, R"re(\bclassName=)re"},
};

}

const LanguageList& html_list()
{
    static const LanguageList list("html", PATTERNS);
    return list;
}

}
