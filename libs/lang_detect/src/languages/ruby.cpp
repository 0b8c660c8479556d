// Line patterns that point to Ruby; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// Several short records sit inside longer ones, so their points add up: `@@count` matches both
// `@\w+` and `@@\w+` for 2 + 2 = 4, and `attr_accessor :name` earns 4 for the keyword plus 3 for
// the symbol, 7 in all. Narrowing a short record therefore also lowers the total of the longer
// constructs that contain it.
constexpr PatternSource PATTERNS[] = {
    {3, R"re((require|include)\s+'[\w]+(\.rb)?')re"},
    {20, R"re(def\s+\w+\s*(\(.+\))?\s*\n)re"},
    {18, R"re(@\w+)re"},
    {9, R"re(\.\w+\?)re"},
    {14, R"re(puts\s+("|').+("|'))re"},
    {13, R"re(class [A-Z]\w*\s*<\s*([A-Z]\w*(::)?)+)re"},
    {20, R"re(attr_accessor\s+(:\w+(,\s*)?)+)re"},
    {16, R"re(elsif)re"},
    {18, R"re(\bmodule\s\S)re"},
    {18, R"re(\bBEGIN\s\{.*\})re"},
    {18, R"re(\bEND\s\{.*\})re"},
    {16, R"re(do\s*[|]\w+(,\s*\w+)*[|])re"},
    {16, R"re(for (\w+|\(?\w+,\s*\w+\)?) in (.+))re"},
    {12, R"re(nil)re"},
    {3, R"re((require|include)\s+('?[\w+\.]+?'?))re"},
    {6, R"re(:\w+)re"},
    {18, R"re(@@\w+)re"},
    {16, R"re(\{\s*\|.*\|\s*.*\})re"},
    {16, R"re(\bend\b)re"},
    {16, R"re(\bunless\b)re"},
    {16, R"re(\belsif\b)re"},
    {16, R"re(\bcase\b)re"},
    {16, R"re(\bwhen\b)re"},
    {16, R"re(\byield\b)re"},
    {21, R"re([A-Z]\w*::[A-Z]\w*)re"},
    {21, R"re(.*?\w+\s*=\s*\w+\.new)re"},
};

}

const LanguageList& ruby_list()
{
    static const LanguageList list("ruby", PATTERNS);
    return list;
}

}
