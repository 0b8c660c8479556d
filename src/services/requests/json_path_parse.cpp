/*
 * Turns JSONPath text into the segments, selectors and filters that the evaluator walks. It is a
 * recursive-descent parser without a separate token step: its methods read at one shared position
 * and move it past what they accept. Brackets may hold filters, and filter operands may be paths
 * again, so the methods call one another in a circle. The first error ends the parse, and its
 * message is made from wherever the position stands at that moment.
 */
#include "services/requests/json_path_ast.hpp"

#include <array>

namespace corvanta::requests::json_path {

namespace {

using nlohmann::json;

// Bytes from 0x80 up are accepted so that UTF-8 names pass without decoding. The hyphen belongs to
// names too, so a-b is one key.
bool is_name_byte(char c)
{
    auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-'
           || c == '$';
}

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    // Anything but spaces left after the path is an error: "$.a]" reports ']' at position 3,
    // counted in bytes from 0.
    Result<Path> whole()
    {
        Path path = TRY(path_from_root());
        skip_spaces();
        if (m_pos < m_text.size())
            return unexpected();
        return path;
    }

private:
    std::unexpected<Error> unexpected() const
    {
        if (m_pos >= m_text.size())
            return fail("unexpected end of the expression");
        return fail("unexpected character '" + std::string(1, m_text[m_pos]) + "' at position " + std::to_string(m_pos));
    }

    void skip_spaces()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n'))
            ++m_pos;
    }

    bool take(std::string_view token)
    {
        if (!m_text.substr(m_pos).starts_with(token))
            return false;
        m_pos += token.size();
        return true;
    }

    // Refuses a word that runs on as a longer name, so "in" is not taken from the front of
    // "index".
    bool take_word(std::string_view word)
    {
        std::string_view rest = m_text.substr(m_pos);
        if (!rest.starts_with(word) || (rest.size() > word.size() && is_name_byte(rest[word.size()])))
            return false;
        m_pos += word.size();
        return true;
    }

    // Serves both the whole expression and filter operands. It stops without error at the first
    // byte that opens no segment and leaves that byte to its caller; within a filter this may be
    // an operator or a ')'.
    Result<Path> path_from_root()
    {
        skip_spaces();
        Path path;
        if (take("@"))
            path.relative = true;
        else if (!take("$"))
            return unexpected();
        while (m_pos < m_text.size() && (m_text[m_pos] == '.' || m_text[m_pos] == '['))
            path.segments.push_back(TRY(segment()));
        return path;
    }

    Result<Segment> segment()
    {
        Segment segment;
        // The longer token is tried first, since "." would also match the start of "..".
        if (take("..")) {
            segment.descendant = true;
            if (m_pos < m_text.size() && m_text[m_pos] == '[')
                return bracket(std::move(segment));
            return dotted(std::move(segment));
        }
        if (take("."))
            return dotted(std::move(segment));
        return bracket(std::move(segment));
    }

    Result<Segment> dotted(Segment segment)
    {
        if (take("*")) {
            Selector wildcard;
            wildcard.kind = Selector::Kind::Wildcard;
            segment.selectors.push_back(std::move(wildcard));
            return segment;
        }
        // Only the form with parentheses is the call; .length alone is an ordinary key. After ".."
        // the call is not recognised, and its '(' is then an unexpected character.
        if (!segment.descendant && take("length()")) {
            segment.length = true;
            return segment;
        }
        std::size_t start = m_pos;
        while (m_pos < m_text.size() && is_name_byte(m_text[m_pos]))
            ++m_pos;
        if (m_pos == start)
            return unexpected();
        // The kind stays at its default, Name, for digits too: $.0 looks for the key "0" in an
        // object, not for an array index.
        Selector selector;
        selector.name = std::string(m_text.substr(start, m_pos - start));
        segment.selectors.push_back(std::move(selector));
        return segment;
    }

    Result<Segment> bracket(Segment segment)
    {
        // segment() gets here only with the position on '[', so that byte is skipped unchecked.
        ++m_pos;
        do {
            skip_spaces();
            segment.selectors.push_back(TRY(selector()));
            skip_spaces();
        } while (take(","));
        if (!take("]"))
            return unexpected();
        return segment;
    }

    Result<Selector> selector()
    {
        Selector selector;
        if (m_pos >= m_text.size())
            return unexpected();
        char c = m_text[m_pos];
        if (c == '\'' || c == '"') {
            selector.name = TRY(quoted());
        } else if (take("*")) {
            selector.kind = Selector::Kind::Wildcard;
        } else if (take("?")) {
            selector.kind = Selector::Kind::Filter;
            selector.filter = TRY(or_expression());
        } else {
            TRY_STATUS(index_or_slice(selector));
        }
        return selector;
    }

