// Line patterns that point to JavaScript and TypeScript; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// "const f = (a) => {" matches three records: the declaration (kind 15), the arrow with an opening
// brace (kind 20) and the general arrow (kind 16). Matching is case-sensitive, which separates
// "console.log(" (kind 14) from "Console.Write(" (kind 23). "!==" has its own record because it
// holds only two equals signs and so never matches "===". The "\*\w+" record counts "*p" against
// the language but leaves "a * b" alone, since a word character must follow the star directly.
constexpr PatternSource PATTERNS[] = {
    {13, R"re(window\.)re"},
    {11, R"re((('|").+('|")\s*|\w+):\s*[\{\[])re"},
    {19, R"re(===)re"},
    {19, R"re(!==)re"},
    {20, R"re(function\*?\s*([A-Za-z$_][\w$]*)?\s*[(][^:;()]*[)]\s*\{)re"},
    {15, R"re((var|const|let)\s+\w+\s*=?)re"},
    {20, R"re(\(.* => \{)re"},
    {14, R"re(console\.(log|error)\s*\()re"},
    {16, R"re(\(.*\)\s*=>\s*.+)re"},
    {16, R"re((else )?if\s+\(.+\))re"},
    {16, R"re(while\s+\(.+\))re"},
    {23, R"re((^|\s)(char|long|int|float|double|init)\s+\w+\s*=?)re"},
    {23, R"re((const)?(\s+)?val(\s+)(.*)(:(\s)(.*)(\?)?)?(\s+)=(\s+))re"},
    {23, R"re(\*\w+)re"},
    {23, R"re(<(/)?script(\s+type=("|')text/javascript("|'))?>)re"},
    {23, R"re(fn\s[A-Za-z0-9<>,]+\(.*\)\s->\s\w+(\s\{|))re"},
    {23, R"re(Console\.(WriteLine|Write)(\s*)?\()re"},
    {23, R"re((using\s)?System(\..*)?(;)?)re"},
    {23, R"re((func|fn)\s)re"},
    {23, R"re((begin|end)\n)re"},
    {23, R"re(local\s(function|(\w+)\s=))re"},
    {23, R"re(fun main\((.*)?\))re"},
    {23, R"re((inline(\s+))?fun(\s+)([A-Za-z0-9_])(\s+)?\((.*)\)(\s+)[{|=])re"},
    {23, R"re((const)?(\s+)?val(\s+)(.*)(:(\s)(.*)(\?)?)?(\s+)=(\s+))re"},
    {13, R"re(\bawait\s*\([^)]*\)\s*=>)re"},
    {13, R"re(\basync\s+(function)?\b)re"},
    {13, R"re(\basync\s*\([^)]*\)\s*=>)re"},
    {13, R"re(\bawait\b)re"},
    {23, R"re(^(void\s)?main()\s\{)re"},
    {13, R"re((type|interface)\s+\w+\s+\{)re"},
    {18, R"re(<\w+(\s*,\s*\w+)*>)re"},
    {18, R"re(keyof\s+\w+)re"},
    {18, R"re(readonly\s+\w+)re"},
    {13, R"re(namespace\s+\w+)re"},
    {18, R"re(declare\s+\w+\s*=.*)re"},
    {13, R"re((abstract\s+)?class\s+\w+\s+(extends\s+\w+\s+)?\{)re"},
    {13, R"re(enum\s+\w+\s+\{)re"},
    {18, R"re((implements|extends)\s+\w+(\s*,\s*\w+)*)re"},
};

}

// The list takes its length from the array, so a record added to PATTERNS needs no change here or
// in language_table.
const LanguageList& javascript_list()
{
    static const LanguageList list("javascript", PATTERNS);
    return list;
}

}
