// Item images: files in the item's folder, previews, the formats the
// decoder is told, shared files and the refresh from history entries.
#include "unit/items/items_fixture.hpp"

#include "storage/data_folder.hpp"
#include "services/images/image.hpp"
#include "services/text/base64.hpp"
#include "support/files.hpp"

#include <webp/encode.h>

#include <fstream>
#include <functional>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace corvanta::items_service {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Every byte, alpha included, is 200. The cast comes before the multiplication, so the byte count
// is worked out in size_t and not in 32 bits.
images::RgbaImage solid(std::uint32_t width, std::uint32_t height)
{
    return { width, height, Bytes(static_cast<std::size_t>(width) * height * 4, 200) };
}

Bytes png(std::uint32_t width, std::uint32_t height) { return images::encode_png(solid(width, height)).value(); }

Bytes jpeg(std::uint32_t width, std::uint32_t height)
{
    Bytes out;
    auto image = solid(width, height);
    // The writer hands over the encoded stream in pieces, so the callback appends each piece to
    // the vector passed as context. Assigning instead would keep just the last piece.
    stbi_write_jpg_to_func([](void* context, void* data, int size) {
        auto* bytes = static_cast<Bytes*>(context);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    }, &out, static_cast<int>(width), static_cast<int>(height), 4, image.pixels.data(), 90);
    return out;
}

Bytes webp(std::uint32_t width, std::uint32_t height)
{
    auto image = solid(width, height);
    std::uint8_t* data = nullptr;
    // The stride is in bytes, four per pixel. The encoder allocates the output itself, so the
    // bytes are copied out and the buffer goes back through WebPFree. A failed encode returns size
    // 0 and gives an empty vector.
    auto size = WebPEncodeLosslessRGBA(image.pixels.data(), static_cast<int>(width), static_cast<int>(height), static_cast<int>(width * 4), &data);
    Bytes out(data, data + size);
    WebPFree(data);
    return out;
}

const Bytes gif_1x1 = { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0, 0, 0, '!', 0xf9, 4, 1, 0, 0, 0, 0, ',', 0, 0, 0,
    0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';' };
const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";

// The size of the PNG inside a preview data URL.
images::ImageSize preview_size(const std::string& data_url)
{
    // Stored previews carry base64 without padding, so it is restored before decoding. A length of
    // 10 gets (4 - 2) % 4 = 2 signs; a length of 12 gets (4 - 0) % 4 = 0, which is what the outer
    // remainder is for.
    auto encoded = data_url.substr(data_url.find(',') + 1);
    encoded.append((4 - encoded.size() % 4) % 4, '=');
    auto bytes = text::base64_decode(encoded).value();
    return images::read_image_size(bytes).value();
}

// Gives each test a fresh itemA without a picture. Source pictures go straight into the data
// folder, apart from the item folder the service writes to, so a check on folder() sees just what
// the service left.
class ItemImages : public testing::ItemsDatabase {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because insert_item needs the database it prepares.
        ItemsDatabase::SetUp();
        insert_item(item("itemA"));
    }

    fs::path file(const std::string& name, std::span<const std::uint8_t> bytes)
    {
        auto path = storage::get_data_dir() / name;
        // The stream is a temporary and closes at the end of this statement, so the bytes are on
        // disk before the path is returned. An existing file of that name is replaced.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // The folder is named after the first three characters of the item id, so itemA and itemB
    // share it.
    fs::path folder() { return storage::get_clip_images_dir() / "ite"; }
};

TEST_F(ItemImages, AttachedImagesGetAPreviewOnlyWhenWide)
{
    // 1200 x 300 is shrunk to 400 x 100, a third on both sides, while the row keeps the full size.
    auto first = items.add_image_to_item_id("itemA", file("wide.png", png(1200, 300)));
    ASSERT_TRUE(first) << first.error().message;
    auto row = item_row("itemA").value();
    EXPECT_EQ(row.image_width, 1200);
    EXPECT_EQ(row.image_height, 300);
    EXPECT_EQ(row.image_type, "png");
    EXPECT_EQ(row.is_image, true);
    EXPECT_EQ(row.image_path_full_res, "{{base_folder}}/clip-images/ite/itemA.png");
    ASSERT_TRUE(row.image_data_url && row.image_data_url->starts_with("data:image/png;base64,"));
    // A trailing sign would mean the URL was stored with base64 padding, which preview_size relies
    // on being absent.
    EXPECT_EQ(row.image_data_url->back() == '=', false);
    auto size = preview_size(*row.image_data_url);
    EXPECT_EQ(size.width, 400u);
    EXPECT_EQ(size.height, 100u);

    // Only the width decides about shrinking: at 300 wide the preview keeps its full height of
    // 2000. The upper-case extension is stored in lower case, and the earlier itemA.png stays
    // beside the new itemA.jpg.
    auto second = items.add_image_to_item_id("itemA", file("TALL.JPG", jpeg(300, 2000)));
    ASSERT_TRUE(second) << second.error().message;
    row = item_row("itemA").value();
    EXPECT_TRUE(row.image_data_url->starts_with("data:image/jpg;base64,iVBOR")); // PNG data, labelled by extension
    EXPECT_EQ(preview_size(*row.image_data_url).height, 2000u);
    EXPECT_TRUE(fs::exists(folder() / "itemA.jpg"));
    EXPECT_TRUE(fs::exists(folder() / "itemA.png"));
}

