/*
 * Renders conditions and whole statements as SQL text plus a list of bound values. Small builders
 * make each Condition, Predicate and the both/either pair merge them, and SqlWriter copies the
 * result into the statement being written. Text and values are appended in the same order
 * throughout, since placeholders are matched by position alone.
 */
#include "schema/sql_render.hpp"

namespace corvanta::schema {

namespace {

void append_binds(std::vector<Value>& target, std::vector<Value> values)
{
    for (auto& value : values)
        target.push_back(std::move(value));
}

// The left values go before the right ones because the left text comes first. The result may be
// cached only if both sides may.
Condition join(Condition left, std::string_view op, Condition right)
{
    Condition joined;
    joined.sql = "(" + left.sql + std::string(op) + right.sql + ")";
    joined.binds = std::move(left.binds);
    append_binds(joined.binds, std::move(right.binds));
    joined.cacheable = left.cacheable && right.cacheable;
    return joined;
}

template <typename T>
Condition membership(Column column, std::span<const T> values, std::string_view op, std::string_view empty_form)
{
    Condition condition;
    // The empty form has constant text and no values, so it stays cacheable; 1=0 matches no row
    // and 1=1 rules none out.
    if (values.empty()) {
        condition.sql = "(" + std::string(empty_form) + ")";
        return condition;
    }
    condition.sql = "(" + qualified(column) + std::string(op) + "(";
    for (std::size_t index = 0; index < values.size(); ++index) {
        condition.sql += index == 0 ? "?" : ", ?";
        condition.binds.emplace_back(values[index]);
    }
    condition.sql += "))";
    // Three values give IN (?, ?, ?) and four give another text, so caching would keep a prepared
    // statement for each list length.
    condition.cacheable = false;
    return condition;
}

}

std::unexpected<Error> no_changes_error()
{
    return fail(ErrorKind::Invalid, std::string(no_changes_message));
}

// Doubling keeps a quote inside the text from ending it early: a`b in backticks becomes `a``b`.
std::string enclose(std::string_view text, char quote)
{
    std::string quoted(1, quote);
    for (char character : text) {
        if (character == quote)
            quoted += quote;
        quoted += character;
    }
    return quoted + quote;
}

std::string quote_identifier(std::string_view name) { return enclose(name, '`'); }

std::string qualified(Column column)
{
    return quote_identifier(column.table) + "." + quote_identifier(column.name);
}

// The operator goes into the text as given, so it must be a fixed operator and not data; only the
// value is bound.
Condition compare(Column column, std::string_view op, Value value)
{
    Condition condition;
    condition.sql = "(" + qualified(column) + " " + std::string(op) + " ?)";
    condition.binds.push_back(std::move(value));
    return condition;
}

Condition is_null(Column column) { return {"(" + qualified(column) + " IS NULL)", {}, true}; }

Condition is_not_null(Column column) { return {"(" + qualified(column) + " IS NOT NULL)", {}, true}; }

Condition between(Column column, Value low, Value high)
{
    Condition condition;
    condition.sql = "(" + qualified(column) + " BETWEEN ? AND ?)";
    condition.binds.push_back(std::move(low));
    condition.binds.push_back(std::move(high));
    return condition;
}

Condition columns_equal(Column left, Column right)
{
    return {"(" + qualified(left) + " = " + qualified(right) + ")", {}, true};
}

Condition in_list(Column column, std::span<const std::string> values) { return membership(column, values, " IN ", "1=0"); }

Condition in_list(Column column, std::span<const std::int64_t> values) { return membership(column, values, " IN ", "1=0"); }

Condition not_in_list(Column column, std::span<const std::string> values) { return membership(column, values, " NOT IN ", "1=1"); }

Condition both(Condition left, Condition right) { return join(std::move(left), " AND ", std::move(right)); }

Condition either(Condition left, Condition right) { return join(std::move(left), " OR ", std::move(right)); }

// The old condition is moved into the joined one, which then replaces it. Grouping follows call
// order, not SQL precedence: a, then add_or b, then add_and c gives ((a OR b) AND c).
void Predicate::add_and(Condition condition)
{
    m_condition = m_condition ? both(std::move(*m_condition), std::move(condition)) : std::move(condition);
}

void Predicate::add_or(Condition condition)
{
    m_condition = m_condition ? either(std::move(*m_condition), std::move(condition)) : std::move(condition);
}

SqlWriter& SqlWriter::text(std::string_view sql)
{
    m_statement.sql += sql;
    return *this;
}

SqlWriter& SqlWriter::identifier(std::string_view name) { return text(quote_identifier(name)); }

SqlWriter& SqlWriter::column(Column column) { return text(qualified(column)); }

// Adds the placeholder and its value together; a ? written through text() would have no value and
// shift the later ones.
SqlWriter& SqlWriter::bind(Value value)
{
    m_statement.sql += '?';
    m_statement.binds.push_back(std::move(value));
    return *this;
}

SqlWriter& SqlWriter::condition(const Condition& condition)
{
    m_statement.sql += condition.sql;
    m_statement.binds.insert(m_statement.binds.end(), condition.binds.begin(), condition.binds.end());
    // The flag is only ever lowered, so one uncacheable condition decides for the whole statement.
    if (!condition.cacheable)
        m_statement.cacheable = false;
    return *this;
}

SqlWriter& SqlWriter::where(const Condition& where) { return text(" WHERE ").condition(where); }

SqlWriter& SqlWriter::not_cacheable()
{
    m_statement.cacheable = false;
    return *this;
}

Statement SqlWriter::finish() && { return std::move(m_statement); }

// Adds the stamps even to an empty list, so whether anything changed must be checked before this
// call: render_update would see two entries and not refuse.
Assignments with_touch(Assignments set, std::int64_t updated_at, Timestamp updated_date)
{
    set.reserve(set.size() + 2);
    set.push_back(Assignment{"updated_at", value_of(updated_at)});
    set.push_back(Assignment{"updated_date", value_of(updated_date)});
    return set;
}

Result<Statement> render_update(std::string_view table, const Assignments& set, const Condition& where)
{
    if (set.empty())
        return no_changes_error();
    SqlWriter writer;
    writer.text("UPDATE ").identifier(table).text(" SET ");
    for (std::size_t index = 0; index < set.size(); ++index) {
        if (index > 0)
            writer.text(", ");
        writer.identifier(set[index].column).text(" = ").bind(set[index].value);
    }
    // WHERE is written after the SET loop, so its values follow those of the assignments.
    return std::move(writer.where(where).not_cacheable()).finish();
}

// Takes the value without handling the error, so an empty set must not reach it.
Statement render_fixed_update(std::string_view table, const Assignments& set, const Condition& where)
{
    return render_update(table, set, where).value();
}

Statement render_insert(std::string_view verb, std::string_view table, const Assignments& values)
{
    SqlWriter writer;
    writer.text(verb).text(" INTO ").identifier(table).text(" ");
    // SQLite does not accept an empty column list, so a record with no values needs this form to
    // get a row of defaults.
    if (values.empty())
        return std::move(writer.text("DEFAULT VALUES")).finish();
    writer.text("(");
    for (std::size_t index = 0; index < values.size(); ++index)
        writer.text(index == 0 ? "" : ", ").identifier(values[index].column);
    writer.text(") VALUES (");
    // Walks the list in the same order as the column loop, so each value lands under its own
    // column.
    for (std::size_t index = 0; index < values.size(); ++index)
        writer.text(index == 0 ? "" : ", ").bind(values[index].value);
    return std::move(writer.text(")")).finish();
}

// A null where leaves out the clause and so deletes every row of the table.
Statement render_delete(std::string_view table, const Condition* where)
{
    SqlWriter writer;
    writer.text("DELETE FROM ").identifier(table);
    if (where)
        writer.where(*where);
    return std::move(writer).finish();
}

}
