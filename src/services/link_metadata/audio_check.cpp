/*
 * Decides whether a path or web address can serve as an audio source and gathers its track tags.
 * An existing path is read from disk. For anything else a first GET finds the final address, a
 * HEAD gives the length, and ranged GETs then look for a tag until one is found. An unsuitable
 * source is a successful Result with is_valid false, while a failed request or read is a failed
 * Result. A source without a tag is still valid.
 */
#include "services/link_metadata/audio_check.hpp"

#include "services/link_metadata/web_address.hpp"
#include "support/files.hpp"
#include "support/log.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanta::link_metadata {

namespace {

using namespace std::chrono_literals;

// A server that ignores Range sends the whole file; tags sit at its start,
// so the rest is never needed.
constexpr std::size_t kRangeCap = 16u * 1024u * 1024u;
// Set on each request separately. One check can send up to nine: the first GET, the HEAD and seven
// ranges.
constexpr auto kAudioTimeout = 30s;
// tag_search_ranges puts these last and in this order, and search_tag turns a range's index back
// into an entry here, so both must change together.
constexpr std::array<std::uint32_t, 5> kPrefixSeries { 1000, 10000, 100000, 200000, 400000 };

// Closes the file on every return path of read_local_audio_metadata. A failed open can be stored
// too, since a negative descriptor is left alone.
struct FileCloser {
    int descriptor = -1;
    ~FileCloser()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
};

// The braces fill AudioValidation by position, here and in without_tags, so reordering its fields
// means changing both.
AudioValidation invalid(std::string error, std::string src) { return { false, {}, std::move(error), std::move(src), {}, {}, {} }; }

AudioValidation without_tags(std::string src) { return { true, {}, {}, std::move(src), {}, {}, {} }; }

// Empty both when the tag lacks the frame and when the frame has no text.
std::optional<std::string> frame_text(const id3::Tag& tag, std::string_view id)
{
    const auto* frame = tag.first(id);
    return frame ? frame->text : std::nullopt;
}

Result<std::uint64_t> parse_content_length(const std::string& value)
{
    // Tab and the characters 32 to 126 pass; anything else is refused as not being text, before
    // the digits are looked at.
    for (unsigned char c : value)
        if (c != '\t' && (c < 32 || c > 126))
            return fail("Failed to convert Content-Length to string: failed to convert header to a str");
    std::string_view digits = value;
    // from_chars takes no plus sign, so one is removed first: \"+42\" gives 42, while a lone \"+\"
    // leaves no digits and is refused below.
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    if (value.empty())
        return fail("Failed to parse Content-Length as u64: cannot parse integer from empty string");
    std::uint64_t length = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    // from_chars stops at the first character that is no digit without reporting an error. For
    // \"12a\" it reads 12 and stops early, so the end position must be compared as well.
    if (digits.empty() || (error == std::errc() && end != digits.data() + digits.size()) || error == std::errc::invalid_argument)
        return fail("Failed to parse Content-Length as u64: invalid digit found in string");
    // 18446744073709551615 is the largest length accepted; one more ends here.
    if (error == std::errc::result_out_of_range)
        return fail("Failed to parse Content-Length as u64: number too large to fit in target type");
    return length;
}

Result<std::uint64_t> announced_length(const NetworkOptions& network, const std::string& address)
{
    auto request = make_request(network, http::Method::Head, address);
    request.timeout = kAudioTimeout;
    auto response = http::send(request);
    if (!response)
        return fail("Failed to send HEAD request: " + response.error().message);
    if (!response->is_success())
        return fail("HEAD request failed with status: " + status_text(response->status));
    auto value = response->header("content-length");
    if (!value)
        return fail("Content-Length header not found");
    return parse_content_length(*value);
}

Result<std::string> fetch_byte_range(const NetworkOptions& network, const std::string& address, const std::string& range)
{
    auto request = make_request(network, http::Method::Get, address);
    request.headers = { { "Range", range } };
    request.timeout = kAudioTimeout;
    request.max_body_bytes = kRangeCap;
    // A longer body is cut at the cap instead of failing the request, so a reply holding the whole
    // file can still be searched.
    request.body_handling = http::BodyHandling::Truncate;
    auto response = http::send(request);
    if (!response)
        return fail(response.error().message);
    return std::move(response->body);
}

Result<AudioValidation> search_tag(const NetworkOptions& network, const std::string& address)
{
    auto length = TRY(announced_length(network, address));
    auto ranges = tag_search_ranges(length);
    // A length of 5000 gives seven ranges, so the series starts at index 2; a length of 100 gives
    // six, without the range at the file's end, and it starts at 1.
    const std::size_t first_of_series = ranges.size() - kPrefixSeries.size();
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // A failed request ends the whole search, whereas a piece without a tag just leads to the
        // next range.
        auto bytes = TRY(fetch_byte_range(network, address, ranges[i]));
        auto tag = id3::read_tag(bytes);
        if (!tag)
            continue;
        if (i >= first_of_series)
            log::out("ID3v1 tags found in " + std::to_string(kPrefixSeries[i - first_of_series]) + " byte chunk");
        return track_metadata_from_id3_tag(*tag, address);
    }
    return without_tags(address);
}

