// Line patterns that point to C#; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// "public class Foo" matches three records: the class record with optional modifiers, the
// access-modifier record and the plain class record. The long record ending in "\s=" wants a name
// that starts with a capital and contains both a lower-case letter and a further capital: "int
// MaxCount = 5;" matches it and the typed-assignment record, while "Count" or "MAX" in that place
// would match only the latter. "System.out.println" counts against C#, whereas "using System" is a
// kind-3 record.
constexpr PatternSource PATTERNS[] = {
    {3, R"re(using\sSystem(\..*)?(;)?)re"},
    {14, R"re(Console\.(WriteLine|Write)(\s*)?\()re"},
    {18, R"re(Console\.ReadLine\(\))re"},
    {13, R"re((public\s)?((partial|static|delegate)\s)?class\s)re"},
    {18, R"re((extern|override|sealed|readonly|virtual|volatile))re"},
    {13, R"re(namespace\s(.*)(\.(.*))?(\s\{)?)re"},
    {5, R"re((#region(\s.*)?|#endregion\n))re"},
    {17, R"re((public|private|protected|internal)\s)re"},
    {13, R"re(\bclass\s+\w+)re"},
    {16, R"re((else )?if\s*\(.+\))re"},
    {16, R"re(\bwhile\s+\(.+\))re"},
    {6, R"re((const\s)?(sbyte|byte|short|ushort|int|uint|long|ulong|float|double|decimal|bool|char|string)(\[\])?\s(.*)\s=\s(.*);)re"},
    {10, R"re((new|this\s)?(List|IEnumerable)<(sbyte|byte|short|ushort|int|uint|long|ulong|float|double|decimal|bool|char|string)>)re"},
    {21, R"re(#define\s(.*))re"},
    {21, R"re(\s([A-Z]([A-Z0-9]*[a-z][a-z0-9]*[A-Z]|[a-z0-9]*[A-Z][A-Z0-9]*[a-z])[A-Za-z0-9]*)\s=)re"},
    {23, R"re((extends|throws|@Attribute))re"},
    {23, R"re(System\.(in|out)\.\w+)re"},
    {23, R"re(\bmodule\s\S)re"},
    {23, R"re(^\s*import\s(\"|')dart:\w+(\"|'))re"},
    {16, R"re(return\s.+\s?;)re"},
    {16, R"re(\btry\s\{)re"},
    {16, R"re(catch\s?\(.+\)\s\{)re"},
    {16, R"re(finally\s\{)re"},
    {16, R"re(\bthrow\s.+\s?;)re"},
    {13, R"re(delegate\s.+\s?;)re"},
    {13, R"re(event\s.+\s?;)re"},
    {16, R"re(\bfor\s?\(.+\)\s\{)re"},
    {16, R"re(\bforeach\s?\(.+\)\s\{)re"},
    {16, R"re(\block\s?\(.+\)\s\{)re"},
    {16, R"re(\bgoto\s.+\s?;)re"},
    {13, R"re((interface|struct|enum)\s.+\s\{|unsafe\s\{)re"},
    {18, R"re(\b(sizeof|typeof|bbase)\s?\(.+\))re"},
};

}

// "cs" is the unit name shown when a pattern does not compile; results carry "csharp", which comes
// from language_table.
const LanguageList& csharp_list()
{
    static const LanguageList list("cs", PATTERNS);
    return list;
}

}
