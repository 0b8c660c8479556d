#pragma once
// Reading result rows by column position. A Row is a view of the current row
// of a stepped statement, limited to a range of its columns; every value read
// is copied out, since SQLite's buffers live only until the next step.
#include <algorithm>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "schema/value.hpp"

struct sqlite3_stmt;

namespace corvanta::db {

struct RowDecodeError {
    enum class Kind { NullInRequiredColumn, RowTooShort, BadColumnValue };
    Kind kind;
    std::string message;
};

template<typename T>
using Decoded = std::expected<T, RowDecodeError>;

// Reads a stored time stamp in any accepted form (with a space or "T", with or
// without seconds and fraction, "Z" or an offset that is read and not applied,
// or a Julian day number); otherwise fails with "Invalid datetime {text}".
std::expected<schema::Timestamp, std::string> parse_stored_timestamp(std::string_view text);

class Row {
public:
    Row(sqlite3_stmt* statement, int begin, int end);

    // The columns from `begin` (relative to this range) to the end of this range.
    Row from(int begin) const { return Row(m_statement, m_begin + begin, m_end); }
    Row until(int end) const { return Row(m_statement, m_begin, std::min(m_end, m_begin + end)); }

    // Reads position `position` of the range as T: std::string, bool, std::int32_t,
    // std::int64_t, schema::Timestamp, or std::optional of these or of schema::Blob.
    template<typename T>
    Decoded<T> read(int position) const;

    // How position `position` is stored; Null past the end of the range.
    enum class Storage { Null, Integer, Real, Text, Blob };
    Storage storage(int position) const;

private:
    Decoded<int> column(int position) const;
    Decoded<int> present(int position) const; // the column, or NullInRequiredColumn
    bool is_null(int column) const;
    std::string text_at(int column) const;
    std::int64_t integer_at(int column) const;
    schema::Blob blob_at(int column) const;
    RowDecodeError bad_value(int column, const std::string& cause) const;

    sqlite3_stmt* m_statement;
    int m_begin;
    int m_end;
};


// The kinds a column can be read as.
template<> Decoded<std::string> Row::read<std::string>(int position) const;
template<> Decoded<bool> Row::read<bool>(int position) const;
template<> Decoded<std::int32_t> Row::read<std::int32_t>(int position) const;
template<> Decoded<std::int64_t> Row::read<std::int64_t>(int position) const;
template<> Decoded<schema::Timestamp> Row::read<schema::Timestamp>(int position) const;
template<> Decoded<std::optional<std::string>> Row::read<std::optional<std::string>>(int position) const;
template<> Decoded<std::optional<bool>> Row::read<std::optional<bool>>(int position) const;
template<> Decoded<std::optional<std::int32_t>> Row::read<std::optional<std::int32_t>>(int position) const;
template<> Decoded<std::optional<std::int64_t>> Row::read<std::optional<std::int64_t>>(int position) const;
template<> Decoded<std::optional<schema::Timestamp>> Row::read<std::optional<schema::Timestamp>>(int position) const;
template<> Decoded<std::optional<schema::Blob>> Row::read<std::optional<schema::Blob>>(int position) const;

RowDecodeError null_in_required_column();

}
