// Packing only (the build's asset pack and tests): apart from the reading
// side, so that the program itself never links the compressor.
#include "context/assets.hpp"

#include <zlib.h>

namespace corvanta::context {

std::string compress_asset(std::string_view bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string output(size, '\0');
    compress2(reinterpret_cast<Bytef*>(output.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
        static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    output.resize(size);
    return output;
}

}
