/*
 * Evaluates a dotted path over JSON, with queries on arrays and multipaths that build new values.
 * dot_path_get parses the text and passes the document to dot_path_eval, which limits the nesting
 * of the path and starts a Walker. Walker::eval picks a handler by the first characters; the
 * handler consumes one component and calls eval with the rest, until the path is empty and the
 * value reached is the answer. Three outcomes are kept apart: a value, an empty optional when
 * nothing is found, and a fault with a short message.
 */
#include "services/requests/dot_path.hpp"

#include <algorithm>
#include <vector>

#include "services/requests/json_depth.hpp"
#include "services/requests/rule_text.hpp"
#include "support/glob.hpp"
#include "support/result.hpp"

namespace corvanta::requests {

namespace {

using nlohmann::json;
using Found = std::optional<json>;
// A path that does not parse stops the whole walk.
using Walked = Result<Found>;

Error path_fault() { return Error(ErrorKind::Invalid, "Path"); }

// Walks the brackets, braces and parentheses of the text from `from`,
// skipping quoted strings and escapes; `visit(i, depth)` sees the depth after
// each one and ends the walk by answering false.
template<typename Visit>
void walk_nesting(std::string_view text, std::size_t from, Visit visit)
{
    // One counter serves all three kinds of bracket. A closing one at depth 0 is passed over,
    // which keeps the unsigned count from wrapping.
    std::size_t depth = 0;
    bool quoted = false;
    for (std::size_t i = from; i < text.size(); ++i) {
        char c = text[i];
        // Tested before the quotes, so that an escaped quote neither opens nor ends a string.
        if (c == '\\') {
            ++i;
        } else if (quoted) {
            quoted = c != '"';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(' || c == '[' || c == '{') {
            if (!visit(i, ++depth))
                return;
        } else if ((c == ')' || c == ']' || c == '}') && depth > 0) {
            if (!visit(i, --depth))
                return;
        }
    }
}

// Where a bracket, brace or parenthesis opened at text[open] closes; npos
// when it never does.
std::size_t matching_close(std::string_view text, std::size_t open)
{
    // The bracket at open raises the depth to 1 itself, so the first return to 0 is its partner.
    // For "[a,[b]]" from 0 the depths run 1, 2, 1, 0 and the answer is index 6.
    std::size_t close = std::string_view::npos;
    walk_nesting(text, open, [&](std::size_t i, std::size_t depth) {
        if (depth == 0)
            close = i;
        return depth != 0;
    });
    return close;
}

// How deep brackets, braces and parentheses nest in the path.
std::size_t nesting_depth(std::string_view text)
{
    std::size_t deepest = 0;
    walk_nesting(text, 0, [&](std::size_t, std::size_t depth) {
        deepest = std::max(deepest, depth);
        return true;
    });
    return deepest;
}

// The path left after a component: empty, or what follows a "." or "|".
Result<std::string_view> after_component(std::string_view rest)
{
    if (rest.empty())
        return rest;
    // Text directly after a closing bracket, as in "[a]b", is a fault and not the start of a new
    // component.
    if (rest[0] != '.' && rest[0] != '|')
        return std::unexpected(path_fault());
    return rest.substr(1);
}

// Holds no state: value and path travel as arguments. The paths are views into the first caller's
// text, which must outlive the walk.
class Walker {
public:
    Walked eval(const json& value, std::string_view path) const
    {
        // The end of every successful walk: an empty path stands for the value itself.
        if (path.empty())
            return value;
        if (path[0] == '[' || path[0] == '{')
            return multipath(value, path);
        if (path.starts_with("#("))
            return query(value, path);
        // A lone # asks for the length of an array; with a separator after it, the rest of the
        // path is applied to each element. A # followed by other text, as in "#x", is an ordinary
        // key.
        if (path[0] == '#' && (path.size() == 1 || path[1] == '.' || path[1] == '|'))
            return count_or_collect(value, path.size() == 1 ? std::string_view() : path.substr(2), path.size() > 1);
        return member(value, path);
    }

private:
    Walked member(const json& value, std::string_view path) const
    {
        std::string key;
        std::size_t i = 0;
        for (; i < path.size() && path[i] != '.' && path[i] != '|'; ++i) {
            // An escaped separator stays in the key: "a\.b.c" looks up "a.b" and goes on with "c".
            if (path[i] == '\\' && i + 1 < path.size())
                ++i;
            key += path[i];
        }
        std::string_view rest = i < path.size() ? path.substr(i + 1) : std::string_view();
        if (value.is_object()) {
            auto found = value.find(key);
            return found == value.end() ? Found() : eval(*found, rest);
        }
        // Digits are an index only in an array; in an object the same text is looked up as a key
        // above.
        if (value.is_array() && !key.empty() && key.find_first_not_of("0123456789") == std::string::npos) {
            // Up to 18 digits fit the conversion. A longer key is given the array's size, one past
            // the last index, so it finds nothing instead of making stoull throw.
            std::size_t index = key.size() > 18 ? value.size() : std::stoull(key);
            return index < value.size() ? eval(value[index], rest) : Found();
        }
        return Found();
    }

    Walked count_or_collect(const json& value, std::string_view rest, bool collect) const
    {
        if (!value.is_array())
            return Found();
        if (!collect)
            return json(value.size());
        json out = json::array();
        // Elements without the rest of the path are left out, so the result can be shorter than
        // the array. A fault in one element ends the whole collection.
        for (const auto& element : value)
            if (auto found = TRY(eval(element, rest)))
                out.push_back(std::move(*found));
        return out;
    }

    // Evaluates each part against the same value, gathers the answers in a new container and
    // applies the rest of the path to that. "[a,b].1" on an object with a = 1 and b = 2 builds
    // [1,2] and answers 2.
    Walked multipath(const json& value, std::string_view path) const
    {
        std::size_t close = matching_close(path, 0);
        if (close == std::string_view::npos)
            return std::unexpected(path_fault());
        bool as_object = path[0] == '{';
        json out = as_object ? json::object() : json::array();
        for (std::string_view part : TRY(split_top_level(path.substr(1, close - 1)))) {
            auto found = TRY(eval(value, part));
            // A part that finds nothing leaves no null behind, so later answers in an array move
            // up by one.
            if (!found)
                continue;
            // Parts that end in the same key share one entry and the later one wins: "{a.id,b.id}"
            // gives a single "id" with the value of b.id.
            if (as_object)
                out[last_key(part)] = std::move(*found);
            else
                out.push_back(std::move(*found));
        }
        return eval(out, TRY(after_component(path.substr(close + 1))));
    }

    // Answers the first matching element, or all of them when a # follows the parenthesis.
    // "#(age>30)#.name" has the condition "age>30" and collects the name of every match; without
    // the second # it gives the name of the first.
    Walked query(const json& value, std::string_view path) const
    {
        std::size_t close = matching_close(path, 1);
        if (close == std::string_view::npos)
            return std::unexpected(path_fault());
        std::string_view condition = path.substr(2, close - 2);
        std::string_view rest = path.substr(close + 1);
        bool all = rest.starts_with("#");
        // Checked before the value is looked at, so a malformed path is a fault even where there
        // is no array to search.
        rest = TRY(after_component(all ? rest.substr(1) : rest));
        if (!value.is_array())
            return Found();
        json out = json::array();
        for (const auto& element : value) {
            if (!TRY(meets(element, condition)))
                continue;
            // The first match settles the answer. When the rest of the path finds nothing in it,
            // later elements are not tried.
            if (!all)
                return eval(element, rest);
            if (auto found = TRY(eval(element, rest)))
                out.push_back(std::move(*found));
        }
        // With no match, asking for all gives an empty array, while asking for the first gives
        // nothing.
        return all ? Found(std::move(out)) : Found();
    }

    Result<bool> meets(const json& element, std::string_view condition) const;

    // Cuts a list at the commas outside brackets: "a,[b,c]" gives "a" and "[b,c]". An empty list
    // still gives one empty part, which eval answers with the whole value.
    static Result<std::vector<std::string_view>> split_top_level(std::string_view list)
    {
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        // Runs one step past the end, so the last part is stored by the same branch that handles a
        // comma.
        for (std::size_t i = 0; i <= list.size(); ++i) {
            if (i < list.size() && (list[i] == '[' || list[i] == '{' || list[i] == '(')) {
                std::size_t close = matching_close(list, i);
                if (close == std::string_view::npos)
                    return std::unexpected(path_fault());
                i = close;
            } else if (i == list.size() || list[i] == ',') {
                parts.push_back(trim_white_space(list.substr(start, i - start)));
                start = i + 1;
            }
        }
        return parts;
    }

    // Starts again at each separator, so "user.name" leaves "name". An escaped separator is kept
    // as part of the key.
    static std::string last_key(std::string_view path)
    {
        std::string key;
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (path[i] == '\\' && i + 1 < path.size()) {
                key += path[++i];
            } else if (path[i] == '.' || path[i] == '|') {
                key.clear();
            } else {
                key += path[i];
            }
        }
        return key;
    }
};

// Only the literal is owned. path is a view into the condition's text, which must live as long as
// this does.
struct Condition {
    std::string_view path;
    std::string_view op;
    json literal;
};

Result<Condition> parse_condition(std::string_view text)
{
    // Longer operators stand before their own beginnings; otherwise "<=5" would be read as "<" and
    // leave "=5" as the literal.
    static constexpr std::string_view kOperators[] = {"==", "!=", "<=", ">=", "!%", "<", ">", "%"};
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (text[i] == '"')
            quoted = !quoted;
        if (quoted)
            continue;
        for (auto op : kOperators) {
            if (!text.substr(i).starts_with(op))
                continue;
            // Exceptions are off, so bad text comes back as a discarded value. The right side must
            // be JSON: name=="bob" is accepted, while name==bob is a fault.
            json literal = json::parse(trim_white_space(text.substr(i + op.size())), nullptr, false);
            if (literal.is_discarded())
                return std::unexpected(path_fault());
            return Condition {trim_white_space(text.substr(0, i)), op, std::move(literal)};
        }
    }
    return Condition {trim_white_space(text), {}, json()};
}

bool compare(const json& left, std::string_view op, const json& right)
{
    if (op == "==")
        return left == right;
    if (op == "!=")
        return left != right;
    if (op == "%" || op == "!%") {
        // Values other than strings fail both operators, so "!%" is not simply the opposite of
        // "%".
        if (!left.is_string() || !right.is_string())
            return false;
        // One match result serves both operators: it must be true for "%" and false for "!%".
        return glob::matches(left.get_ref<const std::string&>(), right.get_ref<const std::string&>(), glob::Syntax::stars_marks_escapes) == (op == "%");
    }
    // The library would also order values of different types, by their type, so mixed pairs are
    // refused before the comparisons.
    bool numbers = left.is_number() && right.is_number();
    bool strings = left.is_string() && right.is_string();
    if (!numbers && !strings)
        return false;
    if (op == "<")
        return left < right;
    if (op == "<=")
        return left <= right;
    if (op == ">")
        return left > right;
    // Only ">=" is left here: parse_condition produces no other operator, and an empty one is
    // answered by meets.
    return left >= right;
}

Result<bool> Walker::meets(const json& element, std::string_view condition) const
{
    Condition parsed = TRY(parse_condition(condition));
    Found left = TRY(eval(element, parsed.path));
    // Without an operator it is enough that the path exists, so a value of false or null passes as
    // well.
    if (parsed.op.empty())
        return left.has_value();
    // A missing left side fails every operator, "!=" included.
    return left && compare(*left, parsed.op, parsed.literal);
}

// Names the kind of container the reader was in when the text stopped being JSON.
std::optional<std::string> fault_kind(std::string_view text, std::size_t error_at)
{
    if (error_at >= text.size())
        return "Eof";
    std::vector<char> stack;
    // True where an object waits for a key: after its brace or a comma, until the colon. A fault
    // after {"a":1, is therefore an "ObjectKey", one after {"a": an "Object".
    bool expect_key = false;
    for_each_structural(text, error_at, [&](std::size_t, char c) {
        if (c == '{' || c == '[')
            stack.push_back(c), expect_key = c == '{';
        else if ((c == '}' || c == ']') && !stack.empty())
            stack.pop_back(), expect_key = false;
        else if (c == ',' && !stack.empty())
            expect_key = stack.back() == '{';
        else if (c == ':')
            expect_key = false;
        return true;
    });
    if (stack.empty())
        return std::nullopt;
    if (stack.back() == '[')
        return "Array";
    return expect_key ? "ObjectKey" : "Object";
}

}

DotPathResult dot_path_eval(const json& document, std::string_view path)
{
    // Multipaths nest without descending the document: a path nested deeper
    // than any document may be would only exhaust the stack.
    if (nesting_depth(path) > kMaxJsonDepth)
        return DotPathFault{path_fault().message};
    auto walked = Walker().eval(document, path);
    if (!walked)
        return DotPathFault{walked.error().message};
    return std::move(*walked);
}

DotPathResult dot_path_get(std::string_view json_text, std::string_view path)
{
    // Depth is tested on the raw text, before a document is built from it.
    if (auto at = json_too_deep_at(json_text))
        return DotPathFault{fault_kind(json_text, *at).value_or("Eof")};
    json document;
    try {
        document = json::parse(json_text);
    } catch (const json::parse_error& error) {
        // The library counts bytes from 1, while fault_kind takes an index from 0. Text that ends
        // too early is reported at its size plus 1, which becomes the size and is named "Eof".
        std::size_t at = error.byte == 0 ? 0 : error.byte - 1;
        // A fault outside any container has no kind to name and is answered as nothing found.
        if (auto kind = fault_kind(json_text, at))
            return DotPathFault{*kind};
        return std::optional<json>();
    }
    return dot_path_eval(document, path);
}

}
