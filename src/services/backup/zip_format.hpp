#pragma once
// Byte-level details of the zip format shared by the writer and the reader.
#include "support/result.hpp"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvanta::backup::zip {

inline constexpr uint32_t local_header_signature = 0x04034b50;
inline constexpr uint32_t central_header_signature = 0x02014b50;
inline constexpr uint32_t end_record_signature = 0x06054b50;
inline constexpr size_t local_header_size = 30;
inline constexpr size_t central_header_size = 46;
inline constexpr size_t end_record_size = 22;

inline constexpr uint16_t method_stored = 0;
inline constexpr uint16_t method_deflate = 8;
inline constexpr uint16_t method_bzip2 = 12;
inline constexpr uint16_t method_zstd = 93;

inline constexpr uint16_t flag_encrypted = 1u << 0;
inline constexpr uint16_t flag_utf8_name = 1u << 11;

inline void put16(std::string& out, uint16_t value)
{
    out.push_back(char(value & 0xff));
    out.push_back(char(value >> 8));
}

inline void put32(std::string& out, uint32_t value)
{
    put16(out, uint16_t(value & 0xffff));
    put16(out, uint16_t(value >> 16));
}

inline uint16_t get16(std::string_view bytes, size_t at)
{
    return uint16_t(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8));
}

inline uint32_t get32(std::string_view bytes, size_t at)
{
    return uint32_t(get16(bytes, at)) | (uint32_t(get16(bytes, at + 2)) << 16);
}

// MS-DOS date and time fields of a moment, read as calendar time in UTC;
// outside 1980..2107 the format's earliest moment, 1980-01-01 00:00:00.
struct DosTime {
    uint16_t time = 0;
    uint16_t date = (0 << 9) | (1 << 5) | 1;
};
DosTime dos_time(std::chrono::system_clock::time_point moment);

// Writes all bytes to the file descriptor, retrying short writes.
Status write_all(int fd, std::string_view bytes);

// Decodes an entry name: UTF-8 when the entry says so, else code page 437.
std::string decode_name(std::string_view raw, uint16_t flags);

}