// Each case passes the checks before the one it names, so its message shows which check answered.
// The bad ids come with a good picture, for instance, and notes.txt holds valid PNG bytes under an
// extension that is not accepted.
TEST_F(ItemImages, AttachingRefusesInTheOrderOfItsChecks)
{
    struct Case {
        std::string id;
        fs::path path;
        std::string text;
    };
    // A folder with a picture's name passes the existence and extension checks, so the attempt
    // fails at the copy.
    fs::create_directories(storage::get_data_dir() / "folder.png");
    const Case cases[] = {
        { "../x", file("a.png", png(2, 2)), "Invalid item id" },
        { "it", file("a.png", png(2, 2)), "Invalid item id" },
        { "itemA", storage::get_data_dir() / "missing.png", "Image file does not exist" },
        { "itemA", file("noext", png(2, 2)), "Failed to read image extension" },
        { "itemA", file("notes.txt", png(2, 2)), "Failed to open image" },
        { "itemA", storage::get_data_dir() / "folder.png", "Failed to copy image" },
        { "itemA", file("fake.gif", png(2, 2)), "Failed to open image" },
    };
    for (const auto& test : cases) {
        auto answer = items.add_image_to_item_id(test.id, test.path);
        // This must stop the test on success, since the next line reads the error and there is
        // none in a successful answer.
        ASSERT_FALSE(answer) << test.path;
        EXPECT_EQ(answer.error().message, test.text) << test.path;
    }
    EXPECT_FALSE(fs::exists(folder() / "itemA.txt"));
    EXPECT_FALSE(item_row("itemA")->image_data_url);
}

// The cases run in order against one item. The SVG is the last accepted upload and the refusals
// follow it, so the row read after the loop shows both what the SVG stored and that the refusals
// changed nothing.
TEST_F(ItemImages, UploadsAreDecodedAsTheTypeSays)
{
    struct Case {
        std::string type;
        Bytes bytes;
        std::string outcome; // "ok", or the start of the rejection
        std::string file;
    };
    const Bytes svg_bytes(svg.begin(), svg.end());
    // The type is matched case-sensitively and also picks the extension: image/jpg and image/jpeg
    // give two separate files. The last case sends PNG bytes as JPEG, which fails because the
    // decoder is held to the stated type.
    const Case cases[] = {
        { "image/jpg", jpeg(4, 4), "ok", "itemA.jpg" },
        { "image/jpeg", jpeg(4, 4), "ok", "itemA.jpeg" },
        { "image/gif", gif_1x1, "ok", "itemA.gif" },
        { "image/webp", webp(800, 200), "ok", "itemA.webp" },
        { "image/svg+xml", svg_bytes, "ok", "itemA.svg" },
        { "IMAGE/PNG", png(2, 2), "Unsupported file type", "" },
        { "image/bmp", png(2, 2), "Unsupported file type", "" },
        { "image/jpeg", png(2, 2), "Failed to load image: ", "" },
    };
    for (const auto& test : cases) {
        auto answer = testing::status_text(items.upload_image_file_to_item_id(test.bytes, test.type, "itemA"));
        // Only the start is compared, so the decoder's own wording after "Failed to load image: "
        // is free to change.
        EXPECT_EQ(answer.substr(0, test.outcome.size()), test.outcome) << test.type;
        if (!test.file.empty())
            EXPECT_TRUE(fs::exists(folder() / test.file)) << test.type;
    }
    auto row = item_row("itemA").value();
    EXPECT_EQ(row.image_type, "svg");
    // An SVG gets no pixel size, and its preview is the uploaded text itself in base64, not a PNG
    // made from it.
    EXPECT_EQ(row.image_width, std::nullopt);
    EXPECT_EQ(row.image_data_url, "data:image/svg+xml;base64," + text::base64_encode(svg_bytes, text::Padding::Without));
    EXPECT_EQ(items.upload_image_file_to_item_id(png(2, 2), "image/png", "a/b").error().message, "Invalid item id");
    // A valid PNG stretched to one byte over the limit. No row exists for itemB, yet the answer is
    // about the size, so the size check speaks first.
    Bytes oversized = png(2, 2);
    oversized.resize(max_upload_image_bytes + 1);
    EXPECT_EQ(items.upload_image_file_to_item_id(oversized, "image/png", "itemB").error().message, "Image file is too large (max 10 MB)");
    EXPECT_FALSE(fs::exists(folder() / "itemB.png"));
}

