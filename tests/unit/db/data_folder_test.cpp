/*
 * Checks where the database, the images and the settings file are looked for, how paths inside the
 * data folder are stored so that they survive a move, and that start-up ends quickly with a
 * helpful message when the data cannot be used. The application constants can be set only once in
 * a process, so the fixture tests share one default folder and move the data through the custom
 * path alone. Tests of a failing start-up run it in a child process, because it ends the process
 * with code 101.
 */
#include "storage/data_folder.hpp"
#include "db/init_db.hpp"
#include "db/database.hpp"
#include "support/fatal.hpp"
#include "storage/user_config.hpp"
#include "db_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvanta;
using corvanta::testing::DataFolderTest;

TEST_F(DataFolderTest, DefaultAndCustomFolders)
{
    EXPECT_EQ(storage::get_db_path(), (m_default / "corvanta-db.data").string());
    EXPECT_EQ(storage::get_user_config_path(), config_file().string());

    ASSERT_TRUE(storage::set_custom_db_path("/srv/elsewhere"));
    EXPECT_EQ(storage::get_db_path(), "/srv/elsewhere/corvanta-db.data");
    EXPECT_EQ(storage::get_clip_images_dir(), "/srv/elsewhere/clip-images");
    EXPECT_EQ(storage::get_clipboard_images_dir(), "/srv/elsewhere/clipboard-images");
    // The configuration file never moves with the data.
    EXPECT_EQ(storage::get_user_config_path(), config_file().string());
}

TEST_F(DataFolderTest, ConstantsAreSetOnce)
{
    // The fixture has already set the constants, so this call must be refused and change nothing;
    // otherwise later tests in the process would look in /other.
    EXPECT_FALSE(storage::set_app_constants({ "/other", "/other" }));
    EXPECT_EQ(storage::app_constants().app_data_dir, m_default);
}

// Used in both directions: path is the input and stored the expected result, so in the ToAbsolute
// test path holds the placeholder form.
struct RelativeCase {
    const char* path;
    const char* stored;
};

