/*
 * Finds the elements of a document that a parsed selector list matches. select runs mark_matches
 * for each complex selector, and these runs share one vector of flags, so an element matched by
 * two selectors is still reported once. mark_matches settles the combinators from flags already
 * filled in for the parent and the previous sibling, and leaves the test of a single element to
 * compound_matches. That calls pseudo_matches, which calls back for the compounds inside :not().
 */
#include "services/requests/css_selector.hpp"

#include "services/text/html_document.hpp"

namespace corvanta::requests::css {

using text::ElementInfo;
using text::HtmlDocument;

namespace {

bool is_ascii_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Folds ASCII letters only, 'A' (65) to 'a' (97), so the bytes of multi-byte characters must be
// equal as they are.
char fold(char c, bool ignore_case)
{
    return ignore_case && c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

bool same_text(std::string_view a, std::string_view b, bool ignore_case)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i], ignore_case) != fold(b[i], ignore_case))
            return false;
    return true;
}

// Compares whole words between white space: "btn" is found in "big btn" but not in "btn-large". An
// empty word finds nothing, since only runs of at least one character are compared.
bool has_word(std::string_view list, std::string_view word, bool ignore_case)
{
    std::size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && is_ascii_space(list[i]))
            ++i;
        std::size_t start = i;
        while (i < list.size() && !is_ascii_space(list[i]))
            ++i;
        if (i > start && same_text(list.substr(start, i - start), word, ignore_case))
            return true;
    }
    return false;
}

bool attribute_matches(const AttributeTest& test, std::string_view value)
{
    const std::string_view wanted = test.value;
    const bool ic = test.ignore_case;
    switch (test.op) {
    // The caller has already found the attribute, so presence holds whatever the value is, even an
    // empty one.
    case 0:
        return true;
    case '=':
        return same_text(value, wanted, ic);
    case '~':
        return !wanted.empty() && wanted.find_first_of(" \t\n\r\f") == std::string_view::npos && has_word(value, wanted, ic);
    case '|':
        // With "en" wanted, "en" and "en-US" match but "english" does not, because the character
        // after the prefix must be a dash. The length test before it keeps that index inside the
        // value.
        return same_text(value, wanted, ic)
               || (value.size() > wanted.size() && value[wanted.size()] == '-' && same_text(value.substr(0, wanted.size()), wanted, ic));
    case '^':
        // Every text begins with the empty string, so without the first test an empty wanted value
        // would match each element that has the attribute. The same reason holds for '$' and '*'.
        return !wanted.empty() && value.size() >= wanted.size() && same_text(value.substr(0, wanted.size()), wanted, ic);
    case '$':
        return !wanted.empty() && value.size() >= wanted.size()
               && same_text(value.substr(value.size() - wanted.size()), wanted, ic);
    case '*':
        if (wanted.empty() || value.size() < wanted.size())
            return false;
        for (std::size_t i = 0; i + wanted.size() <= value.size(); ++i)
            if (same_text(value.substr(i, wanted.size()), wanted, ic))
                return true;
        return false;
    }
    return false;
}

// Whether position (1-based) is a*n+b for some n >= 0.
bool nth_matches(long a, long b, long position)
{
    // Without a step only one position fits. Leaving here also keeps the remainder below from
    // dividing by zero.
    if (a == 0)
        return position == b;
    long difference = position - b;
    // The remainder shows that n is whole, the quotient that it is not negative. For 2n+1 at
    // position 3 the difference 2 gives n = 1, a match; for -n+3 at position 5 it gives n = -2, no
    // match.
    return difference % a == 0 && difference / a >= 0;
}

// Declared ahead because :not() makes this function and pseudo_matches call each other.
bool compound_matches(const HtmlDocument& document, const Compound& compound, int index);

bool pseudo_matches(const HtmlDocument& document, const PseudoClass& pseudo, int index)
{
    const ElementInfo& e = document.elements()[std::size_t(index)];
    using Kind = PseudoClass::Kind;
    switch (pseudo.kind) {
    case Kind::Root: return e.parent < 0 && e.name == "html";
    case Kind::Empty: return !e.has_content;
    case Kind::FirstChild: return e.child_position == 1;
    case Kind::LastChild: return e.child_position == e.sibling_count;
    case Kind::OnlyChild: return e.sibling_count == 1;
    case Kind::NthChild: return nth_matches(pseudo.a, pseudo.b, e.child_position);
    // Counts from the end, starting at 1: the last of 5 siblings gives 5 - 5 + 1 = 1.
    case Kind::NthLastChild: return nth_matches(pseudo.a, pseudo.b, e.sibling_count - e.child_position + 1);
    case Kind::FirstOfType: return e.type_position == 1;
    case Kind::LastOfType: return e.type_position == e.type_count;
    case Kind::OnlyOfType: return e.type_count == 1;
    case Kind::NthOfType: return nth_matches(pseudo.a, pseudo.b, e.type_position);
    case Kind::NthLastOfType: return nth_matches(pseudo.a, pseudo.b, e.type_count - e.type_position + 1);
    case Kind::Not:
        // One matching compound is enough to refuse the element. The parser admits only single
        // compounds here, so no state about ancestors or siblings is needed.
        for (const auto& negated : pseudo.negated)
            if (compound_matches(document, negated, index))
                return false;
        return true;
    }
    return false;
}

