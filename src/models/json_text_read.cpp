// Reading values from JSON text, with the positions and the order of checks
// that stored option texts have always been read with.
#include <vector>

#include <nlohmann/json.hpp>

#include "models/json_kernels.hpp"
#include "models/json_text_reader.hpp"

namespace corvanta::models {

namespace {

// Adds the reader's current position unless the failure already carries one, so it has to be
// called before the reader moves on.
std::unexpected<ReadFailure> fail_at(const JsonTextReader& reader, ReadFailure failure)
{
    return std::unexpected(reader.fix_position(std::move(failure)));
}

// The opening quotation mark of a string that is read as `expected`.
ReadStatus open_string(JsonTextReader& reader, std::string_view expected)
{
    auto c = reader.peek_after_whitespace();
    if (!c)
        return std::unexpected(reader.peek_error(SyntaxError::EofWhileParsingValue));
    if (*c != '"')
        return std::unexpected(reader.peek_invalid_type(expected));
    reader.eat();
    return {};
}

ReadStatus read_text_as(JsonTextReader& reader, std::string& out, std::string_view expected)
{
    TRY_STATUS(open_string(reader, expected));
    return reader.parse_string(out);
}

ReadStatus read_unit(JsonTextReader& reader)
{
    auto c = reader.peek_after_whitespace();
    if (!c)
        return std::unexpected(reader.peek_error(SyntaxError::EofWhileParsingValue));
    if (*c != 'n')
        return std::unexpected(reader.peek_invalid_type("unit"));
    reader.eat();
    return reader.parse_ident("ull");
}

// Leaves in `out` the index of the name that matches exactly. An unknown name is reported once the
// string has been read, so its position is just past the closing quotation mark.
ReadStatus variant_name(JsonTextReader& reader, std::span<const std::string_view> names, std::size_t& out)
{
    std::string name;
    TRY_STATUS(read_text_as(reader, name, "variant identifier"));
    for (out = 0; out < names.size() && names[out] != name; ++out) { }
    if (out == names.size())
        return fail_at(reader, ReadFailure { unknown_variant(name, names), false });
    return {};
}

// Runs `body` inside "[" or "{" (already peeked) and checks the closing
// bracket; a failure of the body wins over one of the closing.
ReadStatus nested(JsonTextReader& reader, bool sequence, FunctionRef<ReadStatus()> body)
{
    // The depth is counted before the bracket is taken, so that a failure at the limit points at
    // the bracket.
    TRY_STATUS(reader.enter_nesting());
    reader.eat();
    ReadStatus result = body();
    reader.leave_nesting();
    // The closing step runs even after a failed body, and it can move the position that an
    // unpositioned failure then gets. For a record of two integer fields, `[1]` stops the body at
    // `]`, this step takes the bracket, and the length failure is reported at column 3, not 2.
    ReadStatus end = sequence ? reader.end_sequence() : reader.end_map();
    if (!result)
        return fail_at(reader, result.error());
    return end;
}

// Fills the fields by position, so each one must be present, whether or not it is marked
// `required`. Reading stops after the last field without looking for more: with two fields, the
// second comma in `[1,2,3]` is left for `end_sequence`, which answers "trailing characters".
ReadStatus record_elements(const RecordSchemaView& schema, void* record, JsonTextReader& reader)
{
    bool first = true;
    for (std::size_t i = 0; i < schema.fields.size(); ++i) {
        bool present = TRY(reader.next_element(first));
        if (!present)
            return read_failure(invalid_length(i, struct_length_expectation(schema.name, schema.fields.size())));
        TRY_STATUS(schema.fields[i].read_text(record, reader));
    }
    return {};
}

// Accepts members in any order. A repeated known key is refused, unknown keys are skipped with
// their values and may repeat, and missing required fields are looked for only after the last
// member.
ReadStatus record_members(const RecordSchemaView& schema, void* record, JsonTextReader& reader)
{
    std::vector<bool> seen(schema.fields.size());
    bool first = true;
    std::string key;
    while (TRY(reader.next_member(first))) {
        reader.eat();
        TRY_STATUS(reader.parse_string(key));
        std::size_t index = schema.index_of(key);
        // Checked before the colon and the value, so in `{"a":1,"a":x}` the duplicate is reported
        // and the bad value is not reached.
        if (index < seen.size() && seen[index])
            return read_failure(duplicate_field(key));
        TRY_STATUS(reader.member_colon());
        if (index == seen.size()) {
            TRY_STATUS(reader.skip_value());
            continue;
        }
        TRY_STATUS(schema.fields[index].read_text(record, reader));
        seen[index] = true;
    }
    // Goes in schema order, so with several fields missing the message names the first one in the
    // schema.
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (schema.fields[i].required && !seen[i])
            return read_failure(missing_field(schema.fields[i].key));
    return {};
}

// Calls `read_any` for each element, which may come back here for inner arrays; `read_sequence`
// counts each level, so the depth limit also bounds this recursion.
ReadStatus any_sequence(JsonTextReader& reader, nlohmann::json& out)
{
    out = nlohmann::json::array();
    return read_sequence(reader, [&](JsonTextReader& inner) -> ReadStatus {
        nlohmann::json element;
        TRY_STATUS(read_any(inner, element));
        out.push_back(std::move(element));
        return {};
    });
}

}

ReadStatus read_string(JsonTextReader& reader, std::string& out)
{
    return read_text_as(reader, out, "a string");
}

ReadStatus read_bool(JsonTextReader& reader, bool& out)
{
    auto c = reader.peek_after_whitespace();
    if (!c)
        return std::unexpected(reader.peek_error(SyntaxError::EofWhileParsingValue));
    if (*c != 't' && *c != 'f')
        return std::unexpected(reader.peek_invalid_type("a boolean"));
    reader.eat();
    // `out` is set before the rest of the word is checked, so it means something only on success.
    out = *c == 't';
    return reader.parse_ident(out ? "rue" : "alse");
}

// A fraction makes the type wrong, even in `5.0`, while an integer outside the range is an invalid
// value. With a range of -128 to 127, 200 comes back unsigned and fails against `max`, and -129
// comes back signed and fails against `min`.
ReadStatus read_integer(JsonTextReader& reader, const IntegerRange& range, std::int64_t& out)
{
    auto c = reader.peek_after_whitespace();
    if (!c)
        return std::unexpected(reader.peek_error(SyntaxError::EofWhileParsingValue));
    if (*c != '-' && (*c < '0' || *c > '9'))
        return std::unexpected(reader.peek_invalid_type(range.name));
    if (*c == '-')
        reader.eat();
    ParsedNumber number = TRY(reader.parse_number(*c != '-'));
    std::string found = describe_number(number);
    bool fits = false;
    if (number.kind == ParsedNumber::Kind::Float)
        return fail_at(reader, ReadFailure { invalid_type(found, range.name), false });
    if (number.kind == ParsedNumber::Kind::Unsigned) {
        fits = number.unsigned_value <= range.max;
        out = static_cast<std::int64_t>(number.unsigned_value);
    } else {
        fits = number.signed_value >= range.min;
        out = number.signed_value;
    }
    if (!fits)
        return fail_at(reader, ReadFailure { invalid_value(found, range.name), false });
    return {};
}

ReadStatus read_date_time(JsonTextReader& reader, DateTime& out)
{
    std::string text;
    TRY_STATUS(read_text_as(reader, text, "a formatted date and time string"));
    auto parsed = parse_date_time(text);
    if (!parsed)
        return fail_at(reader, ReadFailure { parsed.error().message, false });
    out = *parsed;
    return {};
}

// Answers whether a null was taken. On false only white space is gone, so the caller can go on to
// read the value; the end of the text also gives false and is left for that reader to report. Once
// an `n` is seen, anything but `null` is a failure.
ReadResult<bool> take_null(JsonTextReader& reader)
{
    if (reader.peek_after_whitespace() != 'n')
        return false;
    reader.eat();
    TRY_STATUS(reader.parse_ident("ull"));
    return true;
}

// Takes a choice either as `"name"` or as an object with that name as its single key and null as
// its value, `{"name":null}`. Both forms give the same index.
ReadStatus read_choice(JsonTextReader& reader, std::span<const std::string_view> names, std::size_t& out)
{
    auto c = reader.peek_after_whitespace();
    if (c == '"')
        return variant_name(reader, names, out);
    if (!c)
        return std::unexpected(reader.peek_error(SyntaxError::EofWhileParsingValue));
    if (*c != '{')
        return std::unexpected(reader.peek_error(SyntaxError::ExpectedSomeValue));
    TRY_STATUS(reader.enter_nesting());
    reader.eat();
    TRY_STATUS(variant_name(reader, names, out));
    TRY_STATUS(reader.member_colon());
    TRY_STATUS(read_unit(reader));
    reader.leave_nesting();
    auto close = reader.peek_after_whitespace();
    if (close == '}') {
        reader.eat();
        return {};
    }
    // Uses `error`, not `peek_error`, so the column counts the bytes before the unexpected one and
    // leaves that one out.
    return std::unexpected(reader.error(close ? SyntaxError::ExpectedSomeValue : SyntaxError::EofWhileParsingObject));
}

// `element` must read exactly one element and leave the reader right after it; the loop takes the
// commas and stops at `]`, which `nested` then takes.
ReadStatus read_sequence(JsonTextReader& reader, ElementReader element)
{
    auto c = reader.peek_after_whitespace();
    if (!c)
        return std::unexpected(reader.peek_error(SyntaxError::EofWhileParsingValue));
    if (*c != '[')
        return std::unexpected(reader.peek_invalid_type("a sequence"));
    return nested(reader, true, [&]() -> ReadStatus {
        bool first = true;
        while (TRY(reader.next_element(first)))
            TRY_STATUS(element(reader));
        return {};
    });
}

ReadStatus read_map(JsonTextReader& reader, MemberReader member)
{
    auto c = reader.peek_after_whitespace();
    if (!c)
        return std::unexpected(reader.peek_error(SyntaxError::EofWhileParsingValue));
    if (*c != '{')
        return std::unexpected(reader.peek_invalid_type("a map"));
    return nested(reader, false, [&]() -> ReadStatus {
        bool first = true;
        while (TRY(reader.next_member(first))) {
            // `next_member` stops at the opening quotation mark, but `parse_string` starts after
            // it.
            reader.eat();
            std::string key;
            TRY_STATUS(reader.parse_string(key));
            TRY_STATUS(reader.member_colon());
            TRY_STATUS(member(std::move(key), reader));
        }
        return {};
    });
}

ReadStatus read_record(const RecordSchemaView& schema, void* record, JsonTextReader& reader)
{
    auto c = reader.peek_after_whitespace();
    if (!c)
        return std::unexpected(reader.peek_error(SyntaxError::EofWhileParsingValue));
    if (*c == '[')
        return nested(reader, true, [&] { return record_elements(schema, record, reader); });
    if (*c == '{')
        return nested(reader, false, [&] { return record_members(schema, record, reader); });
    return std::unexpected(reader.peek_invalid_type(struct_expectation(schema.name)));
}

ReadStatus read_any(JsonTextReader& reader, nlohmann::json& out)
{
    auto c = reader.peek_after_whitespace();
    if (!c)
        return std::unexpected(reader.peek_error(SyntaxError::EofWhileParsingValue));
    switch (*c) {
    case 'n': reader.eat(); out = nullptr; return reader.parse_ident("ull");
    case 't': reader.eat(); out = true; return reader.parse_ident("rue");
    case 'f': reader.eat(); out = false; return reader.parse_ident("alse");
    case '"': {
        reader.eat();
        std::string text;
        TRY_STATUS(reader.parse_string(text));
        out = std::move(text);
        return {};
    }
    case '[': return any_sequence(reader, out);
    case '{':
        out = nlohmann::json::object();
        return read_map(reader, [&](std::string&& key, JsonTextReader& inner) -> ReadStatus {
            nlohmann::json value;
            TRY_STATUS(read_any(inner, value));
            // Repeated keys are accepted here and the last one wins: `{"a":1,"a":2}` gives an
            // object with `a` equal to 2.
            out[key] = std::move(value);
            return {};
        });
    default: break;
    }
    if (*c != '-' && (*c < '0' || *c > '9'))
        return std::unexpected(reader.peek_error(SyntaxError::ExpectedSomeValue));
    if (*c == '-')
        reader.eat();
    ParsedNumber number = TRY(reader.parse_number(*c != '-'));
    // The kind of number is kept, so 5 is stored as unsigned, -5 as signed and 5.0 as a double.
    if (number.kind == ParsedNumber::Kind::Unsigned)
        out = number.unsigned_value;
    else if (number.kind == ParsedNumber::Kind::Signed)
        out = number.signed_value;
    else
        out = number.float_value;
    return {};
}

}
