/*
 * Checks how .env files are found, parsed and put into the environment. Each test writes a file
 * into its own temporary directory and sets its mode, since the permissions decide whether it is
 * read, and then compares the returned count and the variables.
 */
#include "main/dotenv.hpp"
#include "support/log.hpp"
#include "support/temp_dir.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace corvanta;

TEST(Dotenv, LoadsFromAParentWithoutOverridingAndStopsAtABadLine)
{
    corvanta::testing::TempDir dir;
    auto work = dir / "a/b";
    std::filesystem::create_directories(work);
    // Double quotes turn the written \n into a line break, and single quotes keep the "#" that
    // would otherwise start a comment.
    corvanta::testing::write_file(dir / "a/.env",
        "# comment\nCORVANTA_T_ONE=one\nexport CORVANTA_T_TWO=\"two words\\n\"\nCORVANTA_T_KEEP=new\n"
        "CORVANTA_T_THREE='x # y' # trailing\nnot a line\nCORVANTA_T_AFTER=never\n");
    ::chmod((dir / "a/.env").c_str(), 0600);
    setenv("CORVANTA_T_KEEP", "old", 1);

    // ONE, TWO and THREE count. KEEP was already set and does not, and the bad line ends the
    // reading before AFTER.
    EXPECT_EQ(startup::load_dotenv(work), 3);
    EXPECT_STREQ(std::getenv("CORVANTA_T_ONE"), "one");
    EXPECT_STREQ(std::getenv("CORVANTA_T_TWO"), "two words\n");
    EXPECT_STREQ(std::getenv("CORVANTA_T_KEEP"), "old");
    EXPECT_STREQ(std::getenv("CORVANTA_T_THREE"), "x # y");
    EXPECT_EQ(std::getenv("CORVANTA_T_AFTER"), nullptr);
    // The environment belongs to the whole process and would carry over into later tests.
    for (auto name : { "CORVANTA_T_ONE", "CORVANTA_T_TWO", "CORVANTA_T_KEEP", "CORVANTA_T_THREE" })
        unsetenv(name);
}

TEST(Dotenv, AFileOthersCanWriteIsIgnored)
{
    corvanta::testing::TempDir dir;
    corvanta::testing::write_file(dir / ".env", "CORVANTA_T_PLANTED=1\n");
    ::chmod((dir / ".env").c_str(), 0666);
    EXPECT_FALSE(startup::find_dotenv(dir.path()));
    EXPECT_EQ(startup::load_dotenv(dir.path()), 0);
    EXPECT_EQ(std::getenv("CORVANTA_T_PLANTED"), nullptr);
}

TEST(Dotenv, OversizedFileOrValueIsSkippedWithOneLogLine)
{
    struct Case {
        std::string text;
        std::string reason;
    };
    std::string filler = "# " + std::string(70 * 1024, 'x') + "\n";
    // The first text is over the limit because of its 71680 filler characters alone. The second
    // stays below 65536 bytes, so only its value of 40960 is too long. BIG comes first in both and
    // must still not be set: nothing is applied from a file that is turned down.
    for (const auto& [text, reason] : std::vector<Case> {
             { "CORVANTA_T_BIG=1\n" + filler, "larger than 65536 bytes" },
             { "CORVANTA_T_BIG=1\nCORVANTA_T_LONG=" + std::string(40 * 1024, 'v') + "\n", "value of CORVANTA_T_LONG is longer" } }) {
        corvanta::testing::TempDir dir;
        corvanta::testing::write_file(dir / ".env", text);
        ::chmod((dir / ".env").c_str(), 0600);
        log::Capture lines;
        EXPECT_EQ(startup::load_dotenv(dir.path()), 0);
        EXPECT_EQ(std::getenv("CORVANTA_T_BIG"), nullptr);
        ASSERT_EQ(lines.lines().size(), 1u);
        EXPECT_NE(lines.lines().front().find(reason), std::string::npos) << lines.lines().front();
    }
}
