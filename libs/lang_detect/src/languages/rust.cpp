// Line patterns that point to Rust; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// General and specific records reinforce each other. `pub enum Shape {` matches three enum records
// worth 4, 2 and 2, so 8 points, and `use crate::lines;` gets 5 for the path, 5 for `use crate::`
// and 2 for the word `crate`, so 12. The kind-23 records hold back look-alikes: `public enum Color
// { RED, GREEN }` still earns 4 + 2 from the first two enum records, but the upper-case enum
// record takes 20 off and leaves -14. Loosening a general record shifts this balance for the other
// languages as well.
constexpr PatternSource PATTERNS[] = {
    {20, R"re(fn\s+main\(\))re"},
    {17, R"re((pub\s)?fn\s+[A-Za-z0-9<>,]+\([^)]*\)\s*->\s*\w+(\s*\{)?)re"},
    {15, R"re(let\s+mut\s+\w+(\s*=\s*[^;]*)?;)re"},
    {21, R"re(\w+!\([^)]*\))re"},
    {3, R"re(use\s+\w+::.*;)re"},
    {18, R"re(\{:\?})re"},
    {16, R"re(loop\s+\{)re"},
    {18, R"re(\b(impl|crate|extern|macro|box)\b)re"},
    {16, R"re(match\s+\w+\s+\{)re"},
    {18, R"re(\w+\.len\(\))re"},
    {6, R"re(\b(&str|(i|u)(8|16|32|64|128|size))\b)re"},
    {6, R"re(\b(Vec|Vec::new)\b|vec!)re"},
    {18, R"re(\b(Ok|Err|Box|ToOwned|Clone)\b)re"},
    {20, R"re(panic!\([^)]*\))re"},
    {20, R"re(\bOption<\w+>\b)re"},
    {20, R"re(\bResult<\w+, \w+>\b)re"},
    {13, R"re(\.unwrap\(\))re"},
    {20, R"re(<\s*'\w+\s*>)re"},
    {20, R"re(\benum\s+\w+\s+\{)re"},
    {20, R"re(\bstruct\s+\w+)re"},
    {23, R"re(using\s+System)re"},
    {23, R"re(Console\.WriteLine\s*\()re"},
    {23, R"re((public\s)?((partial|static)\s)?class\s)re"},
    {23, R"re(\b(function|func)\s)re"},
    {13, R"re(let\s+\(.*,\s*.*\)\s*=)re"},
    {13, R"re(let\s+Point\s*\{.*,\s*.*\}\s*=)re"},
    {13, R"re(match\s+.*\s*\{\s*Ok\s*\(.*\))re"},
    {21, R"re(#[\[derive\(.*\)\]])re"},
    {13, R"re(mod\s+\w+;)re"},
    {13, R"re(enum\s+\w+\s*\{)re"},
    {13, R"re(pub\s+enum\s+\w+\s*\{)re"},
    {13, R"re(fn\s+.*<'a>)re"},
    {13, R"re(impl\s+\w+\s*\{)re"},
    {13, R"re(unsafe\s*\{)re"},
    {18, R"re(\bSome\()re"},
    {18, R"re(\bNone\b)re"},
    {13, R"re(&mut\s+\w+)re"},
    {13, R"re(\basync\s+fn\b)re"},
    {13, R"re(\b\.await\b)re"},
    {21, R"re(#[a-z_]+\!)re"},
    {13, R"re(trait\s+\w+)re"},
    {16, R"re(\bfor\s+\w+\s+in\s+\w+)re"},
    {23, R"re(public enum \w+\s*\{\s*([A-Z_]+\s*,\s*)*[A-Z_]+\s*\})re"},
    {3, R"re(\buse\s+crate::)re"},
};

}

const LanguageList& rust_list()
{
    static const LanguageList list("rust", PATTERNS);
    return list;
}

}
