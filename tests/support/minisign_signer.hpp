#pragma once
// Makes minisign keys and signatures for tests (libsodium), so the verifier
// is tested against files signed the way release files are.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvanta::testing {

enum class SignatureForm { Prehashed, Legacy };

class MinisignSigner {
public:
    MinisignSigner();                             // a fresh random key
    explicit MinisignSigner(std::string_view seed);  // the same key for the same seed text

    std::string public_key_line() const;  // the "RW..." line
    std::string public_key_file() const;  // comment line and key line
    // The text of a ".minisig" file for `content`.
    std::string sign(std::string_view content, SignatureForm form, std::string_view trusted_comment = "timestamp:0") const;

private:
    void derive(const std::array<unsigned char, 32>& seed);

    std::array<unsigned char, 32> m_public {};
    std::array<unsigned char, 64> m_secret {};
    std::array<unsigned char, 8> m_key_id {};
};

}
