/*
 * Parses selector text by recursive descent into the structures that the matching reads. One
 * Parser holds the text and a position that its methods move forward: list splits at commas,
 * complex joins compounds by combinators, and compound gathers the tests for one element. For
 * :not() pseudo_class calls list again on the same object, so the inner selectors follow the same
 * grammar. The first error ends the parse and no partial list is returned.
 */
#include "services/requests/css_selector.hpp"

#include "services/text/unicode.hpp"

#include <cctype>
#include <cstdlib>

namespace corvanta::requests::css {

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Bytes from 0x80 up belong to UTF-8 sequences, so names outside ASCII pass through without
// decoding. A backslash counts because an escape may open a name.
bool is_name_start(char c)
{
    return static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '\\';
}

bool is_name_char(char c)
{
    return is_name_start(c) || (c >= '0' && c <= '9') || c == '-';
}

std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return text;
}

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    // The outermost list passes 0 and must use up the whole text. :not() passes ')', and the list
    // must then end at that character, which is consumed here.
    Result<SelectorList> list(char closing = 0)
    {
        SelectorList selectors;
        // A selector is required at the start and after each comma, so empty text and "a," both
        // fail in compound.
        do {
            skip_spaces();
            selectors.push_back(TRY(complex()));
            skip_spaces();
        } while (take(','));
        if (closing ? !take(closing) : m_pos < m_text.size())
            return fail("unexpected text in the selector");
        return selectors;
    }

