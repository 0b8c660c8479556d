/*
 * Reads CSV text record by record and writes single records back. Each next() call skips blank
 * lines, lets read_fields() split one record with a small state machine and has check_record()
 * validate it. The position, line and record counters carry over between calls, and the first
 * accepted record fixes the width for the rest. The reader holds only a view, so the text must
 * outlive it.
 */
#include "services/convert/csv.hpp"

#include "services/convert/converter_text.hpp"
#include "support/utf8.hpp"

namespace corvanta::convert {

namespace {

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

bool needs_quotes(std::string_view field)
{
    // These are the characters that would split or alter a field when read back; others, spaces
    // included, go out bare.
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

}

// `position` must be at a line end character.
void CsvReader::advance_line(size_t& position)
{
    // "\r\n" is one line end.
    if (m_text[position] == '\r' && position + 1 < m_text.size() && m_text[position + 1] == '\n')
        ++position;
    ++position;
    ++m_line;
}

void CsvReader::skip_blank_lines()
{
    while (m_position < m_text.size() && is_line_end(m_text[m_position]))
        advance_line(m_position);
}

Result<std::optional<CsvRecord>> CsvReader::next()
{
    skip_blank_lines();
    if (m_position >= m_text.size())
        return std::nullopt;
    size_t start = m_position;
    // Kept before reading, because quoted fields can span lines and errors should name the line
    // where the record starts.
    size_t start_line = m_line;
    CsvRecord record = read_fields();
    TRY_STATUS(check_record(record, start, start_line));
    if (!m_width)
        m_width = record.size();
    ++m_record_index;
    return record;
}

CsvRecord CsvReader::read_fields()
{
    CsvRecord record;
    std::string field;
    State state = State::FieldStart;
    for (; m_position < m_text.size(); ++m_position) {
        char c = m_text[m_position];
        if (state == State::Quoted) {
            // Line ends inside quotes are field content. Counting the "\n" alone makes a "\r\n"
            // pair count once.
            m_line += c == '\n' ? 1 : 0;
            if (c == '"')
                state = State::QuoteInQuoted;
            else
                field += c;
        } else if (state == State::QuoteInQuoted && c == '"') {
            // For "a""b" in quotes, the second inner quote arrives in QuoteInQuoted, adds one
            // quote and returns to Quoted, so the field is a"b.
            field += '"'; // a doubled quote inside quotes
            state = State::Quoted;
        } else if (c == ',') {
            record.push_back(std::move(field));
            // A moved-from string has no promised content, so it is emptied before the next field.
            field.clear();
            state = State::FieldStart;
        } else if (is_line_end(c)) {
            // advance_line() already steps onto the next record, and the break skips the loop's
            // own increment, which would lose a character.
            advance_line(m_position);
            break;
        } else if (state == State::FieldStart && c == '"') {
            // A quote opens a quoted field only as its first character; later in unquoted text it
            // is kept as it is.
            state = State::Quoted;
        } else {
            field += c; // text after a closing quote joins the field, as in unquoted text
            state = State::Unquoted;
        }
    }
    // The last field has no comma after it, so it is added here: "a," gives two fields, the second
    // empty. A quote still open at the end of the text also ends here, without an error.
    record.push_back(std::move(field));
    return record;
}

Status CsvReader::check_record(const CsvRecord& record, size_t start, size_t line) const
{
    std::string position = "record " + std::to_string(m_record_index);
    for (size_t index = 0; index < record.size(); ++index) {
        // The offset reported is within the unquoted field, while `start` is the record's byte
        // position in the whole text.
        size_t offset = utf8::invalid_offset(record[index]);
        if (offset != std::string_view::npos)
            return fail("CSV parse error: " + position + " (line " + std::to_string(line) + ", field: "
                + std::to_string(index) + ", byte: " + std::to_string(start) + "): invalid utf-8 sequence at index "
                + std::to_string(offset));
    }
    if (m_width && *m_width != record.size())
        return fail("CSV error: " + position + " (line: " + std::to_string(line) + ", byte: " + std::to_string(start)
            + "): found record with " + std::to_string(record.size()) + " fields, but the previous record has "
            + std::to_string(*m_width) + " fields");
    return {};
}

std::string csv_record_text(const CsvRecord& record)
{
    if (record.empty() || (record.size() == 1 && record[0].empty()))
        return "\"\"\n"; // a bare line end would read back as a skipped blank line
    std::string line;
    for (size_t index = 0; index < record.size(); ++index) {
        if (index > 0)
            line += ',';
        // Inner quotes are doubled, which read_fields() undoes: a"b is written as "a""b".
        if (needs_quotes(record[index]))
            line += '"' + replace_all(record[index], "\"", "\"\"") + '"';
        else
            line += record[index];
    }
    return line + '\n';
}

}
