/*
 * Checks which local files may be served, how an `asset:` address becomes a path, and how a byte
 * range header is read. The first test needs real files and a link, made in a temporary folder;
 * the others work on text alone.
 */
#include "context/local_files.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace corvanta::context {
namespace {

using corvanta::testing::TempDir;
using corvanta::testing::write_file;

TEST(LocalFiles, ServesOnlyImageFoldersAndGrantedFiles)
{
    TempDir dir;
    write_file(dir / "data/clipboard-images/abc/1.png", "png");
    write_file(dir / "data/corvanta-db.data", "secret");
    write_file(dir / "music/song.mp3", "mp3");
    write_file(dir / "music/other.mp3", "mp3");
    // The link lies in an allowed folder but leads out of it, so comparing the path's text would
    // not be enough to refuse it.
    std::filesystem::create_symlink(dir / "data/corvanta-db.data", dir / "data/clipboard-images/link.png");

    LocalFileGrants grants;
    // `data/clip-images` does not exist yet. It is made further down, and its files must then be
    // allowed without setting the folders again.
    grants.set_folders({dir / "data/clipboard-images", dir / "data/clip-images"});
    grants.grant(dir / "music/song.mp3");
    EXPECT_TRUE(grants.allows(dir / "data/clipboard-images/abc/1.png"));
    EXPECT_TRUE(grants.allows(dir / "music/song.mp3"));
    EXPECT_FALSE(grants.allows(dir / "music/other.mp3"));
    EXPECT_FALSE(grants.allows(dir / "data/corvanta-db.data"));
    EXPECT_FALSE(grants.allows(dir / "data/clipboard-images/../corvanta-db.data"));
    EXPECT_FALSE(grants.allows(dir / "data/clipboard-images/link.png"));
    // The folder itself is refused; the permission covers files beneath it.
    EXPECT_FALSE(grants.allows(dir / "data/clipboard-images"));
    EXPECT_FALSE(grants.allows("/etc/passwd"));
    testing::write_file(dir / "data/clip-images/new/1.png", "made after the folders were set");
    EXPECT_TRUE(grants.allows(dir / "data/clip-images/new/1.png"));
}

TEST(LocalFiles, AddressesNameAbsolutePaths)
{
    // Both spellings give one leading slash, whether it comes from `%2F` or from the address
    // itself. Query and fragment are dropped.
    EXPECT_EQ(*local_file_path("asset://localhost/%2Fhome%2Fa%20b.png?x#y"), "/home/a b.png");
    EXPECT_EQ(*local_file_path("asset://localhost/home/a.png"), "/home/a.png");
    EXPECT_EQ(*local_file_path("asset://localhost/home/x/../a.png"), "/home/a.png");
    EXPECT_FALSE(local_file_path("asset://localhost/"));
    // An encoded zero byte is refused, since system calls would end the path there.
    EXPECT_FALSE(local_file_path("asset://localhost/a%00b"));
}

TEST(LocalFiles, ByteRanges)
{
    struct Case { std::string header; bool valid; std::uint64_t first, last; };
    // Both ends are inclusive, so 1000 bytes end at 999. `bytes=-100` means the last hundred and
    // starts at 1000 - 100 = 900; ends past the file are cut to 999, and a suffix longer than the
    // file starts at 0. A start at 1000 is already outside, and a list of ranges is refused.
    const Case cases[] = {
        {"bytes=0-99", true, 0, 99}, {"bytes=10-", true, 10, 999}, {"bytes=-100", true, 900, 999},
        {"bytes=900-5000", true, 900, 999}, {"bytes=-5000", true, 0, 999}, {"bytes=1000-", false, 0, 0},
        {"bytes=5-4", false, 0, 0}, {"bytes=0-1,5-6", false, 0, 0}, {"items=0-1", false, 0, 0}, {"bytes=a-b", false, 0, 0},
    };
    for (const auto& c : cases) {
        auto range = parse_byte_range(c.header, 1000);
        ASSERT_EQ(range.has_value(), c.valid) << c.header;
        if (range) {
            EXPECT_EQ(range->first, c.first) << c.header;
            EXPECT_EQ(range->last, c.last) << c.header;
        }
    }
    EXPECT_EQ(media_type_for_file("/a/B.MP3"), "audio/mpeg");
    EXPECT_EQ(media_type_for_file("/a/b.png"), "image/png");
}

}
}
