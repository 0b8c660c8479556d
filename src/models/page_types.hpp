#pragma once
// How the record layer's types are spelled in the pages' TypeScript. The
// front end's command map is written from these spellings and the field
// tables, so its argument and result types follow the C++ records.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "models/field_table.hpp"

namespace corvanta::models {

// One field of a record as the page sees it.
struct PageField {
    std::string key;
    std::string type;
    bool required;
};

// Collects the records that the spellings name, so their interfaces can be
// written beside the map. A record read as an argument is spelled in its
// input form ("{Name}Input"), where keys that may be absent are optional.
class PageTypes {
public:
    enum class Side { Result, Argument };

    // The record's name on the current side; the first mention spells its fields.
    std::string record(const RecordSchemaView& schema);
    void set_side(Side side) { m_side = side; }

    using Spelled = std::map<std::string_view, std::vector<PageField>>;
    const Spelled& results() const { return m_results; }
    const Spelled& arguments() const { return m_arguments; }

private:
    Side m_side = Side::Result;
    Spelled m_results;
    Spelled m_arguments;
};

// Puts a union in parentheses before it becomes a list's element.
std::string page_list_of(const std::string& element);

template<typename T>
struct PageType;

template<typename T>
struct PageText {
    static std::string name(PageTypes&) { return "string"; }
};
template<typename T>
struct PageNumber {
    static std::string name(PageTypes&) { return "number"; }
};

template<> struct PageType<std::string> : PageText<std::string> { };
template<> struct PageType<DateTime> : PageText<DateTime> { };
template<> struct PageType<std::int32_t> : PageNumber<std::int32_t> { };
template<> struct PageType<std::int64_t> : PageNumber<std::int64_t> { };
template<> struct PageType<std::uint32_t> : PageNumber<std::uint32_t> { };
template<> struct PageType<std::uint8_t> : PageNumber<std::uint8_t> { };
template<> struct PageType<std::uint16_t> : PageNumber<std::uint16_t> { };
template<> struct PageType<std::uint64_t> : PageNumber<std::uint64_t> { };
template<> struct PageType<double> : PageNumber<double> { };

template<>
struct PageType<bool> {
    static std::string name(PageTypes&) { return "boolean"; }
};

// Any JSON value: the page must look before it uses it.
template<>
struct PageType<nlohmann::json> {
    static std::string name(PageTypes&) { return "unknown"; }
};

template<typename T>
struct PageType<std::optional<T>> {
    static std::string name(PageTypes& types) { return PageType<T>::name(types) + " | null"; }
};

template<typename T>
struct PageType<std::vector<T>> {
    static std::string name(PageTypes& types) { return page_list_of(PageType<T>::name(types)); }
};

// One of several answers, e.g. one path or a list of them.
template<typename... Ts>
struct PageType<std::variant<Ts...>> {
    static std::string name(PageTypes& types)
    {
        std::string out;
        ((out += (out.empty() ? "" : " | ") + PageType<Ts>::name(types)), ...);
        return out;
    }
};

template<typename V>
struct PageType<std::map<std::string, V>> {
    static std::string name(PageTypes& types) { return "Record<string, " + PageType<V>::name(types) + ">"; }
};

template<Record R>
struct PageType<R> {
    static std::string name(PageTypes& types) { return types.record(schema_of<R>()); }
};

template<Choice E>
struct PageType<E> {
    static std::string name(PageTypes&)
    {
        std::string out;
        for (std::string_view choice : ChoiceSchema<E>::names)
            out += (out.empty() ? "\"" : " | \"") + std::string(choice) + "\"";
        return out;
    }
};

}
