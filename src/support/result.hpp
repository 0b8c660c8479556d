#pragma once
// Expected failures travel as values; exceptions stay inside library calls and
// are turned into an Error at the command or thread boundary.
#include <expected>
#include <string>
#include <utility>

namespace corvanta {

enum class ErrorKind {
    Failed,     // any failure whose text is the whole story
    NotFound,   // a first-row read found no row
    Database,   // the database refused a statement
    Unavailable, // no connection to the database (a restore holds it)
    Io,         // a file-system operation failed
    Invalid,    // input that cannot be accepted
};

struct Error {
    ErrorKind kind = ErrorKind::Failed;
    std::string message;

    Error() = default;
    Error(std::string text) : message(std::move(text)) {}
    Error(const char* text) : message(text) {}
    Error(ErrorKind error_kind, std::string text) : kind(error_kind), message(std::move(text)) {}
};

template<typename T>
using Result = std::expected<T, Error>;

using Status = std::expected<void, Error>;

inline std::unexpected<Error> fail(const char* text) { return std::unexpected<Error>(Error(std::string(text))); }
inline std::unexpected<Error> fail(std::string text) { return std::unexpected<Error>(Error(std::move(text))); }
inline std::unexpected<Error> fail(ErrorKind kind, std::string text) { return std::unexpected<Error>(Error(kind, std::move(text))); }
inline std::unexpected<Error> fail(Error error) { return std::unexpected<Error>(std::move(error)); }

}

// TRY(expr): evaluates to the value of a Result, or returns its error from the
// enclosing function (GNU statement expression, as g++ and clang accept).
#define TRY(expression)                                                   \
    ({                                                                    \
        auto&& try_result_ = (expression);                                \
        if (!try_result_) return std::unexpected(std::move(try_result_).error()); \
        std::move(try_result_).value();                                   \
    })

#define TRY_STATUS(expression)                                            \
    do {                                                                  \
        auto&& try_status_ = (expression);                                \
        if (!try_status_) return std::unexpected(std::move(try_status_).error()); \
    } while (0)
