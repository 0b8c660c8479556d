/*
 * Gives each supported member type a codec with the same operations, so code generic over T can
 * read a parsed value, read JSON text or write without knowing the type. Scalar codecs forward to
 * the kernels, whose overloads choose the input path by argument type. Integers and choices are
 * read into a temporary and converted after success, while records pass their field table and an
 * untyped pointer.
 */
#pragma once
// Codec<T>: how a member type is read from a parsed value and from JSON text,
// and how it is written. Records, choices, lists, maps and optionals compose
// from the scalar codecs; required-ness follows from std::optional.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/json_kernels.hpp"
#include "models/json_text_reader.hpp"
#include "models/json_writer.hpp"

namespace corvanta::models {

// Left undefined here, so a member type without a codec fails to compile.
template<typename T>
struct Codec;

template<>
struct Codec<std::string> {
    static ReadStatus read(const nlohmann::json& value, std::string& out) { return read_string(value, out); }
    static ReadStatus read(JsonTextReader& reader, std::string& out) { return read_string(reader, out); }
    static void write(JsonWriter& writer, const std::string& value) { writer.string(value); }
};

template<>
struct Codec<bool> {
    static ReadStatus read(const nlohmann::json& value, bool& out) { return read_bool(value, out); }
    static ReadStatus read(JsonTextReader& reader, bool& out) { return read_bool(reader, out); }
    static void write(JsonWriter& writer, bool value) { writer.boolean(value); }
};

template<typename Int, const char* Name>
struct IntegerCodec {
    static constexpr IntegerRange range = integer_range_of<Int>(Name);

    // One template serves both inputs: Source is a parsed value or a text reader, and overload
    // resolution picks the matching read_integer.
    template<typename Source>
    static ReadStatus read(Source&& source, Int& out)
    {
        std::int64_t value = 0;
        TRY_STATUS(read_integer(source, range, value));
        // The cast checks nothing itself: 300 cast to u8 would become 44. The range handed to the
        // kernel must therefore be that of Int.
        out = static_cast<Int>(value);
        return {};
    }
    static void write(JsonWriter& writer, Int value) { writer.integer(value); }
};

// Named arrays, because a string literal cannot be a template argument.
inline constexpr char i32_name[] = "i32";
inline constexpr char i64_name[] = "i64";
inline constexpr char u32_name[] = "u32";
inline constexpr char u8_name[] = "u8";
inline constexpr char u16_name[] = "u16";
inline constexpr char u64_name[] = "u64";
template<> struct Codec<std::int32_t> : IntegerCodec<std::int32_t, i32_name> { };
template<> struct Codec<std::int64_t> : IntegerCodec<std::int64_t, i64_name> { };
template<> struct Codec<std::uint32_t> : IntegerCodec<std::uint32_t, u32_name> { };
template<> struct Codec<std::uint8_t> : IntegerCodec<std::uint8_t, u8_name> { };
template<> struct Codec<std::uint16_t> : IntegerCodec<std::uint16_t, u16_name> { };
template<> struct Codec<std::uint64_t> : IntegerCodec<std::uint64_t, u64_name> { };

template<>
struct Codec<DateTime> {
    static ReadStatus read(const nlohmann::json& value, DateTime& out) { return read_date_time(value, out); }
    static ReadStatus read(JsonTextReader& reader, DateTime& out) { return read_date_time(reader, out); }
    static void write(JsonWriter& writer, const DateTime& value) { writer.string(format_date_time(value)); }
};

// Any JSON value, kept as it is (settings values of a settings file).
template<>
struct Codec<nlohmann::json> {
    static ReadStatus read(const nlohmann::json& value, nlohmann::json& out) { return read_any(value, out); }
    static ReadStatus read(JsonTextReader& reader, nlohmann::json& out) { return read_any(reader, out); }
    static void write(JsonWriter& writer, const nlohmann::json& value)
    {
        // Compact output with non-ASCII text left unescaped. Invalid UTF-8 becomes the replacement
        // character; the library's default handler would throw in the middle of writing.
        writer.raw(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
};

template<Record R>
struct Codec<R> {
    // The kernel sees the record as void*, so table and pointer must belong to the same type; R
    // supplies both.
    static ReadStatus read(const nlohmann::json& value, R& out) { return read_record(schema_of<R>(), &out, value); }
    static ReadStatus read(JsonTextReader& reader, R& out) { return read_record(schema_of<R>(), &out, reader); }
    static void write(JsonWriter& writer, const R& value) { write_record(schema_of<R>(), &value, writer); }
};

template<Choice E>
struct Codec<E> {
    template<typename Source>
    static ReadStatus read(Source&& source, E& out)
    {
        std::size_t index = 0;
        TRY_STATUS(read_choice(source, ChoiceSchema<E>::names, index));
        // The index in names becomes the enum value, so enumerators must count from 0 in the order
        // of the names. For ClipFormKeyPress, "TabTab" is found at index 2 and becomes the third
        // enumerator.
        out = static_cast<E>(index);
        return {};
    }
    static void write(JsonWriter& writer, E value) { writer.string(choice_name(value)); }
};

}

// Optionals, lists and maps of the codecs above.
#include "models/json_container_codecs.hpp"
