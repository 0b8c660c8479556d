#pragma once
// The readers of single JSON values by kind, on both input paths: a parsed
// command argument (nlohmann::json, members in ascending key order) and JSON
// text (positions in messages, "duplicate field", depth limit).
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "models/date_time.hpp"
#include "models/field_table.hpp"
#include "models/json_messages.hpp"

namespace corvanta::models {

// A non-owning callable reference for the element and member callbacks.
template<typename Signature>
class FunctionRef;

template<typename Result, typename... Args>
class FunctionRef<Result(Args...)> {
public:
    template<typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef>)
    FunctionRef(F&& callable)
        : m_object(const_cast<void*>(static_cast<const void*>(&callable)))
        , m_call([](void* object, Args... args) -> Result {
            return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
        })
    {
    }
    Result operator()(Args... args) const { return m_call(m_object, std::forward<Args>(args)...); }

private:
    void* m_object;
    Result (*m_call)(void*, Args...);
};

struct IntegerRange {
    std::string_view name; // the expecting text: "i32", "u8", ...
    std::int64_t min;
    std::uint64_t max;
};

template<typename Int>
constexpr IntegerRange integer_range_of(std::string_view name)
{
    return { name, static_cast<std::int64_t>(std::numeric_limits<Int>::min()),
        static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) };
}

using ElementReader = FunctionRef<ReadStatus(JsonTextReader&)>;
using MemberReader = FunctionRef<ReadStatus(std::string&&, JsonTextReader&)>;

// Parsed values.
ReadStatus read_string(const nlohmann::json& value, std::string& out);
ReadStatus read_bool(const nlohmann::json& value, bool& out);
ReadStatus read_integer(const nlohmann::json& value, const IntegerRange& range, std::int64_t& out);
ReadStatus read_date_time(const nlohmann::json& value, DateTime& out);
ReadStatus read_any(const nlohmann::json& value, nlohmann::json& out);
ReadStatus read_choice(const nlohmann::json& value, std::span<const std::string_view> names, std::size_t& out);
ReadStatus expect_sequence(const nlohmann::json& value); // "a sequence"
ReadStatus expect_map(const nlohmann::json& value);      // "a map"
ReadStatus read_record(const RecordSchemaView& schema, void* record, const nlohmann::json& value);

// JSON text.
ReadStatus read_string(JsonTextReader& reader, std::string& out);
ReadStatus read_bool(JsonTextReader& reader, bool& out);
ReadStatus read_integer(JsonTextReader& reader, const IntegerRange& range, std::int64_t& out);
ReadStatus read_date_time(JsonTextReader& reader, DateTime& out);
ReadStatus read_any(JsonTextReader& reader, nlohmann::json& out);
ReadStatus read_choice(JsonTextReader& reader, std::span<const std::string_view> names, std::size_t& out);
// True when the next value is null, which is then taken.
ReadResult<bool> take_null(JsonTextReader& reader);
ReadStatus read_sequence(JsonTextReader& reader, ElementReader element);
ReadStatus read_map(JsonTextReader& reader, MemberReader member);
ReadStatus read_record(const RecordSchemaView& schema, void* record, JsonTextReader& reader);

void write_record(const RecordSchemaView& schema, const void* record, JsonWriter& writer);
// The record's values only, as an array in field order; `write_record_keys`
// writes the keys that name them, once for many rows.
void write_record_values(const RecordSchemaView& schema, const void* record, JsonWriter& writer);
void write_record_keys(const RecordSchemaView& schema, JsonWriter& writer);

}
