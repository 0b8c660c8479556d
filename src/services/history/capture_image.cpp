/*
 * Turns copied pixels into a history entry. The pixels are checked, a preview is encoded and
 * hashed, and the hash is looked up among the stored rows: a match only has its row touched,
 * anything else gets a full-size PNG on disk and then a new row. The file goes first so that no
 * row is inserted for an image that failed to reach the disk, and it is removed again when the
 * insert fails. One deadline covers the lookup, the touch and the insert, so time spent waiting in
 * one step is gone for the next.
 */
#include "services/history/capture.hpp"

#include "db/busy_retry.hpp"
#include "storage/data_folder.hpp"
#include "db/pool.hpp"
#include "db/row_cursor.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"
#include "services/history/clock.hpp"
#include "services/images/perceptual_hash.hpp"
#include "services/images/resize.hpp"
#include "support/files.hpp"
#include "support/ids.hpp"
#include "support/log.hpp"

#include <climits>

namespace corvanta::history_service {

namespace {

// Compared with the width alone: an image of 300 x 2000 pixels is its own preview, while one of
// 401 x 10 is resized.
constexpr std::uint32_t preview_box = 400;
constexpr std::string_view pixel_buffer_message = "The image data cannot be converted into a pixel buffer: ";

struct Preview {
    images::Bytes png;
    std::uint32_t height = 0;
    std::string hash;
};

// Refuses too few bytes or a size that the columns and the encoder cannot take.
Status check_pixels(const images::RgbaImage& image)
{
    // Four bytes per pixel, so 2 x 3 pixels need 24. The product can wrap for huge sizes, but it
    // is used only after both sides are known to be at most INT32_MAX, where it still fits in 64
    // bits.
    std::uint64_t needed = static_cast<std::uint64_t>(image.width) * 4 * image.height;
    if (image.width == 0 || image.height == 0)
        return fail(std::string(pixel_buffer_message) + "the image has no pixels");
    if (image.width > INT32_MAX || image.height > INT32_MAX)
        return fail(std::string(pixel_buffer_message) + "the image is too large");
    if (needed > image.pixels.size())
        return fail(std::string(pixel_buffer_message) + std::to_string(image.pixels.size()) + " bytes for "
            + std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels");
    return {};
}

Result<Preview> make_preview(const images::RgbaImage& image)
{
    images::RgbaImage scaled;
    // Points at the caller's image to avoid a copy; `scaled` is declared outside the branch so
    // that the pointer stays valid until the hash is taken.
    const images::RgbaImage* preview = &image;
    if (image.width > preview_box) {
        auto size = images::fit_inside(image.width, image.height, preview_box);
        scaled = images::resize(image, size.width, size.height, images::Filter::Triangle);
        preview = &scaled;
    }
    auto png = TRY(images::encode_png(*preview));
    // The hash comes from the preview, not from the full image, so another box or filter could
    // give wide images new hashes that no longer match the stored ones.
    return Preview { std::move(png), preview->height, images::gradient_hash_text(*preview) };
}

std::optional<models::ClipboardHistory> newest_for(const db::Database& database, const models::ClipboardHistory& duplicate,
    AutoFavorite auto_favorite)
{
    // In both cases favorite_after_repeat decides without looking at the newest entry, so the
    // query is spared.
    if (auto_favorite == AutoFavorite::Off || duplicate.is_favorite.value_or(false))
        return std::nullopt;
    auto newest = get_newest_clipboard_history(database);
    if (!newest)
        log::out("Error getting first clipboard item");
    return newest;
}

std::optional<models::ClipboardHistory> find_duplicate(const db::Database& database, const std::string& image_hash,
    std::chrono::steady_clock::time_point deadline)
{
    auto rows = db::retry_while_busy(database, deadline, [&](db::Connection& connection) {
        return db::load_rows(connection, schema::select_history_by_image_hash_stmt(image_hash, 1000));
    });
    // A failed read counts as no match: the capture goes on and stores a new row.
    if (!rows || rows->empty())
        return std::nullopt;
    return std::move(rows->front());
}

// Removes what a failed capture wrote: the file, and its folder when that
// is left empty (removing a folder that still holds files fails, harmlessly).
void remove_image_file(const std::filesystem::path& file)
{
    // The error_code overloads report a failed removal without throwing, so the caller can still
    // return the error that led here.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(file.parent_path(), ignored);
}

// Writes the full image under clipboard-images/<prefix>/<id>.png; the folder
// is made only once there is something to put in it.
Result<std::filesystem::path> write_image_file(const images::RgbaImage& image, const std::string& history_id)
{
    auto png = TRY(images::encode_png(image));
    auto folder = storage::get_clipboard_images_dir() / history_id.substr(0, 3);
    ensure_directory(folder);
    auto file = folder / (history_id + ".png");
    // ensure_directory only logs its failure, so a folder that could not be made shows up here as
    // a failed write.
    if (auto written = write_file_atomically(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size())); !written) {
        remove_image_file(file);
        return std::unexpected(std::move(written).error());
    }
    return file;
}

models::ClipboardHistory new_image_row(std::int64_t now_ms, std::string history_id, std::string stored_path, Preview preview,
    const images::RgbaImage& image, std::optional<std::string> source_app)
{
    models::ClipboardHistory row;
    row.history_id = std::move(history_id);
    row.is_image = true;
    row.image_path_full_res = std::move(stored_path);
    row.image_data_low_res = std::move(preview.png);
    row.image_preview_height = static_cast<std::int32_t>(preview.height);
    row.image_height = static_cast<std::int32_t>(image.height);
    row.image_width = static_cast<std::int32_t>(image.width);
    row.image_hash = std::move(preview.hash);
    // One clock reading fills all four time columns, so a new row starts with equal creation and
    // update times.
    row.created_at = row.updated_at = now_ms;
    row.created_date = row.updated_date = to_date_time(row.created_at);
    row.copied_from_app = std::move(source_app);
    return row;
}

}

Result<Captured> add_image_to_history(History& history, const images::RgbaImage& image, AutoFavorite auto_favorite, std::optional<std::string> source_app)
{
    if (auto checked = check_pixels(image); !checked) {
        log::err(checked.error().message);
        return Captured::Refused;
    }
    auto history_id = new_id();
    auto preview = make_preview(image);
    if (!preview) {
        log::err(std::string(pixel_buffer_message) + preview.error().message);
        return Captured::Refused;
    }
    auto deadline = history.write_deadline();
    if (auto duplicate = find_duplicate(history.database(), preview->hash, deadline)) {
        TRY_STATUS(touch_history_entry(history, *duplicate, auto_favorite, newest_for(history.database(), *duplicate, auto_favorite), deadline));
        return Captured::Stored;
    }
    auto file = write_image_file(image, history_id);
    if (!file)
        return fail(ErrorKind::Io, "Failed to write the history image file: " + file.error().message);
    auto row = new_image_row(history.now_ms(), std::move(history_id), storage::to_relative_path(file->string()), std::move(*preview), image, std::move(source_app));
    auto stored = insert_clipboard_history(history.database(), row, deadline);
    if (!stored) {
        // No row names the file, so nothing would ever remove it.
        remove_image_file(*file);
        return std::unexpected(std::move(stored).error());
    }
    return Captured::Stored;
}

void ensure_directory(const std::filesystem::path& path)
{
    std::error_code error;
    // A folder that exists already is no error, so it is reported as created too.
    std::filesystem::create_directories(path, error);
    if (error)
        log::err("Failed to create directory: " + error.message());
    else
        log::out("Directory created successfully " + path.string());
}

}
