/*
 * Derives the computer's identifier by trimming the machine identity read from a file and hashing
 * it with the key set by the build. The same identity and key give the same result, so changing
 * either gives the computer a new identifier.
 */
#include "services/protection/device_id.hpp"

#include "support/files.hpp"

#include <glib.h>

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
    gchar* hex = g_compute_hmac_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(key.data()), key.size(),
        reinterpret_cast<const guchar*>(machine_id.data()), machine_id.size());
    // A SHA-256 digest has 64 hex characters, so 24 are there to copy. GLib allocated the text,
    // hence the g_free after the copy.
    std::string text(hex, identifier_length);
    g_free(hex);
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
