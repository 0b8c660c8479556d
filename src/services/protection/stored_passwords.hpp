#pragma once
// Passwords kept in the desktop's secret store as bcrypt hashes, one per name
// (the front end keeps its recovery password as "screenLockRecoveryPassword").
#include "platform/secrets.hpp"
#include "support/result.hpp"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace corvanta::protection {

using Wait = std::function<void(std::chrono::milliseconds)>;

// Sleeps the calling thread.
void sleep_for(std::chrono::milliseconds duration);

// Hashes the password and stores the hash under the name, replacing an
// earlier one.
Status store_os_password(platform::SecretStore& store, std::string_view name, std::string_view password);

// The stored hash.
Result<std::string> get_stored_os_password(platform::SecretStore& store, std::string_view name);

// Waits 2 seconds after reading the hash, whatever the answer, so that
// guesses cannot be tried quickly; a missing entry is refused at once.
Result<bool> verify_os_password(platform::SecretStore& store, std::string_view name, std::string_view password, const Wait& wait = sleep_for);

// True when the entry was deleted or did not exist.
Result<bool> delete_os_password(platform::SecretStore& store, std::string_view name);

// The user-facing text of a secret store failure.
std::string secret_error_text(const platform::SecretError& error);

}
