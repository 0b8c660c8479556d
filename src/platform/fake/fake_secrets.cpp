/*
 * Keeps secrets in a map in memory. While a failure is set, each operation returns a copy of it
 * before touching the map, so stored entries survive the failure unchanged.
 */
#include "platform/fake/fake_secrets.hpp"

#include "support/utf8.hpp"

namespace corvanta::platform {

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
    // Checked on reading because neither write() nor put_raw() validates the bytes. The entry
    // stays stored and can still be erased.
    if (!utf8::is_valid(found->second))
        return std::unexpected(SecretError { SecretError::Kind::NotText, {} });
    return found->second;
}

SecretResult<void> FakeSecretStore::erase(std::string_view account)
{
    if (m_failure)
        return std::unexpected(*m_failure);
    // Erasing a missing account reports NoEntry, so a second erase of the same account fails.
    auto found = m_secrets.find(account);
    if (found == m_secrets.end())
        return std::unexpected(SecretError { SecretError::Kind::NoEntry, {} });
    m_secrets.erase(found);
    return {};
}

}
