// Line patterns that point to JSX; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// KIND_POINTS values kinds 13 and 18 at 2 and kind 23 at -20, so a single `class=` or URL weighs
// as much as ten ordinary hits. The two attribute records do not overlap: in `className=` the
// letters `class` are followed by `N` and not by `=`, so that text can match only the positive
// record, while `class=` matches only the negative one.
constexpr PatternSource PATTERNS[] = {
    {13, R"re(<[A-Za-z]+\b[^>]*>\s*\{\s*[^\{\}]*?\b\w+\.\b\w+\s*\([^\{\}]*?\)\s*\}.*?</[A-Za-z]+\b>|<[A-Za-z]+\b[^>]*>\s*\{\s*[^\{\}]*?\b\w+\.\b\w+\s*\([^\{\}]*?\)\s*\}\s*/>)re"},
    {13, R"re(\(\s*<[A-Z][a-zA-Z0-9]*.*?>.*?\{.*?\}.*?</[A-Z][a-zA-Z0-9]*>\s*\))re"},
    {13, R"re(\(\s*<[A-Z][a-zA-Z0-9]*.*?/?>.*?\{.*?\}.*?\s*\))re"},
    {13, R"re(\{\s*.*?\?\s*\(.*?<[A-Z][a-zA-Z0-9]*.*?>.*?\{.*?\}.*?</[A-Z][a-zA-Z0-9]*>\s*\)\s*:\s*\(.*?<[A-Z][a-zA-Z0-9]*.*?>.*?\{.*?\}.*?</[A-Z][a-zA-Z0-9]*>\s*\)\s*\})re"},
    {13, R"re(<[A-Z][a-zA-Z0-9]*.*?>.*?\{.*?\}.*?</[A-Z][a-zA-Z0-9]*>)re"},
    {13, R"re(\s*[>/]+\s*$)re"},
    {13, R"re(\s*<[^/][^>]*>\s*$|^\s*</[^>]+>\s*$)re"},
    {13, R"re(<[A-Za-z]+\b[^>]*\s*$)re"},
    {13, R"re(<[A-Z][a-zA-Z0-9]*.*?/?>.*?\{.*?\}.*?)re"},
    {13, R"re(<[A-Z][a-zA-Z0-9]*.*?/?>)re"},
    {18, R"re(<[A-Za-z]+\b[^>]*>\s*\.\s*map\s*\(\s*.*?\s*\).*?</[A-Za-z]+\b>|<[A-Za-z]+\b[^>]*>\s*\.\s*map\s*\(\s*.*?\s*\)\s*/>)re"},
    {13, R"re(<[A-Za-z]+\b[^>]*>\s*\{\s*[^\{\}]*?\b\w+\.\b\w+\s*\([^\{\}]*?\)\s*\}.*?</[A-Za-z]+\b>|<[A-Za-z]+\b[^>]*>\s*\{\s*[^\{\}]*?\b\w+\.\b\w+\s*\([^\{\}]*?\)\s*\}\s*/>)re"},
    {18, R"re(<[A-Za-z][A-Za-z0-9_]*\s*=\s*\{.*?\}\s*(?:\/>|>)|<\/[A-Za-z][A-Za-z0-9_]*\s*\/?>)re"},
    {18, R"re(\bclassName=)re"},
    {23, R"re(\bclass=)re"},
    {23, R"re(https?://)re"},
};

}

const LanguageList& jsx_list()
{
    // Built when control first passes here; later calls return the same object, so a caller may
    // keep the reference.
    static const LanguageList list("jsx", PATTERNS);
    return list;
}

}
