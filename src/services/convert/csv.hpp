#pragma once
// Comma-separated text: a strict reader (every record as wide as the first,
// blank lines skipped) and a minimal-quoting writer.
#include "support/result.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::convert {

using CsvRecord = std::vector<std::string>;

class CsvReader {
public:
    explicit CsvReader(std::string_view text) : m_text(text) {}

    // The next record, or nullopt at the end of the text. Fails with the
    // reader's text for a record whose width differs from the first record's
    // or whose fields are not valid UTF-8.
    Result<std::optional<CsvRecord>> next();

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };

    void skip_blank_lines();
    CsvRecord read_fields();
    void advance_line(size_t& position);
    Status check_record(const CsvRecord& record, size_t start, size_t line) const;

    std::string_view m_text;
    size_t m_position = 0;
    size_t m_line = 1;
    size_t m_record_index = 0;
    std::optional<size_t> m_width;
};

// One written record, ending with a line feed.
std::string csv_record_text(const CsvRecord& record);

}
