/*
 * Fills a table with the addresses of the libsodium functions the program calls and hands out a
 * pointer to it, or the reason the library is unavailable.
 */
#include "services/sodium/sodium_calls.hpp"

#include "support/library_on_demand.hpp"

namespace corvanta::sodium {

Result<const SodiumCalls*> sodium_calls()
{
    // As a local static it is constructed once, even when several threads make the first call
    // together.
    static const LibraryOnDemand<SodiumCalls> library("libsodium.so.23", [](SodiumCalls& calls) {
        return std::vector<LibrarySymbol> {
            library_symbol("sodium_init", calls.init),
            library_symbol("sodium_memcmp", calls.memcmp),
            library_symbol("sodium_base642bin", calls.base642bin),
            library_symbol("crypto_sign_verify_detached", calls.sign_verify_detached),
            library_symbol("crypto_generichash", calls.generichash),
            library_symbol("crypto_generichash_init", calls.generichash_init),
            library_symbol("crypto_generichash_update", calls.generichash_update),
            library_symbol("crypto_generichash_final", calls.generichash_final),
        };
    });
    return library.calls();
}

}