    std::optional<long long> integer()
    {
        skip_spaces();
        std::size_t start = m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '-')
            ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
            ++m_pos;
        std::string digits(m_text.substr(start, m_pos - start));
        // Eighteen characters, minus sign included, are sure to fit a long long, so stoll cannot
        // throw. Setting the position back leaves a longer number unread, and the parse then fails
        // at its first character.
        if (digits.empty() || digits == "-" || digits.size() > 18) {
            m_pos = start;
            return std::nullopt;
        }
        skip_spaces();
        return std::stoll(digits);
    }

    Status index_or_slice(Selector& selector)
    {
        auto first = integer();
        if (!take(":")) {
            if (!first)
                return unexpected();
            selector.kind = Selector::Kind::Index;
            selector.index = *first;
            return {};
        }
        selector.kind = Selector::Kind::Slice;
        // Missing bounds stay empty because their defaults depend on the sign of the step. "[1:]"
        // gives start 1, no end and step 1.
        selector.start = first;
        selector.end = integer();
        if (take(":"))
            selector.step = integer().value_or(1);
        return {};
    }

    Result<std::string> quoted()
    {
        char quote = m_text[m_pos++];
        std::string out;
        while (m_pos < m_text.size() && m_text[m_pos] != quote) {
            // A backslash only makes the next byte literal: \n gives the letter n, and \' a quote
            // that does not end the string.
            if (m_text[m_pos] == '\\' && m_pos + 1 < m_text.size())
                ++m_pos;
            out += m_text[m_pos++];
        }
        if (!take(std::string(1, quote)))
            return unexpected();
        return out;
    }

    // The terms of || are && expressions, so && binds tighter: a || b && c becomes Or(a, And(b,
    // c)).
    Result<std::shared_ptr<Filter>> or_expression() { return joined("||", Filter::Kind::Or, &Parser::and_expression); }
    Result<std::shared_ptr<Filter>> and_expression() { return joined("&&", Filter::Kind::And, &Parser::unary); }

    // Terms of the next tighter level joined by token, grouped from the left.
    Result<std::shared_ptr<Filter>> joined(std::string_view token, Filter::Kind kind,
                                           Result<std::shared_ptr<Filter>> (Parser::*term)())
    {
        auto left = TRY((this->*term)());
        skip_spaces();
        while (take(token)) {
            auto node = std::make_shared<Filter>();
            node->kind = kind;
            node->children = {left, TRY((this->*term)())};
            left = node;
            skip_spaces();
        }
        return left;
    }

    Result<std::shared_ptr<Filter>> unary()
    {
        skip_spaces();
        if (take("!") && !m_text.substr(m_pos).starts_with("=")) {
            auto node = std::make_shared<Filter>();
            node->kind = Filter::Kind::Not;
            // The negated term may be a whole comparison, so !@.a == 1 negates the comparison, not
            // the path.
            node->children = {TRY(unary())};
            return node;
        }
        if (take("(")) {
            auto inner = TRY(or_expression());
            skip_spaces();
            if (!take(")"))
                return unexpected();
            return inner;
        }
        return test();
    }

    Result<std::shared_ptr<Filter>> test()
    {
        auto node = std::make_shared<Filter>();
        node->left = TRY(operand());
        skip_spaces();
        // Longer symbols come before their prefixes; with "<" first, "<=" would leave its '=' to
        // the operand.
        static constexpr std::array<std::string_view, 7> kSymbols{"==", "!=", "<=", ">=", "~=", "<", ">"};
        static constexpr std::array<std::string_view, 6> kWords{"in", "nin", "size", "noneOf", "anyOf", "subsetOf"};
        for (auto symbol : kSymbols)
            if (node->op.empty() && take(symbol))
                node->op = symbol;
        for (auto word : kWords)
            if (node->op.empty() && take_word(word))
                node->op = word;
        if (!node->op.empty())
            node->right = TRY(operand());
        return node;
    }

    Result<Operand> operand()
    {
        skip_spaces();
        Operand operand;
        if (m_pos < m_text.size() && (m_text[m_pos] == '@' || m_text[m_pos] == '$'))
            operand.path = TRY(path_from_root());
        else
            operand.literal = TRY(literal());
        return operand;
    }

    Result<json> literal()
    {
        skip_spaces();
        if (m_pos >= m_text.size())
            return unexpected();
        char c = m_text[m_pos];
        if (c == '\'' || c == '"')
            return json(TRY(quoted()));
        if (c == '[')
            return array_literal();
        for (auto word : {"true", "false", "null"})
            if (take_word(word))
                return json::parse(word);
        std::size_t start = m_pos;
        while (m_pos < m_text.size() && std::string_view("+-.eE0123456789").find(m_text[m_pos]) != std::string_view::npos)
            ++m_pos;
        // The byte set above is loose and JSON's own grammar decides, so "+1", "01" and ".5" are
        // refused. With exceptions turned off, bad text comes back as a value that is not a
        // number.
        json number = json::parse(m_text.substr(start, m_pos - start), nullptr, false);
        if (start == m_pos || !number.is_number()) {
            m_pos = start;
            return unexpected();
        }
        return number;
    }

    Result<json> array_literal()
    {
        ++m_pos;
        json array = json::array();
        skip_spaces();
        if (take("]"))
            return array;
        // A comma must be followed by another literal, so [1,] is an error. Elements may be arrays
        // themselves, but not paths.
        do {
            array.push_back(TRY(literal()));
            skip_spaces();
        } while (take(","));
        if (!take("]"))
            return unexpected();
        return array;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

}

Result<Path> parse(std::string_view expression)
{
    return Parser(expression).whole();
}

}
