#pragma once
// An in-memory secret store for tests; any operation can be made to fail.
#include "platform/secrets.hpp"

#include <map>
#include <optional>

namespace corvanta::platform {

class FakeSecretStore final : public SecretStore {
public:
    SecretResult<void> write(std::string_view account, std::string_view secret) override;
    SecretResult<std::string> read(std::string_view account) override;
    SecretResult<void> erase(std::string_view account) override;

    // Every following operation fails with this error until cleared.
    void fail_with(std::optional<SecretError> error) { m_failure = std::move(error); }
    // Stores raw bytes, as another program could have left them.
    void put_raw(std::string account, std::string bytes) { m_secrets[std::move(account)] = std::move(bytes); }
    size_t size() const { return m_secrets.size(); }

private:
    std::map<std::string, std::string, std::less<>> m_secrets;
    std::optional<SecretError> m_failure;
};

}
