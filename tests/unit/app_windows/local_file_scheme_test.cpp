#include "shell_fixture.hpp"
#include "support/temp_dir.hpp"

namespace corvanta::app_windows {
namespace {

platform::SchemeResponse fetch(const platform::WebviewHooks& hooks, const std::string& uri, platform::Headers headers = {})
{
    return hooks.local_file_scheme(platform::SchemeRequest{uri, "GET", std::move(headers)});
}

TEST_F(ShellTest, LocalFilesServeGrantsWithRangesAndRefuseTheRest)
{
    testing::TempDir dir;
    testing::write_file(dir / "data/clip-images/abc/abc1.png", "0123456789");
    testing::write_file(dir / "data/corvanta-db.data", "private");
    shell->set_data_folder(dir / "data");
    const auto& hooks = webviews.hooks();
    const std::string image = "asset://localhost" + (dir / "data/clip-images/abc/abc1.png").string();

    auto whole = fetch(hooks, image);
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.content_type, "image/png");
    EXPECT_EQ(whole.body, "0123456789");

    auto part = fetch(hooks, image, {{"range", "bytes=2-4"}});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, "234");
    // Both ends count, so 2-4 is three bytes. The check takes the last header, so Content-Range
    // must stay last.
    EXPECT_EQ(part.headers.back(), (std::pair<std::string, std::string>{"Content-Range", "bytes 2-4/10"}));
    EXPECT_EQ(fetch(hooks, image, {{"Range", "bytes=20-"}}).status, 416);

    EXPECT_EQ(fetch(hooks, "asset://localhost" + (dir / "data/corvanta-db.data").string()).status, 403);
    // The text starts inside the image folder and `..` leads out again, so comparing prefixes of
    // the raw path would not do.
    EXPECT_EQ(fetch(hooks, "asset://localhost" + (dir / "data/clip-images/../corvanta-db.data").string()).status, 403);
    EXPECT_EQ(fetch(hooks, "asset://localhost/etc/passwd").status, 403);
    shell->local_files().grant(dir / "data/corvanta-db.data");
    EXPECT_EQ(fetch(hooks, "asset://localhost" + (dir / "data/corvanta-db.data").string()).status, 200);
}

}
}
