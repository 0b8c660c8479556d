/*
 * Turns the cached window states into the bytes of the state file and back, and moves those bytes
 * to and from disk. Encoding goes through put and decoding through Reader; both must keep the same
 * field order and widths, because the file carries no field tags. Decoding is all or nothing: the
 * first bad field discards the whole map. Saving writes a sibling file and renames it over the old
 * one, so a failed save leaves the old file as it was.
 */
#include "window-state/state_file.hpp"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace corvanta::window_state {

namespace {

// Appends the value lowest byte first, whatever the machine's byte order. The unsigned type keeps
// sign bits out of the shifts: -2 as a 32-bit integer becomes fe ff ff ff.
template<typename Integer>
void put(std::string& bytes, Integer value)
{
    auto bits = static_cast<std::make_unsigned_t<Integer>>(value);
    for (std::size_t i = 0; i < sizeof(Integer); ++i)
        bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
}

// Cursor over borrowed bytes: the buffer must outlive the reader and the views take_text returns.
// m_at must not pass the end, or the subtraction in left would wrap.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    std::size_t left() const { return m_bytes.size() - m_at; }

    template<typename Integer>
    std::optional<Integer> take()
    {
        if (left() < sizeof(Integer))
            return std::nullopt;
        std::make_unsigned_t<Integer> bits = 0;
        // Without the unsigned char step, a byte of 0x80 or more would sign-extend where char is
        // signed.
        for (std::size_t i = 0; i < sizeof(Integer); ++i)
            bits |= static_cast<decltype(bits)>(static_cast<unsigned char>(m_bytes[m_at + i])) << (8 * i);
        m_at += sizeof(Integer);
        return static_cast<Integer>(bits);
    }
    std::optional<double> take_double()
    {
        auto bits = take<std::uint64_t>();
        return bits ? std::optional(std::bit_cast<double>(*bits)) : std::nullopt;
    }
    std::optional<bool> take_bool()
    {
        auto byte = take<std::uint8_t>();
        if (!byte || *byte > 1)
            return std::nullopt;
        return *byte == 1;
    }
    // Does no check of its own: length must be at most left(), which decode_window_states makes
    // sure of before the call.
    std::string_view take_text(std::size_t length)
    {
        auto text = m_bytes.substr(m_at, length);
        m_at += length;
        return text;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

bool valid_utf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : 4;
        if (extra == 4 || i + extra >= text.size())
            return false;
        // For e2 82 ac, extra is 2 and the mask 0x0f leaves 2; the next bytes add six bits each,
        // giving 0x82 and then 0x20ac.
        std::uint32_t code = extra == 0 ? lead : lead & (0x3f >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3f);
        }
        static constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (c0 80 would decode to 0, below 0x80), values past the last code
        // point and surrogates.
        if (code < smallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

std::optional<WindowState> take_state(Reader& reader)
{
    // One check covers all fields, 2 * 8 + 4 * 4 + 3 = 35 bytes, so the direct dereferences below
    // have a value. The booleans can still be none, for a byte above 1.
    if (reader.left() < encoded_state_size)
        return std::nullopt;
    WindowState state;
    state.width = *reader.take_double();
    state.height = *reader.take_double();
    state.x = *reader.take<std::int32_t>();
    state.y = *reader.take<std::int32_t>();
    state.previous_x = *reader.take<std::int32_t>();
    state.previous_y = *reader.take<std::int32_t>();
    auto maximized = reader.take_bool();
    auto visible = reader.take_bool();
    auto fullscreen = reader.take_bool();
    if (!maximized || !visible || !fullscreen)
        return std::nullopt;
    state.maximized = *maximized;
    state.visible = *visible;
    state.fullscreen = *fullscreen;
    return state;
}

Status io_failure(const std::string& what, const std::filesystem::path& path)
{
    return fail(ErrorKind::Io, what + " " + path.string() + ": " + std::strerror(errno));
}

Status write_file(const std::filesystem::path& path, const std::string& bytes)
{
    // O_TRUNC drops whatever an interrupted save left under this name.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return io_failure("Failed to create", path);
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t done = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (done < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes also counts as a failure, since retrying it could loop for ever.
        if (done <= 0) {
            // The message is built before close, which may overwrite errno.
            auto failed = io_failure("Failed to write", path);
            ::close(fd);
            return failed;
        }
        written += static_cast<std::size_t>(done);
    }
    // The rename must never put a file in place whose bytes are not on disk.
    if (::fsync(fd) != 0) {
        auto failed = io_failure("Failed to flush", path);
        ::close(fd);
        return failed;
    }
    ::close(fd);
    return {};
}

}

void encode_window_state(const WindowState& state, std::string& bytes)
{
    put(bytes, std::bit_cast<std::uint64_t>(state.width));
    put(bytes, std::bit_cast<std::uint64_t>(state.height));
    put(bytes, state.x);
    put(bytes, state.y);
    put(bytes, state.previous_x);
    put(bytes, state.previous_y);
    // Cast because make_unsigned_t in put does not accept bool.
    put(bytes, static_cast<std::uint8_t>(state.maximized));
    put(bytes, static_cast<std::uint8_t>(state.visible));
    put(bytes, static_cast<std::uint8_t>(state.fullscreen));
}

std::string encode_window_states(const StateMap& states)
{
    // 8 bytes for the count, then 8 + key + 35 for each entry: a single entry "main" gives 8 + 8 +
    // 4 + 35 = 55.
    std::size_t size = 8;
    for (const auto& [key, state] : states)
        size += 8 + key.size() + encoded_state_size;
    std::string bytes;
    bytes.reserve(size);
    put(bytes, static_cast<std::uint64_t>(states.size()));
    for (const auto& [key, state] : states) {
        put(bytes, static_cast<std::uint64_t>(key.size()));
        bytes += key;
        encode_window_state(state, bytes);
    }
    return bytes;
}

std::optional<StateMap> decode_window_states(std::string_view bytes)
{
    Reader reader(bytes);
    // The test below divides rather than multiplies, so a huge count cannot overflow it: with 50
    // bytes left, 50 / 43 = 1 and a count of 2 is refused.
    auto count = reader.take<std::uint64_t>();
    // Each entry needs at least its length field and its geometry.
    if (!count || *count > reader.left() / (8 + encoded_state_size))
        return std::nullopt;
    StateMap states;
    for (std::uint64_t i = 0; i < *count; ++i) {
        auto length = reader.take<std::uint64_t>();
        if (!length || *length > reader.left())
            return std::nullopt;
        std::string_view key = reader.take_text(static_cast<std::size_t>(*length));
        auto state = take_state(reader);
        if (!state || !valid_utf8(key))
            return std::nullopt;
        states.insert_or_assign(std::string(key), *state);
    }
    return states;
}

StateMap read_window_states(const std::filesystem::path& folder)
{
    std::ifstream file(folder / state_file_name, std::ios::binary);
    if (!file)
        return {};
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return decode_window_states(bytes).value_or(StateMap{});
}

Status write_window_states(const std::filesystem::path& folder, const WindowStateCache& cache)
{
    if (folder.empty())
        return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return fail(ErrorKind::Io, "Failed to create " + folder.string() + ": " + error.message());
    return cache.with_states([&](const StateMap& states) -> Status {
        auto target = folder / state_file_name;
        // In the same folder, so the rename stays within one file system and replaces the target
        // in one step. Holding the cache also keeps two saves through it from writing this file at
        // once.
        auto temporary = folder / (std::string(state_file_name) + ".new");
        TRY_STATUS(write_file(temporary, encode_window_states(states)));
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            return io_failure("Failed to replace", target);
        return {};
    });
}

}
