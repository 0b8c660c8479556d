#pragma once
// The entry points of the record layer for other modules:
//   from_json_value<T>(argument)  a parsed command argument; messages without position
//   from_json_text<T>(text)       stored JSON text; messages end " at line L column C"
//   to_json_text(value)           compact JSON in declared field order
// T is a record, a choice, std::vector / std::optional / std::map of them, or a
// scalar (std::string, bool, std::int32_t, std::int64_t, std::uint32_t, DateTime).
#include <string>
#include <string_view>

#include "models/json_codecs.hpp"
#include "support/result.hpp"

namespace corvanta::models {

inline Error to_error(ReadFailure failure)
{
    return Error(ErrorKind::Invalid, std::move(failure.message));
}

template<typename T>
Result<T> from_json_value(const nlohmann::json& value)
{
    T out {};
    if (auto status = Codec<T>::read(value, out); !status)
        return fail(to_error(std::move(status).error()));
    return out;
}

template<typename T>
Result<T> from_json_text(std::string_view text)
{
    JsonTextReader reader(text);
    T out {};
    ReadStatus status = Codec<T>::read(reader, out);
    if (status)
        status = reader.end_document();
    if (!status)
        return fail(to_error(reader.fix_position(std::move(status).error())));
    return out;
}

template<typename T>
void write_json(JsonWriter& writer, const T& value)
{
    Codec<T>::write(writer, value);
}

template<typename T>
std::string to_json_text(const T& value)
{
    std::string out;
    JsonWriter writer(out);
    Codec<T>::write(writer, value);
    return out;
}

}
