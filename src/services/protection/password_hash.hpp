#pragma once
// bcrypt password hashes in their text form: "$2b$12$", 22 characters of salt
// and 31 of hash. Only the hash is ever kept; passwords are never logged.
#include "support/result.hpp"

#include <string>
#include <string_view>

namespace corvanta::protection {

inline constexpr unsigned default_bcrypt_cost = 12;

// A fresh 16-byte salt from the system's random source for every hash. Bytes
// past the 72nd are ignored, as bcrypt does; a NUL character is refused
// because the hash would silently stop there.
Result<std::string> bcrypt_hash_password(std::string_view password, unsigned cost = default_bcrypt_cost);

// True when the password matches; a malformed hash is an error, a wrong
// password is not. Accepts the versions 2a, 2b, 2x and 2y and costs 4 to 31.
Result<bool> bcrypt_verify_password(std::string_view password, std::string_view hash);

}
