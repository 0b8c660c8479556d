#pragma once
// Compact JSON output: no white space between tokens, texts escaped the one
// way replies have always been written, broken UTF-8 in a stored text
// written as U+FFFD instead of failing the reply.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::models {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : m_out(out) {}

    void null();
    void boolean(bool value);
    void integer(std::int64_t value);
    void unsigned_integer(std::uint64_t value);
    void string(std::string_view text);
    // A complete JSON text written as it is.
    void raw(std::string_view json);

    void begin_object();
    void key(std::string_view name);
    void end_object();
    void begin_array();
    void end_array();

private:
    void before_value();

    std::string& m_out;
    std::vector<bool> m_first; // per open container: nothing written yet
    bool m_after_key = false;
};

// `text` as a JSON string: quotation mark and backslash escaped, \b \f \n \r
// \t, other control characters as \u00XX, everything else as its UTF-8 bytes.
void append_json_string(std::string& out, std::string_view text);

}
