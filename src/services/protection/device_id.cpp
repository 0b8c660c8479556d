#include "services/protection/device_id.hpp"

#include "support/files.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#ifndef CORVANTA_DEVICE_ID_KEY
#error "CORVANTA_DEVICE_ID_KEY is set by the build"
#endif

namespace corvanta::protection {

namespace {

constexpr size_t identifier_length = 24;
constexpr size_t machine_id_limit = 4096;

}

std::string device_id_for(std::string_view machine_id, std::string_view key)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digest_length = 0;
    HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(machine_id.data()), machine_id.size(), digest, &digest_length);
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < digest_length && text.size() < identifier_length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xF];
    }
    return text;
}

Result<std::string> get_device_id(const std::filesystem::path& machine_id_file)
{
    auto content = read_whole_file(machine_id_file, machine_id_limit);
    if (!content)
        return fail("Empty result machine ID");
    // The file holds the identity followed by a newline.
    auto end = content->find_last_not_of(" \t\r\n");
    if (end == std::string::npos)
        return fail("Empty result machine ID");
    return device_id_for(std::string_view(*content).substr(0, end + 1), CORVANTA_DEVICE_ID_KEY);
}

}
