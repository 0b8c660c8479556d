#pragma once
// Compression of written entries (raw deflate) and streaming decompression of
// read entries (stored, deflate, bzip2, zstd).
#include "support/result.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace corvanta::backup::zip {

// Hands out the next chunk of compressed data; an empty chunk means the end.
using ChunkSource = std::function<Result<std::string_view>()>;
// Takes the next chunk of uncompressed data.
using ChunkSink = std::function<Status(std::string_view)>;

Result<std::string> deflate_raw(std::string_view data, int level);

bool method_supported(uint16_t method);

Status decompress(uint16_t method, const ChunkSource& source, const ChunkSink& sink);

uint32_t crc32_update(uint32_t crc, std::string_view data);

}
