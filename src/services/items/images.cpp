// Item images: the file in the item's folder, its preview in the row, and
// the copies made from history entries.
#include "services/items/items.hpp"

#include "storage/data_folder.hpp"
#include "db/row_cursor.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"
#include "services/history/capture.hpp"
#include "services/history/image_cleanup.hpp"
#include "services/images/image.hpp"
#include "services/images/resize.hpp"
#include "services/text/base64.hpp"
#include "support/files.hpp"
#include "support/ids.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>

namespace corvanta::items_service {

namespace fs = std::filesystem;

namespace {

// In pixels. raster_preview compares only the width with it when deciding whether to scale.
constexpr std::uint32_t preview_box = 400;

struct ImageKind {
    std::string_view extension;
    std::optional<images::ImageFormat> format; // none: SVG, kept as it is
};

// The extensions an image file from disk may have.
constexpr std::array<ImageKind, 7> disk_kinds = { {
    { "png", images::ImageFormat::Png },
    { "jpg", images::ImageFormat::Jpeg },
    { "jpeg", images::ImageFormat::Jpeg },
    { "gif", images::ImageFormat::Gif },
    { "webp", images::ImageFormat::WebP },
    { "bmp", images::ImageFormat::Bmp },
    { "svg", std::nullopt },
} };

// The types a page may upload, compared exactly.
struct UploadKind {
    // The type as the page states it. It selects the decoder and, through `kind`, the extension of
    // the stored file.
    std::string_view mime;
    ImageKind kind;
};
// Narrower than disk_kinds: there is no BMP entry, so a BMP can be attached from disk but not
// uploaded. The two JPEG spellings keep different extensions, "jpeg" and "jpg".
constexpr std::array<UploadKind, 6> upload_kinds = { {
    { "image/png", { "png", images::ImageFormat::Png } },
    { "image/jpeg", { "jpeg", images::ImageFormat::Jpeg } },
    { "image/jpg", { "jpg", images::ImageFormat::Jpeg } },
    { "image/gif", { "gif", images::ImageFormat::Gif } },
    { "image/webp", { "webp", images::ImageFormat::WebP } },
    { "image/svg+xml", { "svg", std::nullopt } },
} };

// A view and not a copy: the text has to outlive every use of the span.
std::span<const std::uint8_t> as_bytes(std::string_view text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

// The base64 text has no trailing "=" signs. The single byte 0x4D with type "image/png" gives
// "data:image/png;base64,TQ".
std::string data_url(std::string_view mime, std::span<const std::uint8_t> bytes)
{
    return "data:" + std::string(mime) + ";base64," + text::base64_encode(bytes, text::Padding::Without);
}

// Raster previews: wider than the box scales into it; always PNG data,
// labelled with the given type.
Result<schema::ItemImageFromFile> raster_preview(std::span<const std::uint8_t> bytes, images::ImageFormat format, std::string_view mime)
{
    // Decodes strictly as the format the caller chose from the extension or type. The size is
    // noted before any scaling, so width and height describe the full picture and not the preview.
    auto image = TRY(images::decode_rgba_as(bytes, format));
    schema::ItemImageFromFile facts;
    facts.image_width = static_cast<std::int32_t>(image.width);
    facts.image_height = static_cast<std::int32_t>(image.height);
    // A picture of 800 by 600 becomes a preview of 400 by 300. One of 300 by 900 keeps its size,
    // since its width is within the box.
    if (image.width > preview_box) {
        auto size = images::fit_inside(image.width, image.height, preview_box);
        image = images::resize(image, size.width, size.height, images::Filter::Triangle);
    }
    auto png = TRY(images::encode_png(image));
    facts.image_data_url = data_url(mime, png);
    return facts;
}

// Replaces whatever the file held. The stream is closed explicitly because buffered bytes may
// reach the disk only then; left to the destructor, a failure at that point would go unnoticed.
Status write_bytes(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out)
        out.close();
    if (!out)
        return fail(ErrorKind::Io, system_error_text(errno));
    return {};
}

std::string lower(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Tells whether a row other than this item's has the given path. Paths are compared as stored, so
// the caller must pass the relative form.
bool another_row_names(db::Connection& connection, const std::string& stored, std::string_view item_id)
{
    schema::Statement query { "SELECT COUNT(*) FROM `items` WHERE `image_path_full_res` = ? AND `item_id` != ?",
        { stored, std::string(item_id) } };
    auto count = db::load_first(connection, std::move(query), db::read_first_column<std::int64_t>);
    // When in doubt, write beside the file rather than over it.
    return !count || *count > 0;
}

// Called after the file is written, because only then is its final name known. The hash is the
// current time in milliseconds and not computed from the content, so attaching the same picture
// again later gives a different value.
void stamp(const Clock& clock, schema::ItemImageFromFile& facts, const fs::path& target, std::string_view extension)
{
    facts.image_path_full_res = storage::to_relative_path(target.string());
    facts.image_hash = std::to_string(now_ms(clock));
    facts.image_type = std::string(extension);
}

}

// Items are spread over folders named by the first three characters of their id: "abcdef" goes to
// "abc". A shorter id is used whole.
fs::path item_image_folder(std::string_view item_id) { return storage::get_clip_images_dir() / std::string(item_id.substr(0, 3)); }

// Chooses a name without creating anything. For item "abcdef" and "png" it is abc/abcdef.png; if
// another row has that path, eight characters of a new id are added, as in
// abc/abcdef-1f2e3d4c.png. The item's own row does not count, so a new picture of the same type
// may replace its old file.
fs::path item_image_target(db::Connection& connection, std::string_view item_id, std::string_view extension)
{
    auto folder = item_image_folder(item_id);
    auto target = folder / (std::string(item_id) + "." + std::string(extension));
    if (!another_row_names(connection, storage::to_relative_path(target.string()), item_id))
        return target;
    return folder / (std::string(item_id) + "-" + new_id().substr(0, 8) + "." + std::string(extension));
}

namespace {

// The bytes as the item's image file, in a folder made only now.
Result<fs::path> write_item_image(db::Connection& connection, const std::string& item_id, std::string_view extension,
    std::span<const std::uint8_t> bytes)
{
    // The outcome is not checked here; if the folder is missing afterwards, opening the file in
    // write_bytes fails and that failure is returned.
    history_service::ensure_directory(item_image_folder(item_id));
    auto target = item_image_target(connection, item_id, extension);
    TRY_STATUS(write_bytes(target, bytes));
    return target;
}

}

Result<std::string> Items::copy_image_to_item_folder(const std::string& item_id, const fs::path& source) const
{
    // Checked first because the id becomes both a folder name and a file name.
    if (!is_valid_item_id(item_id))
        return fail(std::string(invalid_item_id_message));
    // The source is read completely before the target is opened, since opening truncates it and
    // the two could be the same file. The bytes are stored as they are, without decoding, and no
    // row is changed: the caller has to store the returned path.
    auto bytes = TRY(read_whole_file(source));
    auto connection = TRY(m_database.connection());
    auto target = TRY(write_item_image(*connection, item_id, "png", as_bytes(bytes)));
    return storage::to_relative_path(target.string());
}

Status Items::add_image_to_item_id(const std::string& item_id, const fs::path& image_path) const
{
    if (!is_valid_item_id(item_id))
        return fail(std::string(invalid_item_id_message));
    std::error_code error;
    auto status = fs::status(image_path, error);
    if (error || !fs::exists(status))
        return fail("Image file does not exist");
    auto extension = lower(image_path.extension().string());
    // The extension still has its dot here. "photo" gives an empty text and "photo." only the dot,
    // so both are refused; ".PNG" has become ".png" and loses the dot below.
    if (extension.size() < 2)
        return fail("Failed to read image extension");
    extension.erase(0, 1);
    auto kind = std::find_if(disk_kinds.begin(), disk_kinds.end(), [&](const ImageKind& k) { return k.extension == extension; });
    if (kind == disk_kinds.end())
        return fail("Failed to open image");
    auto bytes = read_whole_file(image_path);
    if (!bytes)
        return fail("Failed to copy image");
    // Read and decoded before anything is written: a refused picture leaves no file.
    schema::ItemImageFromFile facts;
    // An SVG is not decoded: the whole file becomes the data URL, and no width or height is filled
    // in.
    if (!kind->format) {
        facts.image_data_url = data_url("image/svg+xml", as_bytes(*bytes));
    } else {
        auto preview = raster_preview(as_bytes(*bytes), *kind->format, "image/" + extension);
        if (!preview)
            return fail("Failed to open image");
        facts = std::move(*preview);
    }
    // Taken only after reading and decoding, so the slow work does not hold a pooled connection.
    auto connection = TRY(m_database.connection());
    auto target = write_item_image(*connection, item_id, extension, as_bytes(*bytes));
    if (!target)
        return fail("Failed to copy image");
    stamp(m_clock, facts, *target, extension);
    // The row is written last, so it does not name a file before that file has been stored.
    if (!db::execute(*connection, schema::update_item_image_stmt(facts, now_ms(m_clock), now_date_time(m_clock), item_id)))
        return fail("Failed to update item in database");
    return {};
}

Result<std::vector<std::uint8_t>> decode_uploaded_image(std::string_view base64)
{
    // Four characters stand for three bytes, and dividing first avoids overflow. A padded upload
    // of exactly 10485760 bytes has 13981016 characters, estimated at 10485762; the extra 3 lets
    // it pass, while one more group gives 10485765 and is refused.
    if (base64.size() / 4 * 3 > max_upload_image_bytes + 3)
        return fail(std::string(upload_too_large_message));
    auto bytes = text::base64_decode(base64);
    if (!bytes)
        return fail("Failed to load image: the upload is not base64 text");
    return bytes;
}

Status Items::upload_image_file_to_item_id(std::span<const std::uint8_t> buffer, const std::string& file_type,
    const std::string& item_id) const
{
    // This is the exact limit; the estimate in decode_uploaded_image lets through texts that
    // decode to slightly more.
    if (buffer.size() > max_upload_image_bytes)
        return fail(std::string(upload_too_large_message));
    auto upload = std::find_if(upload_kinds.begin(), upload_kinds.end(), [&](const UploadKind& k) { return k.mime == file_type; });
    if (upload == upload_kinds.end())
        return fail("Unsupported file type");
    if (!is_valid_item_id(item_id))
        return fail(std::string(invalid_item_id_message));
    // Decoded before anything is written: a refused picture leaves no file.
    schema::ItemImageFromFile facts;
    if (!upload->kind.format) {
        facts.image_data_url = data_url(file_type, buffer);
    } else {
        auto preview = raster_preview(buffer, *upload->kind.format, file_type);
        // Unlike add_image_to_item_id, which answers with a fixed text, the decoder's own message
        // is passed on here.
        if (!preview)
            return fail("Failed to load image: " + preview.error().message);
        facts = std::move(*preview);
    }
    auto connection = TRY(m_database.connection());
    auto target = write_item_image(*connection, item_id, upload->kind.extension, buffer);
    if (!target)
        return fail("Failed to save image file: " + target.error().message);
    stamp(m_clock, facts, *target, upload->kind.extension);
    if (!db::execute(*connection, schema::update_item_uploaded_image_stmt(facts, now_ms(m_clock), now_date_time(m_clock), item_id)))
        return fail("Failed to update item in database");
    return {};
}

Status Items::delete_image_by_item_by_id(const std::string& item_id) const
{
    auto connection = TRY(m_database.connection());
    // The path has to be read before the row is cleared, because afterwards nothing leads from the
    // item to its file.
    auto image = db::load_first(*connection, schema::select_item_image_path_stmt(item_id));
    if (!image)
        return fail_prefixed("Error loading item: ", std::move(image).error());
    if (auto cleared = db::execute(*connection, schema::clear_item_image_stmt(item_id)); !cleared)
        return logged_failure("Failed to delete the image: ", std::move(cleared).error());
    // Comes after the clearing so that this row no longer counts as a user of the file. If
    // clearing failed, the function has already returned and the file is untouched. The clean-up
    // does not change the answer.
    if (image->image_path_full_res)
        history_service::delete_unused_image_files(*connection, std::vector { *image->image_path_full_res });
    return {};
}

}
