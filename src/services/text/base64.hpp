#pragma once
// Base64 with the standard alphabet of RFC 4648 ("+" and "/").
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/result.hpp"

namespace corvanta::text {

enum class Padding { With, Without };

std::string base64_encode(std::span<const std::uint8_t> bytes, Padding padding = Padding::With);
// Strict: the padding is required and nothing but the alphabet is allowed.
Result<std::vector<std::uint8_t>> base64_decode(std::string_view text);

}
