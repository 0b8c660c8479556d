#pragma once
// The parsed form of a JSONPath expression, shared by its parser and evaluator.
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/result.hpp"

namespace corvanta::requests::json_path {

struct Filter;

struct Selector {
    enum class Kind { Name, Wildcard, Index, Slice, Filter } kind = Kind::Name;
    std::string name;
    long long index = 0;
    std::optional<long long> start, end;
    long long step = 1;
    std::shared_ptr<Filter> filter;
};

struct Segment {
    bool descendant = false;
    bool length = false;  // the length() call: the size of each selected value
    std::vector<Selector> selectors;
};

struct Path {
    bool relative = false;  // starts at "@" rather than "$"
    std::vector<Segment> segments;
};

struct Operand {
    std::optional<Path> path;  // otherwise the literal
    nlohmann::json literal;
};

struct Filter {
    enum class Kind { Or, And, Not, Test } kind = Kind::Test;
    std::vector<std::shared_ptr<Filter>> children;
    Operand left, right;
    std::string op;  // empty: the left operand only has to select something
};

Result<Path> parse(std::string_view expression);

}
