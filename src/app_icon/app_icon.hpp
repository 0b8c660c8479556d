#pragma once
// The program's icon (data/icons/corvanta.svg), carried as PNG renderings so
// the windows and the tray show it wherever the program runs from; installed,
// the icon theme holds the same picture under `icon_name`.
#include "services/images/image.hpp"

#include <cstdint>
#include <span>

namespace corvanta::app_icon {

inline constexpr const char* icon_name = "corvanta";

// The carried sizes (square, in pixels), smallest first.
std::span<const std::uint32_t> carried_sizes();
// The PNG rendering of a carried size; empty for any other size.
std::span<const std::uint8_t> png(std::uint32_t size);
// The rendering of a carried size, decoded.
Result<images::RgbaImage> rgba(std::uint32_t size);

}
