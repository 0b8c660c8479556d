/*
 * Turns columns of the statement's current row into typed values or a RowDecodeError. A read first
 * maps its position to an absolute column index, then tests for NULL, and last copies the value
 * out through text_at, integer_at or blob_at. Plain kinds pass through present, which rejects
 * NULL, while optional kinds turn NULL into an empty optional. Nothing here steps the statement,
 * so it has to be on a row when a value is read.
 */
#include "db/row.hpp"

#include <algorithm>
#include <sqlite3.h>

#include "support/result.hpp"

namespace corvanta::db {

RowDecodeError null_in_required_column()
{
    return {RowDecodeError::Kind::NullInRequiredColumn, "Unexpected null for non-null column"};
}

// The end is cut to the real column count: asking for 0 to 34 on a result of 10 columns gives
// m_end 10, and position 10 then fails with RowTooShort.
Row::Row(sqlite3_stmt* statement, int begin, int end)
    : m_statement(statement), m_begin(begin), m_end(std::min(end, sqlite3_column_count(statement)))
{
}

Decoded<int> Row::column(int position) const
{
    int index = m_begin + position;
    // A negative position is refused by itself, because in a range starting at 34 position -1
    // would give column 33, which belongs to the neighbouring range.
    if (position < 0 || index >= m_end)
        return std::unexpected(RowDecodeError{RowDecodeError::Kind::RowTooShort, "Unexpected end of row"});
    return index;
}

Row::Storage Row::storage(int position) const
{
    // A position outside the range and an SQL NULL both come back as Null, so a caller that must
    // tell them apart has to use read.
    auto index = column(position);
    if (!index)
        return Storage::Null;
    switch (sqlite3_column_type(m_statement, *index)) {
    case SQLITE_INTEGER:
        return Storage::Integer;
    case SQLITE_FLOAT:
        return Storage::Real;
    case SQLITE_TEXT:
        return Storage::Text;
    case SQLITE_BLOB:
        return Storage::Blob;
    default:
        return Storage::Null;
    }
}

// Must run before the value is fetched, since SQLite leaves the reported type undefined once a
// fetch has converted the value.
bool Row::is_null(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

std::string Row::text_at(int column) const
{
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    // The length is asked after the text, so it counts the bytes of the converted UTF-8 form, and
    // embedded zero bytes survive.
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
}

std::int64_t Row::integer_at(int column) const { return sqlite3_column_int64(m_statement, column); }

schema::Blob Row::blob_at(int column) const
{
    auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_statement, column));
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column));
    // SQLite gives a null pointer for a zero-length blob, which becomes an empty Blob here.
    return bytes ? schema::Blob(bytes, bytes + size) : schema::Blob{};
}

RowDecodeError Row::bad_value(int column, const std::string& cause) const
{
    const char* name = sqlite3_column_name(m_statement, column);
    std::string message = name ? "Error deserializing field '" + std::string(name) + "': " + cause
                               : "Error deserializing field: " + cause;
    return {RowDecodeError::Kind::BadColumnValue, message};
}

Decoded<int> Row::present(int position) const
{
    int index = TRY(column(position));
    if (is_null(index))
        return std::unexpected(null_in_required_column());
    return index;
}

template<>
Decoded<std::string> Row::read<std::string>(int position) const
{
    return text_at(TRY(present(position)));
}

template<>
Decoded<std::int64_t> Row::read<std::int64_t>(int position) const
{
    return integer_at(TRY(present(position)));
}

template<>
Decoded<std::int32_t> Row::read<std::int32_t>(int position) const
{
    // Only the low 32 bits count, as a wider stored number is cut to its column's width.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(integer_at(TRY(present(position)))));
}

template<>
Decoded<bool> Row::read<bool>(int position) const
{
    return TRY(read<std::int32_t>(position)) != 0;
}

template<>
Decoded<schema::Timestamp> Row::read<schema::Timestamp>(int position) const
{
    int index = TRY(present(position));
    // text_at also renders numbers, so a REAL Julian day arrives at the parser as text.
    auto parsed = parse_stored_timestamp(text_at(index));
    if (!parsed)
        return std::unexpected(bad_value(index, parsed.error()));
    return *parsed;
}

template<>
Decoded<std::optional<schema::Blob>> Row::read<std::optional<schema::Blob>>(int position) const
{
    int index = TRY(column(position));
    if (is_null(index))
        return std::optional<schema::Blob>{};
    return std::optional<schema::Blob>(blob_at(index));
}

// An optional kind reads NULL as absent and anything else as its plain kind.
#define CORVANTA_OPTIONAL_READ(Type)                                                 \
    template<>                                                                       \
    Decoded<std::optional<Type>> Row::read<std::optional<Type>>(int position) const  \
    {                                                                                \
        if (is_null(TRY(column(position))))                                          \
            return std::optional<Type>{};                                            \
        return std::optional<Type>(TRY(read<Type>(position)));                       \
    }

// Only NULL becomes an empty optional; a position past the range or a time stamp that cannot be
// parsed still fails.
CORVANTA_OPTIONAL_READ(std::string)
CORVANTA_OPTIONAL_READ(std::int64_t)
CORVANTA_OPTIONAL_READ(std::int32_t)
CORVANTA_OPTIONAL_READ(bool)
CORVANTA_OPTIONAL_READ(schema::Timestamp)

#undef CORVANTA_OPTIONAL_READ

}
