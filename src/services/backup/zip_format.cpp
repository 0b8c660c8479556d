/*
 * Turns values into the forms the zip format needs and back: a time into packed DOS fields, and
 * raw entry names into UTF-8 text. It also holds the loop that writes a buffer completely to a
 * descriptor. The functions share no state and can be called in any order.
 */
#include "services/backup/zip_format.hpp"

#include "support/files.hpp"

#include <cerrno>
#include <unistd.h>

namespace corvanta::backup::zip {

namespace {

// Code page 437, bytes 0x80 to 0xFF: the encoding of names that do not carry
// the UTF-8 flag.
// clang-format off
constexpr char16_t cp437_high[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

void append_utf8(std::string& out, char16_t code)
{
    // Up to 0x7F takes one byte, up to 0x7FF two and the rest three: 0x00E9 becomes C3 A9. A
    // char16_t from the table never needs four.
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

}

DosTime dos_time(std::chrono::system_clock::time_point moment)
{
    using namespace std::chrono;
    auto day = floor<days>(moment);
    year_month_day date { day };
    hh_mm_ss clock { floor<seconds>(moment - day) };
    int year = int(date.year());
    // The year has seven bits counted from 1980, so 1980 + 127 = 2107 is the last that fits.
    if (year < 1980 || year > 2107)
        return {};
    DosTime result;
    // 2024-03-15 packs as 44 << 9 | 3 << 5 | 15 = 22639. The seconds below are halved to fit five
    // bits, so 13:45:31 gives 28079 and reads back as 13:45:30.
    result.date = uint16_t(((year - 1980) << 9) | (unsigned(date.month()) << 5) | unsigned(date.day()));
    result.time = uint16_t((clock.hours().count() << 11) | (clock.minutes().count() << 5) | (clock.seconds().count() / 2));
    return result;
}

Status write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t done = ::write(fd, bytes.data(), bytes.size());
        // A signal arrived before anything was written, so the same bytes are tried again. Other
        // errors end the loop, with earlier parts already written.
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return fail(ErrorKind::Io, system_error_text(errno));
        bytes.remove_prefix(size_t(done));
    }
    return {};
}

std::string decode_name(std::string_view raw, uint16_t flags)
{
    if (flags & flag_utf8_name)
        return std::string(raw);
    std::string name;
    name.reserve(raw.size());
    for (char byte : raw) {
        auto value = uint8_t(byte);
        // Bytes below 0x80 are taken as ASCII; the others index the table from 0 (0x80) to 127
        // (0xFF). The uint8_t above matters because a plain char may be negative.
        append_utf8(name, value < 0x80 ? char16_t(value) : cp437_high[value - 0x80]);
    }
    return name;
}

}
