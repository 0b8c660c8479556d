#pragma once
// The statement renderer: SQL text with "?" placeholders and the values bound
// to them, written by one walk so the n-th "?" always receives the n-th value.
// Identifiers are quoted with backticks; every condition carries its own
// parentheses; an empty IN list renders "1=0", an empty NOT IN list "1=1".
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "schema/value.hpp"
#include "support/result.hpp"

namespace corvanta::schema {

// A finished statement: its text, its bound values in placeholder order, and
// whether its prepared form may stay in the connection's cache (texts whose
// length depends on the data, such as non-empty IN lists and every UPDATE,
// may not).
struct Statement {
    std::string sql;
    std::vector<Value> binds;
    bool cacheable = true;
};

// A SELECT that names the row type it yields, so running it needs no row
// builder at the call site and its rows cannot be read as another record.
template<typename Row>
struct Query : Statement {
    using RowType = Row;
    Query() = default;
    Query(Statement statement) : Statement(std::move(statement)) {}
};

// A column of a table, rendered qualified (`table`.`column`) in conditions,
// select lists and orderings, and bare in INSERT column lists and SET lists.
struct Column {
    std::string_view table;
    std::string_view name;
};

// One condition with its own parentheses and its values.
struct Condition {
    std::string sql;
    std::vector<Value> binds;
    bool cacheable = true;
};

// The text "There are no changes to save. This query cannot be built".
inline constexpr std::string_view no_changes_message = "There are no changes to save. This query cannot be built";
std::unexpected<Error> no_changes_error();

// The text between two quote characters, each quote within it doubled.
std::string enclose(std::string_view text, char quote);
std::string quote_identifier(std::string_view name);
std::string qualified(Column column);

Condition compare(Column column, std::string_view op, Value value); // op: "=", "!=", ">", "<", ">=", "LIKE"
inline Condition equals(Column column, Value value) { return compare(column, "=", std::move(value)); }
Condition is_null(Column column);
Condition is_not_null(Column column);
Condition between(Column column, Value low, Value high);
Condition columns_equal(Column left, Column right);
Condition in_list(Column column, std::span<const std::string> values);
Condition in_list(Column column, std::span<const std::int64_t> values);
Condition not_in_list(Column column, std::span<const std::string> values);
Condition both(Condition left, Condition right);   // (left AND right)
Condition either(Condition left, Condition right); // (left OR right)

// A predicate assembled one condition at a time: the first stands alone, each
// later one is joined to everything before it, which stays one operand.
class Predicate {
public:
    void add_and(Condition condition);
    void add_or(Condition condition);
    bool empty() const { return !m_condition.has_value(); }
    const std::optional<Condition>& condition() const { return m_condition; }

private:
    std::optional<Condition> m_condition;
};

// Appends text, identifiers, placeholders and conditions to one statement.
class SqlWriter {
public:
    SqlWriter& text(std::string_view sql);
    SqlWriter& identifier(std::string_view name);
    SqlWriter& column(Column column);
    SqlWriter& bind(Value value);
    SqlWriter& condition(const Condition& condition);
    SqlWriter& where(const Condition& condition); // " WHERE " and the condition
    SqlWriter& not_cacheable();
    Statement finish() &&;

private:
    Statement m_statement;
};

// One assignment of a SET list or one slot of an INSERT: a bare column and its
// value, or absent (the field has no value and writes nothing).
struct Assignment {
    std::string_view column;
    Value value;
};
using Assignments = std::vector<Assignment>;

// Appends updated_at = ?, updated_date = ? (the change's time stamps).
Assignments with_touch(Assignments set, std::int64_t updated_at, Timestamp updated_date);

// "UPDATE `table` SET a = ?, b = ? WHERE (condition)"; refuses an empty SET
// list with the no-changes error. Every UPDATE is prepared afresh.
Result<Statement> render_update(std::string_view table, const Assignments& set, const Condition& where);

// An UPDATE whose SET list is fixed and never empty.
Statement render_fixed_update(std::string_view table, const Assignments& set, const Condition& where);

// "INSERT INTO `table` (a, b) VALUES (?, ?)" with verb INSERT or REPLACE;
// "DEFAULT VALUES" when nothing is present.
Statement render_insert(std::string_view verb, std::string_view table, const Assignments& values);

// "DELETE FROM `table`" with an optional condition.
Statement render_delete(std::string_view table, const Condition* where);

}
