// Line patterns that point to YAML; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// The two kind-23 records separate YAML keys from object literals by the line's last character: `
// name: value` earns 2, while `  name: value,` earns the same 2 and loses 20, which leaves -18. A
// block scalar such as `text: |` matches both the anchored record and `:\s*\|$`, 2 points each.
constexpr PatternSource PATTERNS[] = {
    {13, R"re(^\s+[A-Za-z0-9_.]+:\s*[^:]*$)re"},
    {13, R"re(^\s+-\s+[A-Za-z0-9_. ]+:\s*.*$)re"},
    {13, R"re(^( )*-( )(.*)$)re"},
    {6, R"re(^( )*([A-Za-z0-9_. ]+):( )!!binary( )?(|)?$)re"},
    {13, R"re(^( )*([A-Za-z0-9_. ]+):( )\|$)re"},
    {13, R"re(^( )*([A-Za-z0-9_. ]+):( )>$)re"},
    {13, R"re(^( )*\?( )(.*)$)re"},
    {6, R"re(^( )*\?( )\|$)re"},
    {6, R"re(^( )*<<:( )(\*)(.*)?$)re"},
    {23, R"re(^( )*([A-Za-z0-9_. ]+):(.*)?( )?\{$)re"},
    {23, R"re(^( )*([A-Za-z0-9_. ]+):(.*)?( )?,$)re"},
    {17, R"re(^%\w+)re"},
    {17, R"re(^\s*&[A-Za-z0-9_.]+)re"},
    {17, R"re(^\s*\*[A-Za-z0-9_.]+)re"},
    {17, R"re(:\s*\|$)re"},
    {17, R"re(:\s*>\$)re"},
    {17, R"re(<<:)re"},
    {17, R"re(^\s*![A-Za-z0-9_.]+)re"},
    {13, R"re(^\s*-\s*\w+:\s*\w+)re"},
    {17, R"re(^\s*\w+:\s*[\{\[])re"},
};

}

const LanguageList& yaml_list()
{
    static const LanguageList list("yaml", PATTERNS);
    return list;
}

}
