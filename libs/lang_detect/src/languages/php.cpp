// Line patterns that point to PHP; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// Records overlap on purpose-built PHP text and each has its own points: `$user->name` matches the
// variable record (kind 15, 3 points) and the member record (kind 13, 2 points), 5 together. The
// kind-23 declaration records ask for `\w+` after `var`, which cannot match a `$`, so the PHP
// property `var $name` escapes the -20 that `var name` draws from two records.
constexpr PatternSource PATTERNS[] = {
    {4, R"re(<\?php)re"},
    {15, R"re(\$\w+)re"},
    {3, R"re(use\s+\w+(\\\w+)+\s*;)re"},
    {13, R"re(\$\w+->\w+)re"},
    {3, R"re((require|include)(_once)?\s*\(?\s*('|").+\.php('|")\s*\)?\s*;)re"},
    {14, R"re(echo\s+('|").+('|")\s*;)re"},
    {12, R"re(NULL)re"},
    {13, R"re(new\s+((\\\w+)+|\w+)(\(.*\))?)re"},
    {16, R"re(function(\s+[$\w]+\(.*\)|\s*\(.*\)))re"},
    {16, R"re((else)?if\s+\(.+\))re"},
    {13, R"re(\w+::\w+)re"},
    {13, R"re((self|parent|static)::)re"},
    {13, R"re(public\s+function\s+__\w+\()re"},
    {4, R"re(namespace\s+\w+(\\\w+)*;)re"},
    {19, R"re(===)re"},
    {13, R"re(interface\s+\w+\s*\{)re"},
    {13, R"re(trait\s+\w+\s*\{)re"},
    {13, R"re(class\s+\w+(\s+extends\s+\w+)?(\s+implements\s+\w+(,\s*\w+)*)?\s*\{)re"},
    {19, R"re(!==)re"},
    {23, R"re((^|\s)(var|char|long|int|float|double)\s+\w+\s*=?)re"},
    {23, R"re((var|const|let)\s+\w+\s*=?)re"},
    {23, R"re(local\s(function|\w+))re"},
};

}

const LanguageList& php_list()
{
    static const LanguageList list("php", PATTERNS);
    return list;
}

}
