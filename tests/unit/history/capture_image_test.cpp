/*
 * Tests how a copied image becomes a history entry: a row with dimensions, hash and small preview,
 * plus a PNG file in the image folder. The tests pass generated pixels to add_image_to_history,
 * then read the newest row and look into the folder, because the two must agree. A repeated image
 * updates its existing row and writes no second file. Input that is refused, or a write that
 * fails, leaves neither a row nor a file behind.
 */
#include "unit/history/history_fixture.hpp"

#include "services/history/capture.hpp"
#include "services/images/image.hpp"

#include <fstream>

namespace corvanta::history_service {
namespace {

using testing::HistoryDatabase;

// Makes an opaque test picture that is the same on each call. The shift changes the red channel
// alone and by default not at all.
images::RgbaImage gradient(std::uint32_t width, std::uint32_t height, std::uint8_t shift = 0)
{
    // Widening before the multiplication keeps the byte count from being computed in 32 bits.
    images::RgbaImage image { width, height, images::Bytes(static_cast<std::size_t>(width) * height * 4) };
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            auto* pixel = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // At a width of 64 the largest red value is 63 * 255 / 64 = 251, so a shift of 1 gives
            // 252 and does not wrap around to 0.
            pixel[0] = static_cast<std::uint8_t>(x * 255 / width + shift);
            pixel[1] = static_cast<std::uint8_t>(y * 255 / height);
            pixel[2] = static_cast<std::uint8_t>((x * y) % 256);
            pixel[3] = 255;
        }
    return image;
}

class CaptureImage : public HistoryDatabase { };

TEST_F(CaptureImage, NewImageGetsFilePreviewAndHash)
{
    ASSERT_EQ(add_image_to_history(history(), gradient(1920, 1080), AutoFavorite::On, "Paint"), Captured::Stored);
    auto stored = get_newest_clipboard_history(database()).value();
    EXPECT_EQ(stored.is_image, true);
    EXPECT_EQ(stored.image_width, 1920);
    EXPECT_EQ(stored.image_height, 1080);
    // The preview is 400 pixels wide and keeps the proportions: 1080 * 400 / 1920 = 225.
    EXPECT_EQ(stored.image_preview_height, 225);
    // Twelve characters ending in "=" are what 8 bytes give in base64.
    EXPECT_EQ(stored.image_hash->size(), 12u);
    EXPECT_TRUE(stored.image_hash->ends_with("="));
    EXPECT_EQ(stored.copied_from_app, "Paint");
    // The row holds a path with a placeholder for the base folder. The first three characters of
    // the id name the subfolder, and the file is looked up under the same subfolder on disk.
    auto expected = "{{base_folder}}/clipboard-images/" + stored.history_id.substr(0, 3) + "/" + stored.history_id + ".png";
    EXPECT_EQ(stored.image_path_full_res, expected);
    auto file = images_dir() / stored.history_id.substr(0, 3) / (stored.history_id + ".png");
    std::ifstream in(file, std::ios::binary);
    images::Bytes png((std::istreambuf_iterator<char>(in)), {});
    // Decoding both images proves that the file has the full size and that the row holds the
    // reduced one.
    auto decoded = images::decode_rgba(png).value();
    EXPECT_EQ(decoded.width, 1920u);
    auto preview = images::decode_rgba(*stored.image_data_low_res).value();
    EXPECT_EQ(preview.width, 400u);
    EXPECT_EQ(preview.height, 225u);
}

TEST_F(CaptureImage, NarrowImagesKeepTheirSizeAsPreview)
{
    // A width of 300 is below 400, so the image is not reduced, however tall it is.
    add_image_to_history(history(), gradient(300, 2000), AutoFavorite::On, std::nullopt);
    EXPECT_EQ(get_newest_clipboard_history(database())->image_preview_height, 2000);
    exec("DELETE FROM clipboard_history");
    // One pixel over the width. Scaling gives a height of 100 * 400 / 401 = 99.75, which must come
    // out as 100 and not be cut to 99.
    add_image_to_history(history(), gradient(401, 100), AutoFavorite::On, std::nullopt);
    EXPECT_EQ(get_newest_clipboard_history(database())->image_preview_height, 100);
}

TEST_F(CaptureImage, SameImageAgainOnlyMovesTheEntry)
{
    add_image_to_history(history(), gradient(64, 48), AutoFavorite::On, std::nullopt);
    // Moves the clock between the two copies, so the new time on the row can be told from the
    // first.
    advance_ms(500);
    // Each pixel differs by one step of red, yet the image must be recognised as the same one. The
    // repeat also makes the entry a favourite.
    ASSERT_EQ(add_image_to_history(history(), gradient(64, 48, 1), AutoFavorite::On, std::nullopt), Captured::Stored);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 1);
    auto stored = get_newest_clipboard_history(database()).value();
    EXPECT_EQ(stored.is_favorite, true);
    EXPECT_EQ(stored.updated_at, now_ms());
    std::size_t files = 0;
    // Counts files in all subfolders, since a second copy would have its own id and possibly its
    // own folder.
    for (auto& entry : std::filesystem::recursive_directory_iterator(images_dir()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST_F(CaptureImage, BadBuffersAndFailedWritesStoreNothing)
{
    auto short_image = gradient(10, 10);
    // One byte too few for 10 by 10 pixels. Such a buffer, like a width of 0, is refused as a
    // normal result and not as an error.
    short_image.pixels.pop_back();
    EXPECT_EQ(add_image_to_history(history(), short_image, AutoFavorite::On, std::nullopt), Captured::Refused);
    EXPECT_EQ(add_image_to_history(history(), images::RgbaImage { 0, 5, {} }, AutoFavorite::On, std::nullopt), Captured::Refused);
    auto longer = gradient(10, 10);
    // Surplus bytes after the last pixel do no harm, and the image is stored.
    longer.pixels.resize(longer.pixels.size() + 7, 9);
    EXPECT_EQ(add_image_to_history(history(), longer, AutoFavorite::On, std::nullopt), Captured::Stored);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 1);

    // A row that cannot be stored takes its file and the folder made for it along.
    exec("DELETE FROM clipboard_history");
    // Starts from an absent folder, so that anything found in it afterwards was left by the
    // failing call.
    std::filesystem::remove_all(images_dir());
    // With the table renamed the database part fails, and the result is an error this time, not
    // Refused.
    exec("ALTER TABLE clipboard_history RENAME TO history_aside");
    EXPECT_FALSE(add_image_to_history(history(), gradient(30, 30), AutoFavorite::On, std::nullopt));
    exec("ALTER TABLE history_aside RENAME TO clipboard_history");
    EXPECT_TRUE(!std::filesystem::exists(images_dir()) || std::filesystem::is_empty(images_dir()));

    // A plain file where the image folder should be makes every write fail.
    std::filesystem::remove_all(images_dir());
    // The name is now taken by a file, so no folder can be created there. Without the file on disk
    // no row may be added either.
    std::ofstream(images_dir()) << "in the way";
    EXPECT_FALSE(add_image_to_history(history(), gradient(20, 20), AutoFavorite::On, std::nullopt));
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 0);
    std::filesystem::remove(images_dir());
}

}
}
