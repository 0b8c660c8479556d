/*
 * Builds an Ed25519 key pair from a 32-byte seed and writes keys and signatures in minisign's text
 * format. Both constructors only differ in where the seed comes from and meet in derive(), which
 * fills the three key fields; the const methods just read them. A signature text carries two
 * signatures, one for the content and one that ties the trusted comment to the first.
 */
#include "support/minisign_signer.hpp"

#include <sodium.h>

#include <stdexcept>

namespace corvanta::testing {

namespace {

std::string base64(std::string_view bytes)
{
    // The length from libsodium counts a closing zero byte, which the resize below drops: 3 input
    // bytes need 5, of which 4 are text.
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
        sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);
    return out;
}

template<std::size_t N>
std::string_view bytes_of(const std::array<unsigned char, N>& array)
{
    // Passes the size explicitly, so zero bytes inside a key are kept. The view borrows the array
    // and must not outlive it.
    return { reinterpret_cast<const char*>(array.data()), N };
}

}

MinisignSigner::MinisignSigner()
{
    // A repeated call returns 1, not 0, so only a negative value means failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    std::array<unsigned char, 32> seed {};
    randombytes_buf(seed.data(), seed.size());
    derive(seed);
}

MinisignSigner::MinisignSigner(std::string_view seed_text)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    std::array<unsigned char, 32> seed {};
    // Hashing brings a seed text of any length to exactly 32 bytes.
    crypto_generichash(seed.data(), seed.size(), reinterpret_cast<const unsigned char*>(seed_text.data()), seed_text.size(), nullptr, 0);
    derive(seed);
}

void MinisignSigner::derive(const std::array<unsigned char, 32>& seed)
{
    crypto_sign_seed_keypair(m_public.data(), m_secret.data(), seed.data());
    // Needs m_public filled by the line above. The id is a hash of the public key, so the same
    // seed also gives the same id.
    crypto_generichash(m_key_id.data(), m_key_id.size(), m_public.data(), m_public.size(), nullptr, 0);
}

std::string MinisignSigner::public_key_line() const
{
    // 2 + 8 + 32 = 42 bytes, which encode to 56 characters without padding.
    return base64(std::string("Ed") + std::string(bytes_of(m_key_id)) + std::string(bytes_of(m_public)));
}

std::string MinisignSigner::public_key_file() const
{
    return "untrusted comment: minisign public key\n" + public_key_line() + "\n";
}

std::string MinisignSigner::sign(std::string_view content, SignatureForm form, std::string_view trusted_comment) const
{
    std::string message(content);
    if (form == SignatureForm::Prehashed) {
        // In the prehashed form the signature covers the 64-byte hash of the content instead of
        // the content itself.
        message.assign(crypto_generichash_BYTES_MAX, '\0');
        crypto_generichash(reinterpret_cast<unsigned char*>(message.data()), message.size(),
            reinterpret_cast<const unsigned char*>(content.data()), content.size(), nullptr, 0);
    }
    std::array<unsigned char, crypto_sign_BYTES> signature {};
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(), m_secret.data());
    // Covers the first signature together with the trusted comment, so changing either one makes
    // the second signature fail.
    std::string global_message = std::string(bytes_of(signature)) + std::string(trusted_comment);
    std::array<unsigned char, crypto_sign_BYTES> global {};
    crypto_sign_detached(global.data(), nullptr, reinterpret_cast<const unsigned char*>(global_message.data()), global_message.size(),
        m_secret.data());
    // Tells a verifier whether to hash the content first. The public key line keeps "Ed" for both
    // forms.
    std::string algorithm = form == SignatureForm::Prehashed ? "ED" : "Ed";
    return "untrusted comment: signature from a test key\n"
        + base64(algorithm + std::string(bytes_of(m_key_id)) + std::string(bytes_of(signature))) + "\n"
        + "trusted comment: " + std::string(trusted_comment) + "\n" + base64(bytes_of(global)) + "\n";
}

}
