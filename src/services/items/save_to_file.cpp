// Writing a saved clip out: the dialog is shown only once the bytes are known.
#include "services/items/items.hpp"

#include "services/http/url.hpp"
#include "services/text/clip_text.hpp"
#include "support/files.hpp"
#include "support/log.hpp"

namespace corvanta::items_service {

namespace {

namespace history = history_service;

// Tries the sources in a fixed order: a data URL held in the value, then the image file on disk,
// then a link to download. An empty optional means the item offers no image source, while an error
// means a source was found but could not be read.
Result<std::optional<std::string>> image_bytes(const Item& item, const history::Downloader& download)
{
    if (item.is_image_data == true) {
        // An item flagged as image data but lacking a value stops here; the file and link cases
        // are not tried for it.
        if (!item.value)
            return std::optional<std::string> {};
        return std::optional { TRY(history::data_url_bytes(*item.value)) };
    }
    if (item.is_image == true && item.image_path_full_res)
        return std::optional { TRY(read_whole_file(*item.image_path_full_res)) };
    if (item.is_link == true && item.value) {
        auto url = TRY(http::parse_absolute_url(text::ensure_https_url(*item.value)));
        return std::optional { TRY(download(url)) };
    }
    return std::optional<std::string> {};
}

Result<std::string> save_image(const Item& item, const history::SaveFileDialog& dialog, const history::Downloader& download,
    const std::string& stamp)
{
    auto bytes = TRY(image_bytes(item, download));
    // The empty optional becomes an error here, before the dialog is opened.
    if (!bytes)
        return fail("Failed to obtain image data");
    return history::save_chosen(dialog, "saved_clipboard_image_" + stamp + ".png", *bytes);
}

// The value may be a local path or a URL. It is tested as a path first, and whatever does not
// exist on disk is parsed as a URL.
Result<std::string> save_audio(const Item& item, const history::SaveFileDialog& dialog, const history::Downloader& download,
    const std::string& stamp)
{
    if (!item.value)
        return fail("No URL found for MP3 download");
    std::string fallback = "audio_" + stamp + ".mp3";
    std::error_code error;
    std::filesystem::path local(*item.value);
    // The overload taking an error code reports trouble without throwing, so a value that cannot
    // be looked up as a path falls through to the URL branch.
    auto status = std::filesystem::status(local, error);
    if (!error && std::filesystem::exists(status)) {
        // A path such as "/music/a.mp3" suggests "a.mp3". A path ending in a slash has an empty
        // filename, so the stamped fallback is used.
        auto name = local.filename().string();
        auto bytes = TRY(read_whole_file(local));
        return history::save_chosen(dialog, name.empty() ? fallback : name, bytes);
    }
    // Unlike the link case in image_bytes, the value is not passed through ensure_https_url, so it
    // must already be an absolute URL.
    auto url = TRY(http::parse_absolute_url(*item.value));
    auto name = history::last_path_segment(url).value_or(fallback);
    auto bytes = TRY(download(url));
    return history::save_chosen(dialog, name, bytes);
}

}

Result<std::string> Items::save_to_file_clip_item(const std::string& item_id, bool as_image, bool as_mp3,
    const history::SaveFileDialog& dialog, const history::Downloader& download) const
{
    // Taken once at the start, so the suggested name reflects the moment of the request and not
    // the end of a download.
    auto stamp = history::local_time_stamp();
    auto item = get_item_by_id(item_id);
    if (!item) {
        log::err("Failed to find item: " + item.error().message);
        return fail("Failed to find item");
    }
    if (as_mp3)
        return save_audio(*item, dialog, download, stamp);
    if (as_image)
        return save_image(*item, dialog, download, stamp);
    // The missing value comes back as a successful result carrying a message, so callers have to
    // compare the text and cannot rely on the error state.
    if (!item->value)
        return std::string("History item value is missing");
    return history::save_chosen(dialog, "saved_clip_" + stamp + ".txt", *item->value);
}

}
