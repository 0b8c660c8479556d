// Line patterns that point to regular expressions; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

constexpr PatternSource PATTERNS[] = {
    {22, R"re((\A|\s|[({\[<])\/[^\/]+\/[gimuy]{0,5}?)re"},
    {22, R"re(re\.(match|search|findall|compile)\(['\"].+?['\"])re"},
    {22, R"re(%r\{.+?\})re"},
    {22, R"re((\W|^)Pattern\.compile\(".+?"\))re"},
    {22, R"re(/\^#?\([a-f0-9]\{\d*\}|\[a-f0-9]\{\d*\}\)\/i)re"},
    {22, R"re(/\^[+-]?(\[0-9]\*\[.])?\[0-9]+\$/)re"},
    {22, R"re((\W|^)Regex::new\(".+?"\))re"},
    {22, R"re(/\^?\(.*\)\[.*\].*\$?/)re"},
    {22, R"re((\W|^)regexp\.MustCompile\(".+?"\))re"},
};

}

const LanguageList& regex_list()
{
    static const LanguageList list("regex", PATTERNS);
    return list;
}

}
