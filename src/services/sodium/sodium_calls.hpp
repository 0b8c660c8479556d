#pragma once
// libsodium's calls that the program makes, through a table opened on first
// use instead of a link (support/library_on_demand.hpp).
#include "support/result.hpp"

#include <sodium.h>

namespace corvanta::sodium {

struct SodiumCalls {
    decltype(&::sodium_init) init = nullptr;
    decltype(&::sodium_memcmp) memcmp = nullptr;
    decltype(&::sodium_base642bin) base642bin = nullptr;
    decltype(&::crypto_sign_verify_detached) sign_verify_detached = nullptr;
    decltype(&::crypto_generichash) generichash = nullptr;
    decltype(&::crypto_generichash_init) generichash_init = nullptr;
    decltype(&::crypto_generichash_update) generichash_update = nullptr;
    decltype(&::crypto_generichash_final) generichash_final = nullptr;
};

// The table, or why libsodium is unavailable (LibraryOnDemand::calls).
Result<const SodiumCalls*> sodium_calls();

}
