/*
 * Runs the audio commands: checking a source and answering with JSON, saving a copy of it where
 * the user chooses, and storing the metadata row of a local MP3. A download is first completed in
 * a temporary file and then copied to the chosen place, so a failed transfer leaves that place
 * untouched. The grant callback is called for a local file only after its checks have passed.
 */
#include "services/link_metadata/audio_commands.hpp"

#include "services/link_metadata/rows.hpp"
#include "services/link_metadata/web_address.hpp"
#include "support/files.hpp"
#include "support/ids.hpp"
#include "support/time_text.hpp"
#include "support/result_text.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace corvanta::link_metadata {

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kDownloadCap = 2ull * 1024u * 1024u * 1024u;
// Far longer than the timeout of an audio check, since the whole file is fetched here.
constexpr auto kDownloadTimeout = 30min;

// A file in the temporary folder that goes away with this object.
class TemporaryFile {
public:
    static Result<TemporaryFile> create()
    {
        std::error_code error;
        auto folder = std::filesystem::temp_directory_path(error);
        if (error)
            return fail(error.message());
        std::string pattern = (folder / "corvanta-audio-XXXXXX").string();
        // mkstemp replaces the six X in place and creates the file, so afterwards pattern holds
        // its real path.
        int descriptor = ::mkstemp(pattern.data());
        if (descriptor < 0)
            return fail(system_error_text(errno));
        return TemporaryFile(descriptor, pattern);
    }
    // The source is left with -1, so its destructor does not close the descriptor that now belongs
    // to the new object.
    TemporaryFile(TemporaryFile&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)), m_path(std::move(other.m_path)) { }
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    ~TemporaryFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

    // Every byte, or the system's error.
    Status write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            // write may take only part of the bytes; the loop drops what was written and tries
            // again with the rest.
            ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return fail(system_error_text(errno));
            bytes.remove_prefix(std::size_t(written));
        }
        return {};
    }
    const std::string& path() const { return m_path; }

private:
    TemporaryFile(int descriptor, std::string path) : m_descriptor(descriptor), m_path(std::move(path)) { }
    int m_descriptor = -1;
    std::string m_path;
};

// Failures after the open are kept in status instead of being returned at once, so the source is
// closed on each of these paths.
Status copy_local(const std::string& path, TemporaryFile& target)
{
    int source = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return fail(system_error_text(errno));
    std::string buffer(64 * 1024, '\0');
    Status status;
    // Ends when a write to the target fails; the end of the file and a failed read leave through
    // the break.
    while (status) {
        ssize_t got = ::read(source, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            status = fail(system_error_text(errno));
        if (got <= 0)
            break;
        status = target.write(std::string_view(buffer.data(), std::size_t(got)));
    }
    ::close(source);
    return status;
}

Status download_web(const std::string& url, TemporaryFile& target, const NetworkOptions& network)
{
    auto request = make_request(network, http::Method::Get, url);
    request.timeout = kDownloadTimeout;
    request.max_body_bytes = kDownloadCap;
    // Starts as success, so a reply without a body is not taken for a write error.
    Status written;
    request.body_sink = [&](std::string_view piece) {
        written = target.write(piece);
        // False after a failed write, so the rest of the body is not wanted.
        return bool(written);
    };
    auto response = http::send(request);
    // Looked at before the response, so a full disk is reported as such and not as whatever the
    // request made of the refused piece.
    TRY_STATUS(written);
    if (!response)
        return fail(response.error().message);
    // By now the body of an error reply may be in the temporary file. The failure makes
    // download_audio return before a save path is asked for, and the file is removed.
    if (!response->is_success())
        return fail("HTTP Error: " + status_text(response->status));
    return {};
}

// Without a host or a last path segment there is no name to take, so the dated default is used.
std::string suggested_web_name(const WebAddress& address)
{
    std::string segment = address.host.empty() ? std::string() : last_segment(address.path);
    return segment.empty() ? default_audio_file_name() : segment;
}

}

std::string default_audio_file_name() { return local_time_text(std::chrono::system_clock::now(), "audio_%Y-%m-%d-%H%M%S.mp3"); }

Result<std::string> validate_audio(const std::string& url_or_path, const GrantLocalFile& grant, const NetworkOptions& network)
{
    bool local = path_exists(url_or_path);
    auto validation = TRY(check_audio_source(url_or_path, network));
    // An invalid source gets no grant, yet still returns its JSON as a success, with the reason in
    // \"error\".
    if (local && validation.is_valid && grant)
        grant(url_or_path);
    return audio_validation_json(validation);
}

Result<std::string> download_audio(const std::string& url_or_path, const ChooseSavePath& choose, const NetworkOptions& network)
{
    auto file = TRY(TemporaryFile::create());
    std::string suggested;
    if (path_exists(url_or_path)) {
        // filename() is empty for a path that ends in a slash, hence the default name.
        std::string name = std::filesystem::path(url_or_path).filename().string();
        suggested = name.empty() ? default_audio_file_name() : name;
        TRY_STATUS(copy_local(url_or_path, file));
    } else {
        auto address = TRY(parse_web_address(url_or_path));
        suggested = suggested_web_name(address);
        TRY_STATUS(download_web(address.href, file, network));
    }
    // Asked only once the temporary file is complete. A missing callback counts as a cancelled
    // choice, which is a successful result and not an error.
    auto chosen = choose ? choose(suggested) : std::nullopt;
    if (!chosen)
        return std::string("cancel");
    std::error_code error;
    // A copy also works when the temporary folder is on another file system, where a rename would
    // fail. A file already at the chosen place is replaced.
    std::filesystem::copy_file(file.path(), *chosen, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        return fail(error.message());
    return std::string("saved");
}

Result<models::LinkMetadata> fetch_path_metadata(const LinkRows& rows, const std::string& file_path, const std::string& item_id,
    std::optional<bool> force_update, const GrantLocalFile& grant)
{
    // Without a forced update a stored row is returned as it is: the file is not looked at and
    // grant is not called.
    if (!force_update.value_or(false))
        if (auto row = rows.get_link_metadata_by_item_id(item_id))
            return std::move(*row);
    // Only this copy is lowered for the \".mp3\" test; the file is opened and stored under the
    // path as given.
    std::string lowered = file_path;
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    if (!lowered.ends_with(".mp3"))
        return fail("The file is not an MP3");
    if (!path_exists(file_path))
        return fail("File does not exist");
    auto tags = read_local_audio_metadata(file_path);
    if (!tags)
        return fail("Failed to read MP3 file: " + tags.error().message);
    if (!tags->is_valid)
        return fail(tags->error.value_or("Invalid audio file"));
    models::LinkMetadata row;
    row.metadata_id = new_id();
    row.item_id = item_id;
    row.link_url = file_path;
    row.link_title = tags->title;
    row.link_track_artist = tags->artist;
    // The same tag fills both titles, so both are empty when the file has none.
    row.link_track_title = tags->title;
    row.link_track_album = tags->album;
    row.link_track_year = tags->year;
    row.link_is_track = true;
    // Stored before the grant, so a row that cannot be saved leaves the file without one.
    if (auto stored = rows.insert_link_metadata(row); !stored)
        return fail_prefixed("Failed to save link metadata: ", std::move(stored).error());
    if (grant)
        grant(file_path);
    return row;
}

}
