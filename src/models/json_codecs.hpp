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

    template<typename Source>
    static ReadStatus read(Source&& source, Int& out)
    {
        std::int64_t value = 0;
        TRY_STATUS(read_integer(source, range, value));
        out = static_cast<Int>(value);
        return {};
    }
    static void write(JsonWriter& writer, Int value) { writer.integer(value); }
};

inline constexpr char i32_name[] = "i32";
inline constexpr char i64_name[] = "i64";
inline constexpr char u32_name[] = "u32";
inline constexpr char u8_name[] = "u8";
template<> struct Codec<std::int32_t> : IntegerCodec<std::int32_t, i32_name> { };
template<> struct Codec<std::int64_t> : IntegerCodec<std::int64_t, i64_name> { };
template<> struct Codec<std::uint32_t> : IntegerCodec<std::uint32_t, u32_name> { };
template<> struct Codec<std::uint8_t> : IntegerCodec<std::uint8_t, u8_name> { };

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
        writer.raw(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
};

template<Record R>
struct Codec<R> {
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
        out = static_cast<E>(index);
        return {};
    }
    static void write(JsonWriter& writer, E value) { writer.string(choice_name(value)); }
};

template<typename T>
struct Codec<std::optional<T>> {
    static ReadStatus read(const nlohmann::json& value, std::optional<T>& out)
    {
        out.reset();
        return value.is_null() ? ReadStatus {} : Codec<T>::read(value, out.emplace());
    }
    static ReadStatus read(JsonTextReader& reader, std::optional<T>& out)
    {
        out.reset();
        return TRY(take_null(reader)) ? ReadStatus {} : Codec<T>::read(reader, out.emplace());
    }
    static void write(JsonWriter& writer, const std::optional<T>& value)
    {
        if (value)
            Codec<T>::write(writer, *value);
        else
            writer.null();
    }
};

template<typename T>
struct Codec<std::vector<T>> {
    static ReadStatus read(const nlohmann::json& value, std::vector<T>& out)
    {
        TRY_STATUS(expect_sequence(value));
        out.clear();
        out.reserve(value.size());
        for (const auto& element : value)
            TRY_STATUS(Codec<T>::read(element, out.emplace_back()));
        return {};
    }
    static ReadStatus read(JsonTextReader& reader, std::vector<T>& out)
    {
        out.clear();
        return read_sequence(reader, [&](JsonTextReader& inner) { return Codec<T>::read(inner, out.emplace_back()); });
    }
    static void write(JsonWriter& writer, const std::vector<T>& values)
    {
        writer.begin_array();
        for (const auto& value : values)
            Codec<T>::write(writer, value);
        writer.end_array();
    }
};

// An object by member name; a name given twice keeps its last value.
template<typename V>
struct Codec<std::map<std::string, V>> {
    static ReadStatus read(const nlohmann::json& value, std::map<std::string, V>& out)
    {
        TRY_STATUS(expect_map(value));
        out.clear();
        for (auto member = value.begin(); member != value.end(); ++member)
            TRY_STATUS(Codec<V>::read(member.value(), out[member.key()]));
        return {};
    }
    static ReadStatus read(JsonTextReader& reader, std::map<std::string, V>& out)
    {
        out.clear();
        return read_map(reader, [&](std::string&& key, JsonTextReader& inner) -> ReadStatus {
            V value {};
            TRY_STATUS(Codec<V>::read(inner, value));
            out.insert_or_assign(std::move(key), std::move(value));
            return ReadStatus {};
        });
    }
    static void write(JsonWriter& writer, const std::map<std::string, V>& values)
    {
        writer.begin_object();
        for (const auto& [key, value] : values) {
            writer.key(key);
            Codec<V>::write(writer, value);
        }
        writer.end_object();
    }
};

}
