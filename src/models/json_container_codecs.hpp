/*
 * Reads and writes optionals, lists and maps by handing each contained value to the codec of its
 * own type, so nested types resolve at compile time. Reads fill the target as they go, so after a
 * failure it can hold partial contents and counts as valid only on success.
 */
#pragma once
// Codecs that compose: std::optional (null or absent is none), std::vector
// (a JSON array) and std::map by member name. Included by json_codecs.hpp.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/json_kernels.hpp"
#include "models/json_writer.hpp"

namespace corvanta::models {

template<typename T>
struct Codec<std::optional<T>> {
    static ReadStatus read(const nlohmann::json& value, std::optional<T>& out)
    {
        out.reset();
        // emplace creates a default value that the inner codec then fills; if that fails, the
        // optional still holds a value.
        return value.is_null() ? ReadStatus {} : Codec<T>::read(value, out.emplace());
    }
    static ReadStatus read(JsonTextReader& reader, std::optional<T>& out)
    {
        out.reset();
        // A null is consumed here; otherwise the inner codec reads the same value from the start.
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
        // The callback is held by a non-owning reference, which suffices because the lambda lives
        // until this statement ends.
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
        // Must come before the loop, since key() throws when the iterator does not belong to an
        // object.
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
            // Each member starts from a fresh value, so a repeated name inherits nothing from its
            // earlier one: {"a":1,"a":2} ends with 2.
            V value {};
            TRY_STATUS(Codec<V>::read(inner, value));
            out.insert_or_assign(std::move(key), std::move(value));
            return ReadStatus {};
        });
    }
    static void write(JsonWriter& writer, const std::map<std::string, V>& values)
    {
        writer.begin_object();
        // std::map iterates in key order, so the output is sorted by name whatever order was read.
        for (const auto& [key, value] : values) {
            writer.key(key);
            Codec<V>::write(writer, value);
        }
        writer.end_object();
    }
};

}