TEST(StoredPaths, ToRelativeRespectsFolderBoundaries)
{
    // A shared prefix is not enough: /data2/x.png starts with /data, but no slash follows, so it
    // stays as it is. Extra slashes after the folder collapse into one.
    const RelativeCase cases[] = {
        { "/data/clip-images/abc/abcdef.png", "{{base_folder}}/clip-images/abc/abcdef.png" },
        { "/data", "{{base_folder}}/" },
        { "/data/", "{{base_folder}}/" },
        { "/data//x.png", "{{base_folder}}/x.png" },
        { "/data2/x.png", "/data2/x.png" },        // another folder, not inside
        { "/Data/x.png", "/Data/x.png" },          // case matters
        { "/elsewhere/x.png", "/elsewhere/x.png" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(storage::to_relative_path_in(c.path, "/data"), c.stored) << c.path;
}

TEST(StoredPaths, ToAbsolute)
{
    // The placeholder counts only whole and at the very start. Slashes and backslashes after it
    // are replaced by a single slash, so the bare placeholder becomes "/data/".
    const RelativeCase cases[] = {
        { "{{base_folder}}/clip-images/abc/abcdef.png", "/data/clip-images/abc/abcdef.png" },
        { "{{base_folder}}/\\x.png", "/data/x.png" },
        { "{{base_folder}}x.png", "/data/x.png" },
        { "{{base_folder}}", "/data/" },
        { "{{base_folde", "{{base_folde" },
        { "x{{base_folder}}/a.png", "x{{base_folder}}/a.png" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(storage::to_absolute_path_in(c.path, "/data"), c.stored) << c.path;
}

TEST_F(DataFolderTest, RoundTripFollowsTheCurrentFolder)
{
    std::string inside = (m_default / "clipboard-images/abc/abcdefg.png").string();
    std::string stored = storage::to_relative_path(inside);
    EXPECT_EQ(stored, "{{base_folder}}/clipboard-images/abc/abcdefg.png");
    EXPECT_EQ(storage::to_absolute_path(stored), inside);

    // The stored text does not name the folder, so the same value now resolves under the new one.
    // Neither file has to exist.
    ASSERT_TRUE(storage::set_custom_db_path("/moved"));
    EXPECT_EQ(storage::to_absolute_path(stored), "/moved/clipboard-images/abc/abcdefg.png");
}

TEST_F(DataFolderTest, UnusableDataLocationsFailBeforeThePool)
{
    auto file = m_home.home() / "plain-file";
    corvanta::testing::write_file(file, "x");
    // Two missing levels, so that the last check can tell whether the parent was created along the
    // way.
    auto missing = m_home.home() / "unplugged-drive/corvanta";
    struct Case {
        std::optional<std::string> custom;
        std::string expected;  // empty: usable
    };
    for (const auto& [custom, expected] : std::vector<Case> {
             { std::nullopt, "" },
             { m_home.home().string(), "" },
             { "relative/data", "is not an absolute path" },
             { missing.string(), "does not exist, so its history cannot be opened" },
             { file.string(), "is not a folder" } }) {
        // Setting a custom path accepts even a relative or missing folder; it is
        // check_data_location that refuses it. Without a custom path the setting is cleared, which
        // brings the default folder back.
        ASSERT_TRUE(custom ? storage::set_custom_db_path(*custom) : storage::clear_custom_db_path());
        auto checked = db::check_data_location();
        if (expected.empty()) {
            EXPECT_TRUE(checked) << checked.error().message;
            continue;
        }
        ASSERT_FALSE(checked) << *custom;
        EXPECT_NE(checked.error().message.find(expected), std::string::npos) << checked.error().message;
        EXPECT_NE(checked.error().message.find("remove the line custom_db_path from " + config_file().string()), std::string::npos);
    }
    // A drive that is not plugged in must be reported, not replaced by a new empty folder.
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

TEST_F(DataFolderTest, DatabasePathThatIsAFolderEndsStartUpAtOnce)
{
    std::filesystem::create_directories(m_default / "corvanta-db.data");
    auto started = std::chrono::steady_clock::now();
    // The block runs in a child process and has to end through init_db itself; reaching the end of
    // the block would fail the test.
    EXPECT_EXIT(
        {
            mark_main_thread();
            db::Database opened;
            db::init_db(opened, { m_default, m_home.home() });
        },
        ::testing::ExitedWithCode(101), "is a folder, not a database file");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

// Root writes anywhere, so the start runs as another user there: the tree
// becomes that user's, the modes the test set stay.
void start_as_an_ordinary_user(const std::filesystem::path& tree)
{
    if (geteuid() != 0)
        return;
    const uid_t nobody = 65534;
    // The iterator below visits only what is inside the tree, so the top folder changes owner
    // separately. Exit code 3 differs from the expected 101, so a failed preparation cannot pass
    // for the refusal.
    if (chown(tree.c_str(), nobody, nobody) != 0)
        _exit(3);
    // lchown changes a symbolic link itself, not the file it points to.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree))
        if (lchown(entry.path().c_str(), nobody, nobody) != 0)
            _exit(3);
    // The group goes first, since after giving up root the process could no longer change it.
    // Real, effective and saved ids all change, so there is no way back: call this only in a child
    // process.
    if (setresgid(nobody, nobody, nobody) != 0 || setresuid(nobody, nobody, nobody) != 0)
        _exit(3);
}

TEST_F(DataFolderTest, ReadOnlyDataEndsStartUpAtOnceNamingWhatToMakeWritable)
{
    auto database = m_default / "corvanta-db.data";
    corvanta::testing::write_file(database, "");
    struct Case {
        std::filesystem::path read_only;
        mode_t mode;
        std::string expected;
    };
    for (const auto& [path, mode, expected] : std::vector<Case> {
             { m_default, 0555, "The data folder \"" + m_default.string() + "\" cannot be written" },
             { database, 0444, "The database \"" + database.string() + "\" cannot be written" } }) {
        chmod(path.c_str(), mode);
        EXPECT_EXIT(
            {
                mark_main_thread();
                start_as_an_ordinary_user(m_home.home());
                db::Database opened;
                db::init_db(opened, { m_default, m_home.home() });
            },
            ::testing::ExitedWithCode(101), ::testing::AllOf(::testing::HasSubstr(expected), ::testing::HasSubstr("Make it writable for your user")));
        // Gives write permission back, so that the next case has just one read-only item and the
        // home folder can be emptied again.
        chmod(path.c_str(), std::filesystem::is_directory(path) ? 0755 : 0644);
    }
}
