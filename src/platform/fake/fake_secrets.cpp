#include "platform/fake/fake_secrets.hpp"

#include <cstdint>

namespace corvanta::platform {

namespace {

bool is_utf8(std::string_view text)
{
    size_t pending = 0;
    for (char c : text) {
        auto byte = uint8_t(c);
        if (pending > 0) {
            if ((byte & 0xC0) != 0x80)
                return false;
            --pending;
        } else if (byte >= 0x80) {
            pending = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC2 ? 1 : 4;
            if (pending == 4 || byte > 0xF4)
                return false;
        }
    }
    return pending == 0;
}

}

SecretResult<void> FakeSecretStore::write(std::string_view account, std::string_view secret)
{
    if (m_failure)
        return std::unexpected(*m_failure);
    m_secrets.insert_or_assign(std::string(account), std::string(secret));
    return {};
}

SecretResult<std::string> FakeSecretStore::read(std::string_view account)
{
    if (m_failure)
        return std::unexpected(*m_failure);
    auto found = m_secrets.find(account);
    if (found == m_secrets.end())
        return std::unexpected(SecretError { SecretError::Kind::NoEntry, {} });
    if (!is_utf8(found->second))
        return std::unexpected(SecretError { SecretError::Kind::NotText, {} });
    return found->second;
}

SecretResult<void> FakeSecretStore::erase(std::string_view account)
{
    if (m_failure)
        return std::unexpected(*m_failure);
    auto found = m_secrets.find(account);
    if (found == m_secrets.end())
        return std::unexpected(SecretError { SecretError::Kind::NoEntry, {} });
    m_secrets.erase(found);
    return {};
}

}
