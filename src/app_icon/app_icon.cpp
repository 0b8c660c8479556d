/*
 * Finds the carried PNG of a size and decodes it; a size not carried is an error.
 */
#include "app_icon/app_icon.hpp"

namespace corvanta::app_icon {

Result<images::RgbaImage> rgba(std::uint32_t size)
{
    auto data = png(size);
    if (data.empty())
        return fail(ErrorKind::Invalid, "the icon is not carried in " + std::to_string(size) + " px");
    return images::decode_rgba_as(data, images::ImageFormat::Png);
}

}
