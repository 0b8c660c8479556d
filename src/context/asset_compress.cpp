// Packing only (the build's asset pack and tests): apart from the reading
// side, so that the program itself never links the compressor.
#include "context/assets.hpp"

#include <brotli/encode.h>

namespace corvanta::context {

std::string brotli_compress(std::string_view bytes, int quality)
{
    size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
    std::string output(size ? size : 16, '\0');
    size = output.size();
    BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
        reinterpret_cast<const uint8_t*>(bytes.data()), &size, reinterpret_cast<uint8_t*>(output.data()));
    output.resize(size);
    return output;
}

}