private:
    bool at_end() const { return m_pos >= m_text.size(); }
    char peek() const { return at_end() ? '\0' : m_text[m_pos]; }

    bool take(char c)
    {
        // peek also answers NUL at the end of the text, so the second test keeps a search for NUL
        // from stepping past it.
        if (peek() != c || at_end())
            return false;
        ++m_pos;
        return true;
    }

    bool skip_spaces()
    {
        std::size_t start = m_pos;
        while (!at_end() && is_space(m_text[m_pos]))
            ++m_pos;
        return m_pos > start;
    }

    Result<Complex> complex()
    {
        Complex complex;
        complex.compounds.push_back(TRY(compound()));
        while (true) {
            // White space is a combinator only when another compound follows. In "a > b" the sign
            // decides and the spaces are dropped; in "a , b" or before ')' they are padding.
            bool spaced = skip_spaces();
            char c = peek();
            Combinator combinator = Combinator::Descendant;
            if (c == '>' || c == '+' || c == '~') {
                ++m_pos;
                skip_spaces();
                combinator = c == '>' ? Combinator::Child : c == '+' ? Combinator::Adjacent : Combinator::Sibling;
            } else if (!spaced || at_end() || c == ',' || c == ')') {
                // The comma or parenthesis is left unread, because list looks for it to decide
                // whether to go on.
                return complex;
            }
            // Both vectors grow together after the first compound, so there is one combinator
            // fewer than compounds.
            complex.combinators.push_back(combinator);
            complex.compounds.push_back(TRY(compound()));
        }
    }

    Result<Compound> compound()
    {
        Compound compound;
        // Needed because '*' leaves the compound as empty as no selector at all would.
        bool any = false;
        if (take('*')) {
            any = true;
        } else if (is_name_start(peek())) {
            // Only the type is lowered; ids and classes keep their case and are compared exactly.
            // A type is read only in first place, so a '*' after a name, as in "a*", ends the
            // compound and is refused by list.
            compound.type = lower(TRY(identifier()));
            any = true;
        }
        while (!at_end()) {
            char c = peek();
            if (c == '#') {
                ++m_pos;
                compound.ids.push_back(TRY(identifier()));
            } else if (c == '.') {
                ++m_pos;
                compound.classes.push_back(TRY(identifier()));
            } else if (c == '[') {
                compound.attributes.push_back(TRY(attribute()));
            } else if (c == ':') {
                compound.pseudo_classes.push_back(TRY(pseudo_class()));
            } else {
                break;
            }
            any = true;
        }
        if (!any)
            return fail("expected a selector");
        return compound;
    }

    Result<std::string> identifier()
    {
        std::string out;
        if (take('-'))
            out += '-';
        // One dash may precede a name start, and two dashes may open a name: "-x" and "--x" pass,
        // "-1" and "1a" fail.
        if (!is_name_start(peek()) && !(out == "-" && peek() == '-'))
            return fail("expected a name");
        while (!at_end() && is_name_char(peek())) {
            if (take('\\'))
                TRY_STATUS(escape(out));
            else
                out += m_text[m_pos++];
        }
        return out;
    }

    // Appends what the escape stands for; the caller has already consumed the backslash. Up to six
    // hex digits name a code point, while any other character stands for itself, so an escaped dot
    // becomes part of the name.
    Status escape(std::string& out)
    {
        if (at_end())
            return fail("unfinished escape");
        std::size_t start = m_pos;
        while (m_pos < m_text.size() && m_pos - start < 6 && std::isxdigit(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
        if (m_pos == start) {
            out += m_text[m_pos++];
            return {};
        }
        unsigned long code = std::strtoul(std::string(m_text.substr(start, m_pos - start)).c_str(), nullptr, 16);
        // Zero, surrogates and values above 0x10FFFF become U+FFFD instead of failing the
        // selector. Six digits reach at most 0xFFFFFF, so the conversion cannot overflow.
        bool valid = code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        text::append_utf8(out, valid ? char32_t(code) : U'\uFFFD');
        // One white space character ends the digits and is dropped. It lets a hex letter follow:
        // \41 b gives "Ab", while \41b is the single code point 0x41B.
        if (!at_end() && is_space(peek()))
            ++m_pos;
        return {};
    }

    // Expects the position on the opening quote. The same character must close the string, so the
    // other kind of quote may stand inside.
    Result<std::string> quoted()
    {
        char quote = m_text[m_pos++];
        std::string out;
        while (!at_end() && peek() != quote) {
            if (take('\\'))
                TRY_STATUS(escape(out));
            else
                out += m_text[m_pos++];
        }
        if (!take(quote))
            return fail("unfinished string");
        return out;
    }

    Result<AttributeTest> attribute()
    {
        ++m_pos;
        skip_spaces();
        AttributeTest test;
        test.name = lower(TRY(identifier()));
        skip_spaces();
        if (take(']'))
            return test;
        char op = peek();
        // A plain '=' is left for the take below. For the other operators only the sign in front
        // is stepped over, so both forms meet at the same '='.
        if (op != '=') {
            if (std::string_view("~|^$*").find(op) == std::string_view::npos || op == 0)
                return fail("bad attribute operator");
            ++m_pos;
        }
        if (!take('='))
            return fail("bad attribute operator");
        test.op = op;
        skip_spaces();
        // An unquoted value must be a valid name: [a=1] is refused, while [a="1"] is accepted.
        test.value = peek() == '"' || peek() == '\'' ? TRY(quoted()) : TRY(identifier());
        skip_spaces();
        // The s flag is accepted and leaves the comparison exact. After an unquoted value the flag
        // needs white space before it, or the letter would be read as part of the name.
        if (peek() == 'i' || peek() == 'I' || peek() == 's' || peek() == 'S') {
            test.ignore_case = lower(std::string(1, m_text[m_pos++])) == "i";
            skip_spaces();
        }
        if (!take(']'))
            return fail("unfinished attribute selector");
        return test;
    }

    Result<PseudoClass> pseudo_class();
    Status nth(PseudoClass& pseudo);

    std::string_view m_text;
    std::size_t m_pos = 0;
};

Result<PseudoClass> Parser::pseudo_class()
{
    ++m_pos;
    using Kind = PseudoClass::Kind;
    std::string name = lower(TRY(identifier()));
    PseudoClass pseudo;
    // Two tables tie each name to its form, so "nth-child" without parentheses and "first-child("
    // with one both end as unknown.
    static const std::pair<const char*, Kind> kPlain[] = {
        {"root", Kind::Root}, {"empty", Kind::Empty}, {"first-child", Kind::FirstChild}, {"last-child", Kind::LastChild},
        {"only-child", Kind::OnlyChild}, {"first-of-type", Kind::FirstOfType}, {"last-of-type", Kind::LastOfType},
        {"only-of-type", Kind::OnlyOfType}};
    static const std::pair<const char*, Kind> kFunctional[] = {
        {"nth-child", Kind::NthChild}, {"nth-last-child", Kind::NthLastChild}, {"nth-of-type", Kind::NthOfType},
        {"nth-last-of-type", Kind::NthLastOfType}, {"not", Kind::Not}};
    if (!take('(')) {
        for (const auto& [text, kind] : kPlain)
            if (name == text) {
                pseudo.kind = kind;
                return pseudo;
            }
        return fail("unknown pseudo-class");
    }
    for (const auto& [text, kind] : kFunctional) {
        if (name != text)
            continue;
        pseudo.kind = kind;
        if (kind != Kind::Not) {
            TRY_STATUS(nth(pseudo));
            return pseudo;
        }
        // Each selector in the list must be one compound, because the matcher tests negated
        // compounds against a single element and has no way to follow a combinator there.
        for (auto& complex : TRY(list(')'))) {
            if (complex.compounds.size() != 1)
                return fail(":not() takes simple selectors");
            pseudo.negated.push_back(std::move(complex.compounds.front()));
        }
        return pseudo;
    }
    return fail("unknown pseudo-class");
}

// an+b, odd or even, up to the closing parenthesis.
Status Parser::nth(PseudoClass& pseudo)
{
    std::size_t close = m_text.find(')', m_pos);
    if (close == std::string_view::npos)
        return fail("unfinished pseudo-class");
    // Works on a copy without white space and in lower case, so " 2N + 1 " is read as "2n+1".
    std::string text;
    for (char c : m_text.substr(m_pos, close - m_pos))
        if (!is_space(c))
            text += char(std::tolower(static_cast<unsigned char>(c)));
    m_pos = close + 1;
    if (text == "odd" || text == "even") {
        pseudo.a = 2;
        pseudo.b = text == "odd" ? 1 : 0;
        return {};
    }
    // At most nine digits, so the value fits even a 32-bit long: stol cannot throw and the
    // negation cannot overflow.
    auto integer = [](const std::string& digits, long& value) {
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = std::stol(digits);
        return true;
    };
    // Removes one sign only; a second one, as in "+-3", is left in the digits and refused.
    auto signed_integer = [&](std::string digits, long& value) {
        bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+'))
            digits.erase(0, 1);
        if (!integer(digits, value))
            return false;
        value = negative ? -value : value;
        return true;
    };
    std::size_t n = text.find('n');
    // Without an n the text is one fixed position. a stays 0, which nth_matches takes as an exact
    // comparison with b.
    if (n == std::string::npos)
        return signed_integer(text, pseudo.b) ? Status{} : fail("bad an+b");
    // "-n+3" splits into "-" and "+3", giving -1 and 3. "2n" leaves the second part empty, and b
    // stays 0.
    std::string a = text.substr(0, n), b = text.substr(n + 1);
    if (a.empty() || a == "+" || a == "-")
        pseudo.a = a == "-" ? -1 : 1;
    else if (!signed_integer(a, pseudo.a))
        return fail("bad an+b");
    // The sign is required after the n, so "2n1" is refused.
    if (!b.empty() && ((b[0] != '+' && b[0] != '-') || !signed_integer(b, pseudo.b)))
        return fail("bad an+b");
    return {};
}

}

Result<SelectorList> parse_selector_list(std::string_view text)
{
    return Parser(text).list();
}

}
