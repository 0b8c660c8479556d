// Line patterns that point to Java; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// The "(^|\s)" before the primitive types and String stops a match inside a longer word: "print x"
// does not match here, while the C list's type record finds "int x" in it. "private int count =
// 0;" matches the field record (kind 13) and the primitive-type record (kind 6). The kind-23
// "pub\s+enum" needs white space straight after "pub", so "public enum" does not trigger it.
constexpr PatternSource PATTERNS[] = {
    {13, R"re(public\s+class\s+\w+\s*\{)re"},
    {13, R"re(public\s+static\s+void\s+main\s*\(\s*String\[\]\s+\w+\s*\)\s*\{)re"},
    {13, R"re(public enum \w+\s*\{\s*([A-Z_]+\s*,\s*)*[A-Z_]+\s*\})re"},
    {14, R"re(System\.(in|out)\.\w+)re"},
    {13, R"re((private|protected|public)\s+\w+\s*\w+\s*\(.*\)\s*\{)re"},
    {13, R"re((private|protected|public)\s+\w+\s+\w+(\s*=\s*\w+)?\s*;)re"},
    {18, R"re((^|\s)String\s+\w+\s*=?)re"},
    {15, R"re((List<\w+>|ArrayList<\w+>\s*\(.*\))(\s+\w+|;))re"},
    {6, R"re((^|\s)(char|long|int|float|double)\s+\w+\s*=?)re"},
    {18, R"re(\w+\.(get|set)\(.+\))re"},
    {18, R"re(new [A-Z]\w*\s*\(.*\))re"},
    {4, R"re((extends|implements))re"},
    {13, R"re((public\s*)?class\b.*?\{)re"},
    {18, R"re(final\s*\w+)re"},
    {18, R"re(null)re"},
    {16, R"re((else )?if\s*\(.*\))re"},
    {16, R"re(while\s*\(.*\))re"},
    {18, R"re(void)re"},
    {13, R"re(public\s+enum\s+\w+\s*\{)re"},
    {23, R"re('.{2,}')re"},
    {23, R"re(^#include\s*(<|")\w+(\.h)?(>|"))re"},
    {23, R"re(def\s+\w+\s*(\(.+\))?\s*\n)re"},
    {23, R"re(\bnamespace\s.*(\s\{)?)re"},
    {23, R"re(\[Attribute\])re"},
    {23, R"re(Console\.(WriteLine|Write)(\s*)?\()re"},
    {23, R"re((#region(\s.*)?|#endregion\n))re"},
    {23, R"re(using\sSystem(\..*)?(;)?)re"},
    {23, R"re(fun main\((.*)?\) \{)re"},
    {23, R"re((inline(\s+))?fun(\s+)([A-Za-z0-9_])(\s+)?\((.*)\)(\s+)(\{|:)?)re"},
    {23, R"re(pub\s+enum\s+\w+\s*\{)re"},
};

}

const LanguageList& java_list()
{
    static const LanguageList list("java", PATTERNS);
    return list;
}

}