// Only the final address matters of the first request, so its body is never read.
Result<AudioValidation> check_web_source(const std::string& source, const NetworkOptions& network)
{
    auto given = TRY(parse_web_address(source));
    auto request = make_request(network, http::Method::Get, given.href);
    request.timeout = kAudioTimeout;
    request.body_handling = http::BodyHandling::Skip;
    auto response = http::send(request);
    if (!response)
        return fail(response.error().message);
    auto final_address = TRY(parse_web_address(response->effective_url));
    // Tested on the address the request ended at, so an http address that redirects to https can
    // pass.
    if (final_address.scheme != "https")
        return invalid("URL is not HTTPS", final_address.href);
    if (!is_mp3_audio_path(final_address.path))
        return invalid("Invalid file type", final_address.href);
    return search_tag(network, final_address.href);
}

}

std::string audio_validation_json(const AudioValidation& validation)
{
    auto value = [](const std::optional<std::string>& text) { return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr); };
    // ordered_json keeps the keys in the order of insertion; a plain json object would sort them.
    nlohmann::ordered_json json;
    json["is_valid"] = validation.is_valid;
    json["title"] = value(validation.title);
    json["error"] = value(validation.error);
    json["src"] = validation.src;
    json["album"] = value(validation.album);
    json["year"] = value(validation.year);
    json["artist"] = value(validation.artist);
    // Tag text may hold bytes that are not UTF-8. The replace handler substitutes them, where the
    // default one would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<std::string> tag_search_ranges(std::uint64_t length)
{
    std::vector<std::string> ranges { "bytes=0-10240" };
    // The last 128 bytes: a length of 1000 gives \"bytes=872-999\", as range ends are inclusive.
    // Below 128 the unsigned subtraction would wrap around, so the range is left out.
    if (length > 127)
        ranges.push_back("bytes=" + std::to_string(length - 128) + "-" + std::to_string(length - 1));
    for (auto n : kPrefixSeries)
        ranges.push_back("bytes=0-" + std::to_string(n));
    return ranges;
}

std::optional<std::string> year_from_text(std::string_view text)
{
    // \"02004\" becomes \"2004\", but \"0000\" becomes empty and so yields no year.
    while (text.starts_with('0'))
        text.remove_prefix(1);
    // A second sign after the plus is refused here, because from_chars would read the rest of
    // \"+-5\" as -5.
    std::string_view digits = text.starts_with('+') ? text.substr(1) : text;
    if (digits.empty() || (text.starts_with('+') && (digits[0] == '-' || digits[0] == '+')))
        return std::nullopt;
    std::int32_t year = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    // The whole text has to be the number: \"2004-05\" stops at the dash and yields nothing.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return std::to_string(year);
}

AudioValidation track_metadata_from_id3_tag(const id3::Tag& tag, std::string src)
{
    AudioValidation result = without_tags(std::move(src));
    result.title = frame_text(tag, "TIT2");
    result.album = frame_text(tag, "TALB");
    result.artist = frame_text(tag, "TPE1");
    // Text that is no number leaves just the year empty; the other tags are kept.
    if (auto year = frame_text(tag, "TYER"))
        result.year = year_from_text(*year);
    return result;
}

bool is_audio_file_extension(std::string_view path)
{
    std::string extension(path_extension(path));
    // Lowers ASCII letters only, whatever the locale: 'M' (77) becomes 'm' (109).
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return extension == "mp3" || extension == "wav" || extension == "ogg" || extension == "flac";
}

// Compares case as it stands, unlike the check for local files, so \".MP3\" in a web address is
// refused.
bool is_mp3_audio_path(std::string_view url_path) { return path_extension(url_path) == "mp3"; }

// stat follows symbolic links, so a dangling link counts as absent, as does a path that cannot be
// examined.
bool path_exists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

Result<AudioValidation> read_local_audio_metadata(const std::string& path)
{
    if (!is_audio_file_extension(path))
        return invalid("Invalid file type", path);
    FileCloser file { ::open(path.c_str(), O_RDONLY | O_CLOEXEC) };
    if (file.descriptor < 0)
        return fail(system_error_text(errno));
    struct stat info {};
    if (::fstat(file.descriptor, &info) != 0)
        return fail(system_error_text(errno));
    // read_at can only answer with bytes or nothing, so a system error is carried out of it
    // through this variable.
    int read_error = 0;
    auto read_at = [&](std::uint64_t offset, std::size_t length) -> std::optional<std::string> {
        // Tested before the buffer is allocated, so a length beyond the file's end costs no
        // memory. Subtracting avoids an overflow of offset + length: with size 1000 and offset
        // 900, a length of 200 exceeds the 100 left.
        if (S_ISREG(info.st_mode) && (offset > std::uint64_t(info.st_size) || length > std::uint64_t(info.st_size) - offset))
            return std::nullopt;
        std::string bytes(length, '\0');
        std::size_t done = 0;
        while (done < length) {
            // pread may return fewer bytes than asked for, so the loop continues behind those
            // already read. A result of 0 is the end of the file and yields nothing, without
            // counting as an error.
            ssize_t got = ::pread(file.descriptor, bytes.data() + done, length - done, off_t(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                read_error = errno;
            if (got <= 0)
                return std::nullopt;
            done += std::size_t(got);
        }
        return bytes;
    };
    auto tag = id3::read_tag(read_at);
    // Looked at before the tag, so a failed read is not mistaken for a file without tags.
    if (read_error)
        return fail(system_error_text(read_error));
    return tag ? track_metadata_from_id3_tag(*tag, path) : without_tags(path);
}

Result<AudioValidation> check_audio_source(const std::string& source, const NetworkOptions& network)
{
    if (path_exists(source))
        return read_local_audio_metadata(source);
    return check_web_source(source, network);
}

}