TEST_F(ItemImages, TheDecoderRefusesHugeImagesAndForeignFormats)
{
    auto header = png(1, 1);
    // IHDR width and height (big-endian, bytes 16..23) claim 12000 x 12000:
    // 576 MB of pixels.
    for (int offset : { 16, 20 }) {
        // 0x2ee0 is 12000. The two higher bytes of each field are already zero in a 1 x 1 picture,
        // so the lower two are enough.
        header[offset + 2] = 0x2e;
        header[offset + 3] = 0xe0;
    }
    auto huge = images::decode_rgba_as(header, images::ImageFormat::Png);
    ASSERT_FALSE(huge);
    // The chunk's checksum was not renewed after the edit, so the text is checked too: the refusal
    // has to be about the size.
    EXPECT_NE(huge.error().message.find("too large"), std::string::npos) << huge.error().message;
    // decode_rgba_as accepts the named format alone, while decode_rgba is given no format and has
    // to recognise the WebP from its bytes.
    EXPECT_FALSE(images::decode_rgba_as(png(2, 2), images::ImageFormat::WebP));
    EXPECT_EQ(images::decode_rgba(webp(3, 2)).value().width, 3u);
}

// A picture that is refused leaves neither a file nor a folder behind, and a
// too-large one says so.
TEST_F(ItemImages, RefusedPicturesAreCheckedBeforeAnythingIsWritten)
{
    // Writes all four bytes of each side, highest first: i = 0 shifts by 24 and i = 3 by 0, so
    // 20000 (0x4e20) becomes 0, 0, 0x4e, 0x20.
    auto claiming = [](std::uint32_t side) {
        auto header = png(1, 1);
        for (int offset : { 16, 20 })  // IHDR width and height, big-endian
            for (int i = 0; i < 4; ++i)
                header[offset + i] = static_cast<std::uint8_t>(side >> (8 * (3 - i)));
        return header;
    };
    struct Case {
        const char* what;
        std::function<Status()> run;
        std::string text;
    };
    // Every case must be a refusal: one accepted picture would create the item folder and make the
    // folder check fail for the cases after it.
    const Case cases[] = {
        { "PNG bytes sent as JPEG", [this] { return items.upload_image_file_to_item_id(png(2, 2), "image/jpeg", "itemA"); }, "Failed to load image: " },
        // 20000 x 20000: too large for the decoder's own header check.
        { "huge upload", [&] { return items.upload_image_file_to_item_id(claiming(20000), "image/png", "itemA"); },
            "Failed to load image: The image is too large to decode" },
        { "huge file", [&] { return items.add_image_to_item_id("itemA", file("huge.png", claiming(20000))); }, "Failed to open image" },
        { "PNG named .gif", [&] { return items.add_image_to_item_id("itemA", file("fake.gif", png(2, 2))); }, "Failed to open image" },
    };
    for (const auto& test : cases) {
        auto answer = testing::status_text(test.run());
        EXPECT_EQ(answer.substr(0, test.text.size()), test.text) << test.what;
        EXPECT_FALSE(fs::exists(folder())) << test.what;
    }
    auto huge = images::decode_rgba_as(claiming(20000), images::ImageFormat::Png);
    EXPECT_EQ(huge.error().message, "The image is too large to decode");

    // Uploads arrive as base64 text; one too long for the limit is refused undecoded.
    EXPECT_EQ(decode_uploaded_image(text::base64_encode(png(2, 2))).value(), png(2, 2));
    // Four characters carry three bytes. Rounding max / 3 down loses at most two bytes and the 12
    // extra characters add nine, so the text stands for at least seven bytes more than the limit.
    EXPECT_EQ(decode_uploaded_image(std::string(max_upload_image_bytes / 3 * 4 + 12, 'A')).error().message, "Image file is too large (max 10 MB)");
    EXPECT_EQ(decode_uploaded_image("not base64!").error().message, "Failed to load image: the upload is not base64 text");
}

