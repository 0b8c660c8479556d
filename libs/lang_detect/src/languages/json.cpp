// Line patterns that point to JSON; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

constexpr PatternSource PATTERNS[] = {
    {4, R"re(^\{$)re"},
    {13, R"re(^\s*".*"\s*:\s*(".+"|[0-9]+|null|true|false)\s*(,)?$)re"},
    {13, R"re(^\s*".*"\s*:\s*(\{|\[)$)re"},
    {13, R"re(^\s*".*"\s*:\s*\{.*\}\s*(,)?$)re"},
    {13, R"re(^\s*".*"\s*:\s*\[.*\]\s*(,)?$)re"},
};

}

const LanguageList& json_list()
{
    static const LanguageList list("json", PATTERNS);
    return list;
}

}
