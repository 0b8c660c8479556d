#pragma once
// The desktop's secret store: one secret per account name under the program's
// service name "Corvanta Application".
#include <expected>
#include <string>
#include <string_view>

namespace corvanta::platform {

inline constexpr std::string_view secret_service_name = "Corvanta Application";

struct SecretError {
    enum class Kind {
        NoEntry,     // nothing is stored for the account
        Unreachable, // the store cannot be reached (no session bus, no secret service)
        Failure,     // the store refused or failed
        NotText,     // the stored secret is not UTF-8 text
    };
    Kind kind = Kind::Failure;
    std::string detail;
};

template<typename T>
using SecretResult = std::expected<T, SecretError>;

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // Replaces any secret stored for the account.
    virtual SecretResult<void> write(std::string_view account, std::string_view secret) = 0;
    virtual SecretResult<std::string> read(std::string_view account) = 0;
    // NoEntry when nothing was stored.
    virtual SecretResult<void> erase(std::string_view account) = 0;
};

}
