// Reading parsed command arguments. The members of a parsed object come in
// ascending byte order of their keys, each key once.
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/json_kernels.hpp"

namespace corvanta::models {

namespace {

// The outermost value counts as depth 1, so 127 containers inside one another pass and a 128th
// fails.
constexpr int max_nesting = 127;

// Walks the tree with its own stack instead of recursion, so deep input cannot exhaust the call
// stack. The stack holds pointers into value.
bool nesting_within_limit(const nlohmann::json& value)
{
    std::vector<std::pair<const nlohmann::json*, int>> pending { { &value, 1 } };
    while (!pending.empty()) {
        auto [current, depth] = pending.back();
        pending.pop_back();
        // Scalars are dropped before the depth test, so a number inside the 127th container is
        // still accepted.
        if (!current->is_structured())
            continue;
        if (depth > max_nesting)
            return false;
        for (const auto& child : *current)
            pending.emplace_back(&child, depth + 1);
    }
    return true;
}

// Reports the first gap in the schema's field order, whatever the order of the members read.
ReadStatus missing_required(const RecordSchemaView& schema, const std::vector<bool>& seen)
{
    for (std::size_t i = 0; i < schema.fields.size(); ++i)
        if (schema.fields[i].required && !seen[i])
            return read_failure(missing_field(schema.fields[i].key));
    return {};
}

}

// On a wrong type out keeps its old content.
ReadStatus read_string(const nlohmann::json& value, std::string& out)
{
    if (!value.is_string())
        return read_failure(invalid_type(describe_value(value), "a string"));
    out = value.get_ref<const std::string&>();
    return {};
}

ReadStatus read_bool(const nlohmann::json& value, bool& out)
{
    if (!value.is_boolean())
        return read_failure(invalid_type(describe_value(value), "a boolean"));
    out = value.get<bool>();
    return {};
}

// Fractional numbers are refused by type, even whole ones such as 1.0.
ReadStatus read_integer(const nlohmann::json& value, const IntegerRange& range, std::int64_t& out)
{
    // This test must come first: nlohmann's is_number_integer is also true for unsigned numbers,
    // and reading one above INT64_MAX as signed would turn it negative.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > range.max)
            return read_failure(invalid_value(describe_unsigned(number), range.name));
        out = static_cast<std::int64_t>(number);
        return {};
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        // The number > 0 guard keeps negatives out of the unsigned comparison, where -5 would
        // become 18446744073709551611 and exceed the maximum.
        if (number < range.min || (number > 0 && static_cast<std::uint64_t>(number) > range.max))
            return read_failure(invalid_value(describe_integer(number), range.name));
        out = number;
        return {};
    }
    return read_failure(invalid_type(describe_value(value), range.name));
}

ReadStatus read_date_time(const nlohmann::json& value, DateTime& out)
{
    if (!value.is_string())
        return read_failure(invalid_type(describe_value(value), "a formatted date and time string"));
    // The parser's own message is passed on as the failure.
    auto parsed = parse_date_time(value.get_ref<const std::string&>());
    if (!parsed)
        return read_failure(parsed.error().message);
    out = *parsed;
    return {};
}

ReadStatus read_any(const nlohmann::json& value, nlohmann::json& out)
{
    // Checked before the copy, so a value nested too deeply is never copied.
    if (!nesting_within_limit(value))
        return read_failure("recursion limit exceeded");
    out = value;
    return {};
}

// Accepts a name either as plain text or as an object with that one key and a null value: "a" and
// {"a":null} give the same index.
ReadStatus read_choice(const nlohmann::json& value, std::span<const std::string_view> names, std::size_t& out)
{
    const nlohmann::json* payload = nullptr;
    std::string_view name;
    if (value.is_string()) {
        name = value.get_ref<const std::string&>();
    } else if (value.is_object()) {
        if (value.size() != 1)
            return read_failure(invalid_value("map", "map with a single key"));
        name = value.begin().key();
        payload = &value.begin().value();
    } else {
        return read_failure(invalid_type(describe_value(value), "string or map"));
    }
    // out itself is the search index, so after an unknown name it holds names.size() and is only
    // usable on success.
    for (out = 0; out < names.size() && names[out] != name; ++out) { }
    if (out == names.size())
        return read_failure(unknown_variant(name, names));
    // Tested after the name, so an unknown name is reported ahead of a bad payload.
    if (payload && !payload->is_null())
        return read_failure(invalid_type(describe_value(*payload), "unit"));
    return {};
}

ReadStatus expect_sequence(const nlohmann::json& value)
{
    if (!value.is_array())
        return read_failure(invalid_type(describe_value(value), "a sequence"));
    return {};
}

ReadStatus expect_map(const nlohmann::json& value)
{
    if (!value.is_object())
        return read_failure(invalid_type(describe_value(value), "a map"));
    return {};
}

// Fills a record from an object by key or from an array by position. record must point to the type
// that schema describes. The first failure stops the reading, and fields read before it stay
// written.
ReadStatus read_record(const RecordSchemaView& schema, void* record, const nlohmann::json& value)
{
    const std::size_t count = schema.fields.size();
    if (value.is_object()) {
        std::vector<bool> seen(count);
        for (auto member = value.begin(); member != value.end(); ++member) {
            // index_of returns count for an unknown key, and such members are ignored.
            std::size_t index = schema.index_of(member.key());
            if (index == count)
                continue;
            TRY_STATUS(schema.fields[index].read_value(record, member.value()));
            seen[index] = true;
        }
        // Only the object form may leave out fields that are not required.
        return missing_required(schema, seen);
    }
    if (!value.is_array())
        return read_failure(invalid_type(describe_value(value), struct_expectation(schema.name)));
    for (std::size_t i = 0; i < count; ++i) {
        // The array form needs an element for each field, required or not: two elements for three
        // fields fail with length 2.
        if (i >= value.size())
            return read_failure(invalid_length(i, struct_length_expectation(schema.name, count)));
        TRY_STATUS(schema.fields[i].read_value(record, value[i]));
    }
    // Surplus elements are noticed only after the fields have been read, so a bad field is
    // reported first.
    if (value.size() > count)
        return read_failure(invalid_length(value.size(), "fewer elements in array"));
    return {};
}

const FieldDescriptor* RecordSchemaView::find(std::string_view key) const
{
    std::size_t index = index_of(key);
    return index < fields.size() ? &fields[index] : nullptr;
}

// A linear search by exact bytes. fields.size() means not found; find and read_record both test
// for it.
std::size_t RecordSchemaView::index_of(std::string_view key) const
{
    std::size_t index = 0;
    while (index < fields.size() && fields[index].key != key)
        ++index;
    return index;
}

}
