// Line patterns that point to CSS; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

constexpr PatternSource PATTERNS[] = {
    {13, R"re([a-z-]+:.+;)re"},
    {23, R"re(<(\/)?style>)re"},
};

}

const LanguageList& css_list()
{
    static const LanguageList list("css", PATTERNS);
    return list;
}

}
