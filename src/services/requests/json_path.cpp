/*
 * Evaluates a parsed JSONPath expression against a JSON document and returns copies of the values
 * it selects. A list of node pointers passes through the path's segments one after another, each
 * segment turning the list it gets into the next one. Filters run whole paths again for their
 * operands, with the child under test as the current node. The pointers lead into the document,
 * the parsed expression or the evaluator's own store, so all three have to outlive the walk.
 */
#include "services/requests/json_path.hpp"

#include <algorithm>
#include <deque>

#include "services/requests/json_path_ast.hpp"
#include "services/requests/regex_dialect.hpp"

namespace corvanta::requests {

namespace {

using nlohmann::json;
using namespace json_path;
using Nodes = std::vector<const json*>;

class Evaluator {
public:
    explicit Evaluator(const json& root) : m_root(root) {}

    // An absolute path starts at the root even inside a filter, so a condition can compare a child
    // with a value elsewhere in the document.
    Nodes run(const Path& path, const json& current)
    {
        Nodes nodes{path.relative ? &current : &m_root};
        for (const auto& segment : path.segments)
            nodes = apply(segment, nodes);
        return nodes;
    }

private:
    Nodes apply(const Segment& segment, const Nodes& input)
    {
        Nodes out;
        if (segment.length) {
            // Numbers, booleans and null have no length and drop out. A string counts its bytes,
            // not its characters.
            for (const json* node : input)
                if (node->is_array() || node->is_object() || node->is_string())
                    out.push_back(&m_made.emplace_back(node->is_string() ? node->get_ref<const std::string&>().size() : node->size()));
            return out;
        }
        Nodes targets = segment.descendant ? descendants(input) : input;
        // One node goes through all selectors before the next node's turn, and repeats are kept:
        // [0,0] gives the first element twice.
        for (const json* node : targets)
            for (const auto& selector : segment.selectors)
                select(selector, *node, out);
        return out;
    }

    // Each node followed by everything below it, in document order.
    static Nodes descendants(const Nodes& input)
    {
        Nodes out;
        for (const json* start : input) {
            std::vector<const json*> stack{start};
            while (!stack.empty()) {
                const json* node = stack.back();
                stack.pop_back();
                out.push_back(node);
                if (!node->is_structured())
                    continue;
                std::size_t mark = stack.size();
                for (const auto& child : *node)
                    stack.push_back(&child);
                // The stack pops from the back, so the children just pushed are turned round to
                // come out first to last. For [[1],2] the order is the whole array, [1], 1, 2.
                std::reverse(stack.begin() + std::ptrdiff_t(mark), stack.end());
            }
        }
        return out;
    }

    void select(const Selector& selector, const json& node, Nodes& out)
    {
        switch (selector.kind) {
        case Selector::Kind::Name:
            if (node.is_object())
                if (auto found = node.find(selector.name); found != node.end())
                    out.push_back(&*found);
            break;
        case Selector::Kind::Wildcard:
            if (node.is_structured())
                for (const auto& child : node)
                    out.push_back(&child);
            break;
        case Selector::Kind::Index:
            if (node.is_array()) {
                long long size = (long long)node.size();
                // With 3 elements, -1 becomes 2, while -4 becomes -1, which is out of range and
                // selects nothing.
                long long index = selector.index < 0 ? size + selector.index : selector.index;
                if (index >= 0 && index < size)
                    out.push_back(&node[std::size_t(index)]);
            }
            break;
        case Selector::Kind::Slice:
            slice(selector, node, out);
            break;
        case Selector::Kind::Filter:
            if (node.is_structured())
                for (const auto& child : node)
                    if (test(*selector.filter, child))
                        out.push_back(&child);
            break;
        }
    }

