/*
 * Turns one history entry into bytes and writes them to the path picked through the dialog
 * callback. The entry is looked up by id and takes the audio, image or text route, audio winning
 * when both flags are set. Images and text have their bytes ready before the dialog opens, while
 * audio asks for the path first. A dismissed dialog is the ordinary answer "cancel"; failing to
 * obtain or write the bytes is an error.
 */
#include "services/history/save_to_file.hpp"

#include "storage/data_folder.hpp"
#include "services/history/listing.hpp"
#include "services/http/http_client.hpp"
#include "services/http/url.hpp"
#include "services/text/base64.hpp"
#include "services/text/clip_text.hpp"
#include "support/files.hpp"
#include "support/time_text.hpp"

#include <ctime>
#include <fstream>

namespace corvanta::history_service {

namespace {

// 512 shifted left by 20 bits is 536,870,912 bytes, or 512 MiB.
constexpr std::size_t max_download_bytes = 512u << 20;

}

std::string local_time_stamp() { return local_time_text(std::chrono::system_clock::now(), "%Y-%m-%d-%H%M%S"); }

// Replaces the content of a file that already exists at the path.
Status write_bytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return fail(ErrorKind::Io, "Failed to create " + path.string() + ": " + system_error_text(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a failure that shows only then, such as a full
    // disk, is caught by the check below.
    out.close();
    if (!out)
        return fail(ErrorKind::Io, "Failed to write " + path.string() + ": " + system_error_text(errno));
    return {};
}

Result<std::string> save_chosen(const SaveFileDialog& dialog, const std::string& suggested, std::string_view bytes)
{
    // A dialog without a callback counts as dismissed.
    auto path = dialog.choose ? dialog.choose(suggested) : std::nullopt;
    if (!path)
        return std::string("cancel");
    TRY_STATUS(write_bytes(*path, bytes));
    return std::string("saved");
}

Result<std::string> data_url_bytes(const std::string& value)
{
    if (!text::is_base64_image_data_url(value))
        return fail("Provided string is not a valid base64 image data");
    // Only the text between the first comma and the next one, if there is one, is decoded: of
    // "data:image/png;base64,QUJD,x" that is "QUJD", which gives the bytes "ABC".
    auto comma = value.find(',');
    std::string_view payload = value;
    if (comma != std::string::npos) {
        payload = payload.substr(comma + 1);
        payload = payload.substr(0, payload.find(','));
    }
    auto bytes = TRY(text::base64_decode(payload));
    return std::string(bytes.begin(), bytes.end());
}

namespace {

Result<std::string> save_image(const models::ClipboardHistory& entry, const SaveFileDialog& dialog, const Downloader& download,
    const std::string& stamp)
{
    std::string suggested = "saved_clipboard_image_" + stamp + ".png";
    std::optional<std::string> bytes;
    // The first matching kind decides. An entry marked as image data but without a value does not
    // go on to the file or the link; it ends in the error below.
    if (entry.is_image_data == true) {
        if (entry.value)
            bytes = TRY(data_url_bytes(*entry.value));
    } else if (entry.is_image == true && entry.image_path_full_res) {
        bytes = TRY(read_whole_file(storage::to_absolute_path(*entry.image_path_full_res)));
    } else if (entry.is_link == true && entry.value) {
        auto url = TRY(http::parse_absolute_url(text::ensure_https_url(*entry.value)));
        // The link's own file name, extension included, replaces the stamped default when it has
        // one.
        suggested = last_path_segment(url).value_or(suggested);
        bytes = TRY(download(url));
    }
    if (!bytes)
        return fail("Failed to obtain image data");
    return save_chosen(dialog, suggested, *bytes);
}

Result<std::string> save_mp3(const models::ClipboardHistory& entry, const SaveFileDialog& dialog, const Downloader& download,
    const std::string& stamp)
{
    if (!entry.value)
        return fail("No URL found for MP3 download");
    auto url = TRY(http::parse_absolute_url(*entry.value));
    auto suggested = last_path_segment(url).value_or("audio_" + stamp + ".mp3");
    // Asked before the download, so a dismissed dialog fetches nothing. The file is opened only
    // after the download succeeded, so a failed one leaves an existing file at that path
    // untouched.
    auto path = dialog.choose ? dialog.choose(suggested) : std::nullopt;
    if (!path)
        return std::string("cancel");
    auto body = TRY(download(url));
    TRY_STATUS(write_bytes(*path, body));
    return std::string("saved");
}

}

std::optional<std::string> last_path_segment(std::string_view url)
{
    auto scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return std::nullopt;
    auto rest = url.substr(scheme + 3);
    // Cut first, because a slash inside the query or fragment would otherwise be taken for the
    // last one of the path.
    rest = rest.substr(0, rest.find_first_of("?#"));
    auto slash = rest.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    auto segment = rest.substr(rest.rfind('/') + 1);
    if (segment.empty())
        return std::nullopt;
    return std::string(segment);
}

Result<std::string> download_body(const std::string& url)
{
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        return fail("Only http and https links can be downloaded");
    http::Request request;
    request.url = url;
    request.max_body_bytes = max_download_bytes;
    auto response = http::send(request);
    if (!response)
        return fail(response.error().message);
    // A reply did arrive, but without this check the body of an error page would be saved as if it
    // were the wanted file.
    if (!response->is_success())
        return fail("HTTP status " + std::to_string(response->status) + " for " + url);
    return std::move(response->body);
}

Result<std::string> save_to_file_history_item(const db::Database& database, const std::string& history_id, bool as_image, bool as_mp3,
    const SaveFileDialog& dialog, const Downloader& download)
{
    auto stamp = local_time_stamp();
    auto entry = get_clipboard_history_by_id(database, history_id);
    if (!entry)
        return std::string("History item not found");
    if (as_mp3)
        return save_mp3(*entry, dialog, download, stamp);
    if (as_image)
        return save_image(*entry, dialog, download, stamp);
    if (!entry->value)
        return std::string("History item value is missing");
    return save_chosen(dialog, "saved_clipboard_" + stamp + ".txt", *entry->value);
}

}
