/*
 * Checks how a stored image path is mapped to a file in the data folder, and which files and link
 * metadata the cleanup may delete. The path test works on text alone, with no database. The
 * ImageCleanup tests make real files under the isolated data folder, add rows that refer to some
 * of them, pass candidate paths to the cleanup and then look at what is left on disk or in the
 * tables.
 */
#include "unit/history/history_fixture.hpp"

#include "services/history/image_cleanup.hpp"

#include <fstream>

namespace corvanta::history_service {
namespace {

namespace fs = std::filesystem;
using testing::HistoryDatabase;

TEST(ResolveImagePath, LandsInsideTheCurrentDataFolderOnly)
{
    fs::path data = "/data";
    struct Case { std::string stored; std::optional<fs::path> expected; };
    // The part from the image folder's name onwards is kept and put under the data folder,
    // whatever root or slash style was stored. With both folder names in the path, the tail starts
    // at clipboard-images. Rejected are a folder with nothing after it, empty, "." or ".." parts,
    // a drive-like "c:" part, a name in other letter case, and paths with no image folder.
    for (const auto& [stored, expected] : std::vector<Case> {
             { "{{base_folder}}/clipboard-images/abc/abcdef.png", "/data/clipboard-images/abc/abcdef.png" },
             { "C:\\old\\clip-images\\xyz\\xyz1.png", "/data/clip-images/xyz/xyz1.png" },
             { "/a/clip-images/b/clipboard-images/c/d.png", "/data/clipboard-images/c/d.png" },
             { "{{base_folder}}/clipboard-images/f.png", "/data/clipboard-images/f.png" },
             { "{{base_folder}}/clipboard-images", std::nullopt },
             { "{{base_folder}}/clipboard-images//f.png", std::nullopt },
             { "{{base_folder}}/clipboard-images/../secret", std::nullopt },
             { "{{base_folder}}/clipboard-images/./f.png", std::nullopt },
             { "{{base_folder}}/clipboard-images/c:/f.png", std::nullopt },
             { "{{base_folder}}/Clipboard-Images/abc/f.png", std::nullopt },
             { "/etc/passwd", std::nullopt },
         })
        EXPECT_EQ(resolve_image_path_in_data_dir(data, stored), expected) << stored;
}

class ImageCleanup : public HistoryDatabase {
protected:
    fs::path make_file(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the path is returned.
        std::ofstream(path) << "x";
        return path;
    }
};

TEST_F(ImageCleanup, DeletesOnlyUnusedFilesInsideImageFolders)
{
    auto data = storage::get_data_dir();
    auto unused = make_file(data / "clipboard-images/abc/abcunused.png");
    // Shares a folder with the unused file but is not among the candidates, so both it and the
    // folder must stay.
    auto kept_sibling = make_file(data / "clipboard-images/abc/abckept.png");
    auto in_use = make_file(data / "clipboard-images/use/useme.png");
    auto used_by_item = make_file(data / "clip-images/itm/itemimg.png");
    auto outside = make_file(data / "elsewhere/clipboard-images-not/x.png");
    auto r = entry("still");
    // The row names another folder than the file on disk, yet the file counts as used: the file
    // name decides.
    r.image_path_full_res = "{{base_folder}}/clip-images/other/useme.png";  // same name, other folder
    insert(r);
    // Gives this image a user in the items table, with no history entry referring to it.
    exec("INSERT INTO items (item_id, name, image_path_full_res, created_at, updated_at, created_date, updated_date) VALUES "
         "('it', 'n', '{{base_folder}}/clip-images/itm/itemimg.png', 0, 0, '2024-01-01 00:00:00', '2024-01-01 00:00:00')");
    // The fourth folder only begins with an image folder's name, so it does not count as one. The
    // last file does not exist, which must not stop the cleanup.
    std::vector<std::string> stored {
        "{{base_folder}}/clipboard-images/abc/abcunused.png",
        "{{base_folder}}/clipboard-images/use/useme.png",
        "/old/clipboard-images/itm/itemimg.png",
        "{{base_folder}}/elsewhere/clipboard-images-not/x.png",
        "{{base_folder}}/clipboard-images/missing/none.png",
    };
    {
        auto connection = database().connection().value();
        delete_unused_image_files(*connection, stored);
    }
    EXPECT_FALSE(fs::exists(unused));
    EXPECT_TRUE(fs::exists(kept_sibling));
    EXPECT_TRUE(fs::exists(in_use));
    EXPECT_TRUE(fs::exists(used_by_item));
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(ImageCleanup, LinksOutOfTheImageFolderAreNotFollowed)
{
    auto data = storage::get_data_dir();
    auto victim = make_file(data / "precious/keep.png");
    fs::create_directories(data / "clipboard-images");
    // By its text the candidate path lies inside clipboard-images, but the link leads to a file
    // outside it.
    fs::create_directory_symlink(data / "precious", data / "clipboard-images/lnk");
    {
        auto connection = database().connection().value();
        std::vector<std::string> stored { "{{base_folder}}/clipboard-images/lnk/keep.png" };
        delete_unused_image_files(*connection, stored);
    }
    EXPECT_TRUE(fs::exists(victim));
    // SetUp empties only the image folders, so this one is removed here.
    fs::remove_all(data / "precious");
}

TEST_F(ImageCleanup, EmptiedFolderGoesWithTheLastFile)
{
    auto data = storage::get_data_dir();
    auto only = make_file(data / "clipboard-images/one/file.png");
    ASSERT_TRUE(remove_file_and_empty_parent(only));
    EXPECT_FALSE(fs::exists(only.parent_path()));
    // The file is already gone, so the second call returns false.
    EXPECT_FALSE(remove_file_and_empty_parent(only));
}

TEST_F(ImageCleanup, LinkMetadataOfHistoryOnly)
{
    exec("INSERT INTO link_metadata (metadata_id, history_id) VALUES ('a', 'h1'), ('b', 'h2');"
         "INSERT INTO link_metadata (metadata_id, item_id) VALUES ('c', 'i1');");
    // An empty id list must delete nothing, rather than be taken as no restriction.
    std::vector<std::string> none;
    delete_link_metadata_by_history_ids(database(), none);
    EXPECT_EQ(count("SELECT COUNT(*) FROM link_metadata"), 3);
    std::vector<std::string> one { "h1" };
    delete_link_metadata_by_history_ids(database(), one);
    EXPECT_EQ(count("SELECT COUNT(*) FROM link_metadata"), 2);
    // Removes 'b', the last row tied to a history entry; 'c' belongs to an item and stays.
    delete_all_history_link_metadata(database());
    EXPECT_EQ(count("SELECT COUNT(*) FROM link_metadata"), 1);
}

}
}
