/*
 * Decides which files on disk the local-file scheme may serve and reads the address, byte range
 * and type of such a request. Grants and checks both work on canonical paths, so a link is judged
 * by its target and not by its own place. The folder list and the set of single files share one
 * mutex, and paths are resolved before it is taken so that slow disk access does not hold up other
 * threads.
 */
#include "context/local_files.hpp"

#include "context/asset_server.hpp"

#include <algorithm>
#include <charconv>

namespace corvanta::context {

namespace {

struct MediaType {
    std::string_view extension;
    std::string_view type;
};

constexpr MediaType media_types[] = {
    {"png", "image/png"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"gif", "image/gif"},
    {"webp", "image/webp"}, {"svg", "image/svg+xml"}, {"bmp", "image/bmp"}, {"ico", "image/vnd.microsoft.icon"},
    {"avif", "image/avif"}, {"mp3", "audio/mpeg"}, {"wav", "audio/wav"}, {"ogg", "audio/ogg"},
    {"oga", "audio/ogg"}, {"m4a", "audio/mp4"}, {"aac", "audio/aac"}, {"flac", "audio/flac"},
    {"opus", "audio/opus"}, {"mp4", "video/mp4"}, {"webm", "video/webm"},
};

// Follows links and needs the path to exist; a missing or unreadable one gives nothing.
std::optional<std::filesystem::path> resolved(const std::filesystem::path& path)
{
    std::error_code error;
    auto real = std::filesystem::canonical(path, error);
    if (error)
        return std::nullopt;
    return real;
}

// Compares whole path components, so "/data/clip" does not contain "/data/clips/a.png". The folder
// itself does not count as inside.
bool inside(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    auto [folder_end, file_at] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return folder_end == folder.end() && file_at != file.end();
}

// The whole text must be digits: empty text, a sign, trailing characters or a value beyond 64 bits
// give nothing.
std::optional<std::uint64_t> number(std::string_view text)
{
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}

// Replaces the earlier folders as a whole; files granted one by one stay granted.
void LocalFileGrants::set_folders(const std::vector<std::filesystem::path>& folders)
{
    std::vector<std::filesystem::path> real;
    for (const auto& folder : folders) {
        // The folders may not exist yet; the files are resolved when asked for.
        std::error_code error;
        auto path = std::filesystem::weakly_canonical(folder, error);
        if (!error)
            real.push_back(path);
    }
    std::lock_guard lock(m_mutex);
    m_folders = std::move(real);
}

// Allows one existing file; a path that cannot be resolved is passed over silently, so a file must
// exist before it is granted.
void LocalFileGrants::grant(const std::filesystem::path& path)
{
    auto real = resolved(path);
    if (!real)
        return;
    std::lock_guard lock(m_mutex);
    m_files.insert(*real);
}

// Resolves again on every call, so a link that was redirected since the grant is judged by where
// it points now. Folders and other things that are not regular files are refused even when
// granted.
bool LocalFileGrants::allows(const std::filesystem::path& path) const
{
    auto real = resolved(path);
    std::error_code error;
    if (!real || !std::filesystem::is_regular_file(*real, error))
        return false;
    std::lock_guard lock(m_mutex);
    if (m_files.contains(*real))
        return true;
    return std::any_of(m_folders.begin(), m_folders.end(), [&](const auto& folder) { return inside(folder, *real); });
}

Result<std::filesystem::path> local_file_path(std::string_view request_uri)
{
    std::string_view rest = request_uri;
    if (size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
        size_t slash = rest.find('/', scheme + 3);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    rest = rest.substr(0, rest.find('?'));
    rest = rest.substr(0, rest.find('#'));
    std::string path = percent_decode(rest);
    if (!path.starts_with('/'))
        path = "/" + path;
    // A bare "/" names no file, and a NUL would cut the path short in system calls.
    if (path.size() < 2 || path.find('\0') != std::string::npos)
        return fail(ErrorKind::Invalid, "not a file address");
    return std::filesystem::path(path).lexically_normal();
}

// Both ends of the result are inclusive. For a size of 1000, "bytes=900-" gives 900 to 999 and
// "bytes=0-4999" is clipped to 0 to 999. Several ranges, an empty file or a start at or past the
// end give nothing.
std::optional<ByteRange> parse_byte_range(std::string_view header, std::uint64_t size)
{
    constexpr std::string_view prefix = "bytes=";
    if (!header.starts_with(prefix) || header.find(',') != std::string_view::npos || size == 0)
        return std::nullopt;
    std::string_view wanted = header.substr(prefix.size());
    size_t dash = wanted.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    auto first = number(wanted.substr(0, dash));
    auto last = number(wanted.substr(dash + 1));
    if (!first) {
        // "bytes=-N": the last N bytes.
        if (!last || *last == 0)
            return std::nullopt;
        // The min keeps the subtraction from wrapping: with size 1000, "-200" starts at 800 and
        // "-5000" at 0.
        return ByteRange{size - std::min(*last, size), size - 1};
    }
    if (*first >= size || (last && *last < *first))
        return std::nullopt;
    return ByteRange{*first, last ? std::min(*last, size - 1) : size - 1};
}

// Goes by the name alone, ignoring case, and never opens the file; an extension not listed gets
// the generic binary type.
std::string media_type_for_file(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& entry : media_types)
        if (entry.extension == extension)
            return std::string(entry.type);
    return "application/octet-stream";
}

}