bool compound_matches(const HtmlDocument& document, const Compound& compound, int index)
{
    const ElementInfo& element = document.elements()[std::size_t(index)];
    // Compared byte for byte. The parser has already lowered the type, so only element names in
    // lower case can match it.
    if (!compound.type.empty() && compound.type != element.name)
        return false;
    for (const auto& id : compound.ids)
        if (document.attribute(index, "id") != std::optional<std::string_view>(id))
            return false;
    if (!compound.classes.empty()) {
        auto classes = document.attribute(index, "class");
        for (const auto& name : compound.classes)
            if (!classes || !has_word(*classes, name, false))
                return false;
    }
    for (const auto& test : compound.attributes) {
        auto value = document.attribute(index, test.name);
        if (!value || !attribute_matches(test, *value))
            return false;
    }
    for (const auto& pseudo : compound.pseudo_classes)
        if (!pseudo_matches(document, pseudo, index))
            return false;
    return true;
}

// Matches one complex selector for every element in one pass in document
// order. Per element and compound i it keeps: matched (compounds 0..i match
// ending here), below (matched here or at an ancestor) and after (matched here
// or at an earlier sibling); parents and earlier siblings are always done first.
void mark_matches(const HtmlDocument& document, const Complex& complex, std::vector<char>& selected)
{
    const auto& elements = document.elements();
    const std::size_t width = complex.compounds.size();
    // One row of width flags per element, all starting at 0. The selector must have at least one
    // compound, as the parser ensures, because the last flag of a row is read at width - 1.
    std::vector<char> matched(elements.size() * width), below(elements.size() * width), after(elements.size() * width);
    auto at = [width](int element, std::size_t i) { return std::size_t(element) * width + i; };
    for (int e = 0; e < int(elements.size()); ++e) {
        const ElementInfo& info = elements[std::size_t(e)];
        for (std::size_t i = 0; i < width; ++i) {
            bool ok = false;
            if (i == 0) {
                ok = true;
            } else if (complex.combinators[i - 1] == Combinator::Descendant) {
                // Reading below instead of matched is what lets a descendant skip levels. For "div
                // p" with a span between the two, the span takes over the flag from the div and
                // the p reads it from the span.
                ok = info.parent >= 0 && below[at(info.parent, i - 1)];
            } else if (complex.combinators[i - 1] == Combinator::Child) {
                ok = info.parent >= 0 && matched[at(info.parent, i - 1)];
            } else if (complex.combinators[i - 1] == Combinator::Adjacent) {
                ok = info.previous_sibling >= 0 && matched[at(info.previous_sibling, i - 1)];
            } else {
                ok = info.previous_sibling >= 0 && after[at(info.previous_sibling, i - 1)];
            }
            // The combinator is settled first, so the longer compound test runs only where
            // everything to its left already matches.
            ok = ok && compound_matches(document, complex.compounds[i], e);
            matched[at(e, i)] = ok;
            // Taken over from the parent, which already knows about its own ancestors, so no
            // element has to walk up the tree.
            below[at(e, i)] = ok || (info.parent >= 0 && below[at(info.parent, i)]);
            after[at(e, i)] = ok || (info.previous_sibling >= 0 && after[at(info.previous_sibling, i)]);
        }
        // The rightmost compound describes the element to select. The flag is set and not cleared,
        // so the selectors of a list add up.
        if (matched[at(e, width - 1)])
            selected[std::size_t(e)] = 1;
    }
}

}

std::vector<int> select(const HtmlDocument& document, const SelectorList& selectors)
{
    std::vector<char> selected(document.elements().size());
    for (const auto& complex : selectors)
        mark_matches(document, complex, selected);
    std::vector<int> indexes;
    for (std::size_t i = 0; i < selected.size(); ++i)
        if (selected[i])
            indexes.push_back(int(i));
    return indexes;
}

}