    static void slice(const Selector& selector, const json& node, Nodes& out)
    {
        // A step of 0 would never move the loops below.
        if (!node.is_array() || selector.step == 0)
            return;
        long long size = (long long)node.size(), step = selector.step;
        // A negative bound counts from the end, then is held in range: for size 5, [-2:] becomes 3
        // to 5 and [-9:2] becomes 0 to 2.
        auto clamp = [size](long long value, long long low, long long high) {
            if (value < 0)
                value += size;
            return std::clamp(value, low, high);
        };
        if (step > 0) {
            long long start = clamp(selector.start.value_or(0), 0, size);
            long long end = clamp(selector.end.value_or(size), 0, size);
            for (long long i = start; i < end; i += step)
                out.push_back(&node[std::size_t(i)]);
        } else {
            long long start = clamp(selector.start.value_or(size - 1), -1, size - 1);
            // A missing end stays at -1 so that index 0 is included; clamp would turn that -1 into
            // the last index. For size 5, [::-1] runs from 4 down to 0.
            long long end = selector.end ? clamp(*selector.end, -1, size - 1) : -1;
            for (long long i = start; i > end; i += step)
                out.push_back(&node[std::size_t(i)]);
        }
    }

    Nodes operand(const Operand& operand, const json& current)
    {
        if (operand.path)
            return run(*operand.path, current);
        return {&operand.literal};
    }

    bool test(const Filter& filter, const json& current)
    {
        switch (filter.kind) {
        case Filter::Kind::Or:
            return test(*filter.children[0], current) || test(*filter.children[1], current);
        case Filter::Kind::And:
            return test(*filter.children[0], current) && test(*filter.children[1], current);
        case Filter::Kind::Not:
            return !test(*filter.children[0], current);
        case Filter::Kind::Test:
            break;
        }
        Nodes left = operand(filter.left, current);
        // Without an operator, selecting a node is enough, even if its value is null or false.
        if (filter.op.empty())
            return !left.empty();
        Nodes right = operand(filter.right, current);
        // A comparison needs exactly one value on each side, so a missing key makes even != false.
        if (left.size() != 1 || right.size() != 1)
            return false;
        return compare(*left[0], filter.op, *right[0]);
    }

    static bool contains(const json& list, const json& value)
    {
        return list.is_array() && std::find(list.begin(), list.end(), value) != list.end();
    }

    static bool compare(const json& left, const std::string& op, const json& right);

    const json& m_root;
    // Values computed by length() live here; a deque keeps pointers to its elements valid while
    // emplace_back adds more.
    std::deque<json> m_made;
};

bool Evaluator::compare(const json& left, const std::string& op, const json& right)
{
    // nlohmann orders values of different types by type, so without this check a string would
    // count as greater than any number.
    bool comparable = (left.is_number() && right.is_number()) || (left.is_string() && right.is_string());
    if (op == "==") return left == right;
    if (op == "!=") return left != right;
    if (op == "<") return comparable && left < right;
    if (op == "<=") return comparable && left <= right;
    if (op == ">") return comparable && left > right;
    if (op == ">=") return comparable && left >= right;
    if (op == "in") return contains(right, left);
    // Not the plain opposite of in: a right side that is not an array fails both.
    if (op == "nin") return right.is_array() && !contains(right, left);
    if (op == "size")
        return right.is_number_integer() && (left.is_array() || left.is_string())
               && (left.is_string() ? left.get_ref<const std::string&>().size() : left.size()) == right.get<std::size_t>();
    if (op == "~=") {
        if (!left.is_string() || !right.is_string())
            return false;
        // A pattern that does not compile makes the condition false instead of failing the query.
        auto regex = UserRegex::compile(right.get_ref<const std::string&>());
        return regex && regex->is_found_in(left.get_ref<const std::string&>());
    }
    if (!left.is_array() || !right.is_array())
        return false;
    auto in_right = [&](const json& value) { return contains(right, value); };
    if (op == "noneOf") return std::none_of(left.begin(), left.end(), in_right);
    if (op == "anyOf") return std::any_of(left.begin(), left.end(), in_right);
    // Reached by subsetOf, the one operator the parser accepts that has no branch above. An empty
    // left array passes.
    return std::all_of(left.begin(), left.end(), in_right);
}

}

Result<std::vector<json>> json_path_query(const json& document, std::string_view expression)
{
    Path path = TRY(json_path::parse(expression));
    Evaluator evaluator(document);
    std::vector<json> values;
    for (const json* node : evaluator.run(path, document))
        values.push_back(*node);
    return values;
}

}
