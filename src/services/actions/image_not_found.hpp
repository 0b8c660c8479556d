#pragma once
// The picture copied in place of an image whose file cannot be read: a 612 x 421
// PNG saying the image was not found, as padded Base64.
#include <string>

namespace corvanta::actions {

const std::string& image_not_found_png_base64();

}
