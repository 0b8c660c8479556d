/*
 * Opens addresses, files, folders, desktop entries and programs through one function and checks
 * which way each of them takes. Addresses and ordinary files reach the opener as URIs, desktop
 * entries reach it as files to launch, and executables are started as processes without it. A fake
 * opener records what it was given, so no desktop application starts; only the executable test
 * runs a real process.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "services/shell/open_path.hpp"
#include "support/temp_dir.hpp"

namespace corvanta::shell {
namespace {

namespace fs = std::filesystem;

class OpenPathTest : public ::testing::Test {
protected:
    // Records the URIs and launched files in order, and refuses with the text in m_failure once
    // that is set. Tests check the lists for being empty to show that another way was taken.
    platform::FakeOpener m_opener;
    testing::TempDir m_folder;
};

TEST_F(OpenPathTest, AddressesGoToTheirDefaultHandler)
{
    ASSERT_TRUE(open_path_or_app("https://example.com/a?b=1", m_opener));
    ASSERT_TRUE(open_path_or_app("mailto:someone@example.com", m_opener));
    EXPECT_EQ(m_opener.m_opened_uris, (std::vector<std::string>{"https://example.com/a?b=1", "mailto:someone@example.com"}));
}

TEST_F(OpenPathTest, FilesAndFoldersOpenAsFileUris)
{
    fs::path folder = m_folder / "my notes";
    fs::create_directory(folder);
    // The '#' must arrive as %23, because a bare one would begin a URI fragment and the path would
    // end at "a". The space in the folder's name becomes %20.
    testing::write_file(folder / "a#1.txt", "x");
    ASSERT_TRUE(open_path_or_app(folder.string(), m_opener));
    ASSERT_TRUE(open_path_or_app((folder / "a#1.txt").string(), m_opener));
    ASSERT_EQ(m_opener.m_opened_uris.size(), 2u);
    EXPECT_TRUE(m_opener.m_opened_uris[0].starts_with("file:///")) << m_opener.m_opened_uris[0];
    EXPECT_TRUE(m_opener.m_opened_uris[0].ends_with("/my%20notes")) << m_opener.m_opened_uris[0];
    EXPECT_TRUE(m_opener.m_opened_uris[1].ends_with("/my%20notes/a%231.txt")) << m_opener.m_opened_uris[1];
}

TEST_F(OpenPathTest, RelativePathsAreMadeAbsolute)
{
    testing::write_file(m_folder / "r.txt", "x");
    // Built from the current directory, since that is what a relative path is resolved against.
    // The expected URI is made from the canonical path, so no ".." may remain in the result.
    fs::path relative = fs::relative(m_folder / "r.txt", fs::current_path());
    ASSERT_TRUE(open_path_or_app(relative.string(), m_opener));
    ASSERT_EQ(m_opener.m_opened_uris.size(), 1u);
    EXPECT_EQ(m_opener.m_opened_uris[0], file_uri(fs::canonical(m_folder / "r.txt").string()));
}

TEST_F(OpenPathTest, DesktopEntriesStartTheirApplication)
{
    testing::write_file(m_folder / "tool.desktop", "[Desktop Entry]\nType=Application\nExec=true\nName=Tool\n");
    ASSERT_TRUE(open_path_or_app((m_folder / "tool.desktop").string(), m_opener));
    EXPECT_EQ(m_opener.m_launched_files, std::vector<fs::path>{m_folder / "tool.desktop"});
    EXPECT_TRUE(m_opener.m_opened_uris.empty());
}

TEST_F(OpenPathTest, ExecutablesAreStartedDirectlyWithoutAShell)
{
    // A name with shell syntax in it must reach exec as it is, not be interpreted.
    fs::path marker = m_folder / "ran";
    fs::path script = m_folder / "run me;touch injected";
    testing::write_file(script, "#!/bin/sh\ntouch '" + marker.string() + "'\n");
    // The execute permission is what sets this file apart from the plain text file above, which
    // went to the opener.
    fs::permissions(script, fs::perms::owner_all);
    ASSERT_TRUE(open_path_or_app(script.string(), m_opener));
    // The call does not wait for the program to end, so the marker may appear later. The loop
    // gives it 500 × 10 ms, about 5 seconds, and stops as soon as the file exists.
    for (int i = 0; i < 500 && !fs::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_FALSE(fs::exists(m_folder / "injected"));
    EXPECT_TRUE(m_opener.m_opened_uris.empty());
}

TEST_F(OpenPathTest, Failures)
{
    auto missing = open_path_or_app((m_folder / "missing.txt").string(), m_opener);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Failed to open path: No such file or directory");
    // The length 3 keeps the NUL and the "b"; without it the string would end at "a" and be an
    // ordinary missing name.
    auto with_nul = open_path_or_app(std::string("a\0b", 3), m_opener);
    ASSERT_FALSE(with_nul);
    EXPECT_TRUE(with_nul.error().message.starts_with("Failed to open path: "));
    // Neither an address, nor an existing path, nor a program that can be found: the call fails,
    // and like the two failures above it leaves the opener unused.
    EXPECT_FALSE(open_path_or_app("no_such_program_for_corvanta_tests", m_opener));
    EXPECT_TRUE(m_opener.m_opened_uris.empty());

    // From here on the opener refuses. Its own text must come through behind the same prefix that
    // the other failures have.
    m_opener.m_failure = "no handler";
    auto refused = open_path_or_app("https://example.com", m_opener);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "Failed to open path: no handler");
}

}
}
