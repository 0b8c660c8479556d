#pragma once
// CSS selector lists: type, universal, class, id and attribute selectors
// (= ~= |= ^= $= *=, with the i flag), the descendant, child and sibling
// combinators, :not() and the structural pseudo-classes.
#include <string>
#include <string_view>
#include <vector>

#include "support/result.hpp"

namespace corvanta::text {
class HtmlDocument;
}

namespace corvanta::requests {

namespace css {

struct AttributeTest {
    std::string name;  // lower case
    char op = 0;       // 0 for presence, else '=', '~', '|', '^', '$' or '*'
    std::string value;
    bool ignore_case = false;
};

struct Compound;

struct PseudoClass {
    enum class Kind {
        Root, Empty, FirstChild, LastChild, OnlyChild, NthChild, NthLastChild,
        FirstOfType, LastOfType, OnlyOfType, NthOfType, NthLastOfType, Not
    } kind = Kind::Root;
    long a = 0, b = 0;  // an+b
    std::vector<Compound> negated;
};

struct Compound {
    std::string type;  // empty for the universal selector
    std::vector<std::string> ids;
    std::vector<std::string> classes;
    std::vector<AttributeTest> attributes;
    std::vector<PseudoClass> pseudo_classes;
};

enum class Combinator { Descendant, Child, Adjacent, Sibling };

// compounds[i] and compounds[i + 1] are joined by combinators[i].
struct Complex {
    std::vector<Compound> compounds;
    std::vector<Combinator> combinators;
};

using SelectorList = std::vector<Complex>;

Result<SelectorList> parse_selector_list(std::string_view text);

// Indexes of the matching elements in document order, each once. Linear in
// elements times compounds, however the selector nests.
std::vector<int> select(const text::HtmlDocument& document, const SelectorList& selectors);

}

}
