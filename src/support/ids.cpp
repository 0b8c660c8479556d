/*
 * Draws 21 random bytes from the kernel and maps each to one symbol of a 64-character alphabet,
 * which gives 21 * 6 = 126 random bits.
 */
#include "support/ids.hpp"

#include <array>
#include <random>
#include <sys/random.h>

namespace corvanta {

std::string new_id()
{
    static constexpr char alphabet[] = "_-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::array<unsigned char, 21> bytes {};
    size_t filled = 0;
    while (filled < bytes.size()) {
        // getrandom may return fewer bytes than asked, so each call continues after those already
        // filled.
        ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got > 0)
            filled += static_cast<size_t>(got);
    }
    std::string id(bytes.size(), '_');
    // 64 symbols: the low six bits of each byte pick one without bias.
    for (size_t i = 0; i < bytes.size(); ++i)
        id[i] = alphabet[bytes[i] & 63];
    return id;
}

}
