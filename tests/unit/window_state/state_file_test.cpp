/*
 * Checks the binary window-state file from both ends: encoding against a fixed byte string,
 * decoding against damaged copies of it, and reading and writing through a temporary folder. The
 * decoder reports damage as a failure, while read_window_states turns a damaged or missing file
 * into an empty map.
 */
#include "window-state/state_file.hpp"

#include "support/temp_dir.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace corvanta::window_state {
namespace {

// Taking ints allows values above 0x7f, which would be a narrowing error in a list of signed
// chars, and appending one by one keeps the zero bytes.
std::string bytes_of(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

const std::string main_file = bytes_of({0x01, 0, 0, 0, 0, 0, 0, 0, 0x04, 0, 0, 0, 0, 0, 0, 0, 0x6d, 0x61, 0x69, 0x6e,
    0, 0, 0, 0, 0, 0x30, 0x91, 0x40, 0, 0, 0, 0, 0, 0xd0, 0x86, 0x40, 0x64, 0, 0, 0, 0x32, 0, 0, 0, 0x64, 0, 0, 0,
    0x32, 0, 0, 0, 0, 0x01, 0});

const WindowState main_state{1100, 730, 100, 50, 100, 50, false, true, false};

// The size adds up as 8 bytes of count, 8 of key length, 4 for "main", two 8-byte doubles, four
// 4-byte coordinates and three 1-byte flags: 55.
TEST(StateFile, OneMainEntryIsTheKnownFiftyFiveBytes)
{
    std::string encoded = encode_window_states({{"main", main_state}});
    EXPECT_EQ(encoded.size(), 55u);
    EXPECT_EQ(encoded, main_file);
    auto decoded = decode_window_states(main_file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->at("main"), main_state);
}

TEST(StateFile, RoundTripsSeveralEntriesAndKeepsTheLaterOfATwiceStoredKey)
{
    StateMap states{{"main", main_state}, {"main:split", {310.5, 620, -1920, 0, -1920, 4, true, false, true}}, {"ħistory", {}}};
    EXPECT_EQ(decode_window_states(encode_window_states(states)), states);

    // Builds a file with the same key twice: the lowest count byte is raised from 1 to 2, and the
    // second entry is appended without its own 8-byte count.
    std::string twice = encode_window_states({{"a", main_state}});
    twice[0] = 2;
    WindowState later = main_state;
    later.x = 7;
    twice += encode_window_states({{"a", later}}).substr(8);
    EXPECT_EQ(decode_window_states(twice)->at("a").x, 7);
    // Bytes after the last entry do not matter.
    EXPECT_TRUE(decode_window_states(main_file + "junk"));
}

TEST(StateFile, HostileFilesLoadAsNothing)
{
    auto with = [](std::size_t at, int value) {
        std::string bytes = main_file;
        bytes[at] = static_cast<char>(value);
        return bytes;
    };
    // The count and the key length are 8 bytes each, lowest byte first, so offsets 7 and 15 are
    // their top bytes and make them enormous. Offset 53 falls on a flag, and offset 16 on the
    // first byte of the key, where 0xff is never valid UTF-8.
    std::string huge_count = with(7, 0x7f);
    std::string huge_key = with(15, 0x7f);
    std::string boolean_two = with(53, 2);
    std::string bad_utf8 = with(16, 0xff);
    for (const std::string& bytes : {huge_count, huge_key, boolean_two, bad_utf8, main_file.substr(0, 54), main_file.substr(0, 5), std::string()})
        EXPECT_FALSE(decode_window_states(bytes));
    // A count of zero is a valid file with no entries, not a failure.
    EXPECT_EQ(decode_window_states(bytes_of({0, 0, 0, 0, 0, 0, 0, 0})), StateMap{});
}

TEST(StateFile, WritesThroughATemporaryFileAndReadsBack)
{
    testing::TempDir dir;
    // The folder does not exist yet, so the write has to create it.
    auto folder = dir.path() / "app";
    WindowStateCache cache({}, {{"main", main_state}});
    ASSERT_TRUE(write_window_states(folder, cache));
    EXPECT_FALSE(std::filesystem::exists(folder / ".windows-state.new"));
    EXPECT_EQ(read_window_states(folder).at("main"), main_state);

    std::ofstream(folder / ".windows-state", std::ios::binary) << main_file.substr(0, 40);
    EXPECT_TRUE(read_window_states(folder).empty());
    EXPECT_TRUE(read_window_states(dir.path() / "missing").empty());
    EXPECT_TRUE(write_window_states({}, cache));
}

TEST(StateFile, AFolderThatCannotBeMadeIsAnIoError)
{
    testing::TempDir dir;
    // A regular file as the parent makes creating the folder fail even for root, which a
    // permission bit would not.
    std::ofstream(dir.path() / "file") << "x";
    WindowStateCache cache({}, {});
    auto written = write_window_states(dir.path() / "file" / "below", cache);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, ErrorKind::Io);
}

}
}
