#pragma once
// A stable, anonymous identifier of the computer: the first 24 lowercase hex
// characters of HMAC-SHA-256 over the machine identity, keyed with the
// program's fixed device-id key.
#include "support/result.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace corvanta::protection {

// Reads the machine identity from `machine_id_file`; a missing, unreadable or
// empty file fails with "Empty result machine ID".
Result<std::string> get_device_id(const std::filesystem::path& machine_id_file = "/etc/machine-id");

// The identifier for a machine identity and a key.
std::string device_id_for(std::string_view machine_id, std::string_view key);

}
