/*
 * Keeps a bcrypt hash of each named password in the secret store and checks later guesses against
 * it, so the plain password does not reach the store. Every store operation first passes its name
 * through check_name, and secret_error_text turns a SecretError into the message the caller gets.
 * Verification reuses the read path, then waits, then compares.
 */
#include "services/protection/stored_passwords.hpp"

#include "services/protection/password_hash.hpp"

#include <thread>

namespace corvanta::protection {

namespace {

using platform::SecretError;

constexpr std::chrono::milliseconds verify_delay { 2000 };

// A NUL would cut the name short in the store and address another entry.
Status check_name(std::string_view name)
{
    if (name.find('\0') != std::string_view::npos)
        return fail(ErrorKind::Invalid, secret_error_text({ SecretError::Kind::Failure, "the name holds a NUL character" }));
    return {};
}

// Turns the store's result into the program's own. The error kind survives only as wording, so
// code that must branch on the kind has to look at the raw result first.
template<typename T>
Result<T> as_result(platform::SecretResult<T>&& result)
{
    if (!result)
        return fail(secret_error_text(result.error()));
    if constexpr (std::is_void_v<T>)
        return {};
    else
        return std::move(*result);
}

}

void sleep_for(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

std::string secret_error_text(const SecretError& error)
{
    switch (error.kind) {
    case SecretError::Kind::NoEntry: return "No matching entry found in secure storage";
    case SecretError::Kind::Unreachable: return "Couldn't access platform secure storage: " + error.detail;
    case SecretError::Kind::NotText: return "Password cannot be UTF-8 encoded";
    case SecretError::Kind::Failure: break;
    }
    // Failure breaks out of the switch instead of returning inside it, so a kind outside the list
    // would get this text too.
    return "Platform secure storage failure: " + error.detail;
}

Status store_os_password(platform::SecretStore& store, std::string_view name, std::string_view password)
{
    TRY_STATUS(check_name(name));
    auto hash = TRY(bcrypt_hash_password(password));
    return as_result(store.write(name, hash));
}

Result<std::string> get_stored_os_password(platform::SecretStore& store, std::string_view name)
{
    TRY_STATUS(check_name(name));
    return as_result(store.read(name));
}

Result<bool> verify_os_password(platform::SecretStore& store, std::string_view name, std::string_view password, const Wait& wait)
{
    auto hash = TRY(get_stored_os_password(store, name));
    // A malformed hash takes the wait as well, because the hash is parsed only in the comparison
    // that follows.
    wait(verify_delay);
    return bcrypt_verify_password(password, hash);
}

Result<bool> delete_os_password(platform::SecretStore& store, std::string_view name)
{
    TRY_STATUS(check_name(name));
    auto erased = store.erase(name);
    // Tested on the raw error, before the kind is lost, so that deleting twice succeeds both
    // times.
    if (!erased && erased.error().kind != SecretError::Kind::NoEntry)
        return fail(secret_error_text(erased.error()));
    return true;
}

}