TEST_F(ItemImages, WritersNeverOverwriteAFileAnotherItemNames)
{
    ASSERT_TRUE(items.add_image_to_item_id("itemA", file("first.png", png(2, 2))));
    // The duplicate's row names the same file as itemA; the picture itself is not copied.
    auto copy = items.duplicate_item("itemA", "col", "tab", "board").value();
    auto shared = folder() / "itemA.png";
    auto before = read_whole_file(shared).value();
    // itemA's own file is also the copy's, so attaching and uploading both have to pick another
    // name, even though the extension is png each time.
    ASSERT_TRUE(items.add_image_to_item_id("itemA", file("second.png", png(3, 3))));
    ASSERT_TRUE(items.upload_image_file_to_item_id(png(4, 4), "image/png", "itemA"));
    EXPECT_EQ(read_whole_file(shared).value(), before);
    EXPECT_EQ(item_row(copy)->image_path_full_res, "{{base_folder}}/clip-images/ite/itemA.png");
    EXPECT_NE(item_row("itemA")->image_path_full_res, item_row(copy)->image_path_full_res);

    // itemA has moved on to another file by now, so the copy is the last to name this one and
    // deleting its image removes it from disk.
    EXPECT_EQ(testing::status_text(items.delete_image_by_item_by_id(copy)), "ok");
    EXPECT_FALSE(fs::exists(shared));
    auto row = item_row(copy).value();
    // The row stays an image item with its scale at 1; just the picture's own fields are cleared.
    // Deleting again is therefore accepted, while an unknown id is an error.
    EXPECT_EQ(row.is_image, true);
    EXPECT_EQ(row.image_scale, 1);
    EXPECT_FALSE(row.image_path_full_res || row.image_data_url || row.image_type || row.image_hash || row.image_width);
    EXPECT_EQ(testing::status_text(items.delete_image_by_item_by_id(copy)), "ok");
    EXPECT_EQ(testing::status_text(items.delete_image_by_item_by_id("ghost")), "Error loading item: Record not found");
}

TEST_F(ItemImages, RefreshingTakesTheTextOrACopyOfTheImage)
{
    EXPECT_EQ(testing::status_text(items.update_item_value_by_history_id("ghost", "itemA")), "History item not found");
    auto text = entry("t1");
    text.value = std::nullopt;
    insert(text);
    EXPECT_EQ(testing::status_text(items.update_item_value_by_history_id("t1", "itemA")), "ok");
    EXPECT_EQ(item_row("itemA")->value, std::nullopt);
    // An update that finds no item row still answers ok; only a missing history entry is reported.
    EXPECT_EQ(testing::status_text(items.update_item_value_by_history_id("t1", "nothing")), "ok");

    auto image = entry("i1");
    image.is_image = true;
    fs::create_directories(images_dir());
    file("shot.png", png(5, 5));
    image.image_path_full_res = "{{base_folder}}/shot.png";
    // The small picture is 1 x 1 while the entry says 5 wide, so the checks below can tell that
    // the preview is taken from the entry as it stands and not made from the full file.
    image.image_data_low_res = png(1, 1);
    image.image_width = 5;
    image.image_hash = "hash";
    insert(image);
    EXPECT_EQ(testing::status_text(items.update_item_value_by_history_id("i1", "..")), "Invalid item id");
    EXPECT_EQ(testing::status_text(items.update_item_value_by_history_id("i1", "itemA")), "ok");
    auto row = item_row("itemA").value();
    EXPECT_EQ(row.image_path_full_res, "{{base_folder}}/clip-images/ite/itemA.png");
    EXPECT_EQ(row.image_data_url, "data:image/png;base64," + text::base64_encode(png(1, 1), text::Padding::Without));
    EXPECT_EQ(row.image_hash, "hash");
    EXPECT_EQ(row.image_type, "png");
    EXPECT_EQ(row.image_width, 5);
    EXPECT_TRUE(fs::exists(folder() / "itemA.png"));

    // Without the source file the copy cannot be made, and the refresh reports it instead of
    // answering ok.
    fs::remove(storage::get_data_dir() / "shot.png");
    EXPECT_TRUE(testing::status_text(items.update_item_value_by_history_id("i1", "itemA")).starts_with("Error updating image: "));
}

}
}
