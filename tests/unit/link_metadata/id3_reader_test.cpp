/*
 * Feeds byte strings from the fixtures to id3::read_tag and checks which fields come out, or that
 * the bytes are refused. Most tests go through fields_of, which parses the tag, turns it into
 * track metadata and keeps the four text fields. The last test calls year_from_text directly with
 * edge cases.
 */
#include <gtest/gtest.h>

#include "services/link_metadata/audio_check.hpp"
#include "services/link_metadata/id3_reader.hpp"
#include "unit/link_metadata/id3_fixtures.hpp"

namespace corvanta::testing {
namespace {

using link_metadata::track_metadata_from_id3_tag;

struct Fields {
    std::optional<std::string> title, artist, album, year;
};

// A failed parse is reported here and gives empty fields, so the calling test carries on without
// touching a missing tag.
Fields fields_of(const std::string& bytes)
{
    auto tag = id3::read_tag(bytes);
    EXPECT_TRUE(tag) << (tag ? "" : tag.error().message);
    if (!tag)
        return {};
    auto result = track_metadata_from_id3_tag(*tag, "src");
    return { result.title, result.artist, result.album, result.year };
}

TEST(Id3Reader, ReadsEachVersionAndEncoding)
{
    auto v22 = id3_tag(2, { { "TT2", text_content("Old", 0) }, { "TP1", text_content("Band", 0) }, { "TYE", text_content("1999", 0) } });
    auto v24 = id3_tag(4, { { "TIT2", text_content("Grüße", 3) }, { "TPE1", utf16_content(u"Zoë") }, { "TALB", text_content("A\xE9", 0) } });
    auto v23 = tagged_v23("Song", "Singer", "Record", "2019");
    // Encoding 2 is big-endian UTF-16 without a byte-order mark. The length is explicit because
    // the text contains zero bytes.
    auto utf16be = id3_tag(3, { { "TIT2", std::string("\x02\x00H\x00i", 5) } });

    Fields two = fields_of(v22);
    EXPECT_EQ(two.title, "Old");
    EXPECT_EQ(two.artist, "Band");
    EXPECT_EQ(two.year, "1999");
    Fields three = fields_of(v23);
    EXPECT_EQ(three.title, "Song");
    EXPECT_EQ(three.album, "Record");
    EXPECT_EQ(three.year, "2019");
    Fields four = fields_of(v24);
    EXPECT_EQ(four.title, "Grüße");
    EXPECT_EQ(four.artist, "Zoë");
    EXPECT_EQ(four.album, "Aé");  // ISO-8859-1 becomes UTF-8
    EXPECT_EQ(fields_of(utf16be).title, "Hi");
}

TEST(Id3Reader, UndoesUnsynchronisation)
{
    // 0xFF 0x00 in the stored bytes stands for 0xFF.
    std::string stored_title = std::string("\x00", 1) + "a\xFF" + std::string("\x00", 1) + "b";
    // The literal is split so that the letters after \x00 and \xFF are not read as further hex
    // digits.
    auto whole_tag = unsynchronised_v23({ { "TIT2", std::string("\x00" "a\xFF" "b", 4) } });
    // Makes sure that the fixture really inserted a zero, as the test would prove nothing
    // otherwise.
    EXPECT_NE(whole_tag.find(std::string("\xFF\x00", 2)), std::string::npos);
    // Here only the frame is marked, through its own flag, and the tag header is not. The frame's
    // size counts the stored bytes, inserted zero included.
    auto per_frame = id3_tag(4, { { "TIT2", stored_title, 0x0002 } });
    // C3 BF is the UTF-8 form of the ISO-8859-1 character 0xFF.
    EXPECT_EQ(fields_of(whole_tag).title, "a\xC3\xBF" "b");
    EXPECT_EQ(fields_of(per_frame).title, "a\xC3\xBF" "b");
}

TEST(Id3Reader, FindsTheTagInWaveAndAiffChunks)
{
    auto tag = tagged_v23("In a chunk", "Artist", "Album", "2001");
    EXPECT_EQ(fields_of(wave_with_tag(tag)).title, "In a chunk");
    EXPECT_EQ(fields_of(aiff_with_tag(tag)).artist, "Artist");
    EXPECT_FALSE(id3::read_tag(wave_with_tag("")));  // an empty chunk holds no tag
}

TEST(Id3Reader, RefusesCutShortAndForeignBytes)
{
    auto tag = tagged_v23("Song", "Singer", "Record", "2019");
    // The lengths stand for no bytes at all, the marker alone, a header one byte short, and a last
    // frame one byte short.
    for (std::size_t keep : { std::size_t(0), std::size_t(3), std::size_t(9), tag.size() - 1 })
        EXPECT_FALSE(id3::read_tag(tag.substr(0, keep))) << keep;
    auto wave = wave_with_tag(tag);
    // The chunk header now promises more bytes than are left.
    EXPECT_FALSE(id3::read_tag(wave.substr(0, wave.size() - 5)));
    EXPECT_FALSE(id3::read_tag(silence(5000)));
    EXPECT_FALSE(id3::read_tag(id3v1_trailer("Only v1")));
    EXPECT_FALSE(id3::read_tag(std::string("ID3\x05\x00\x00\x00\x00\x00\x00", 10)));  // unknown version
    EXPECT_TRUE(id3::read_tag(tag + silence(100)));  // audio after the tag is fine
}

TEST(Id3Reader, OnlyTheFirstFrameOfAnIdCounts)
{
    // The first TIT2 has an encoding byte that ID3 does not define. It still counts as the title
    // frame, so the readable second one is not used in its place.
    auto tag = id3_tag(3, { { "TIT2", std::string("\x07" "bad encoding") }, { "TIT2", text_content("Second", 0) },
                              { "TDRC", text_content("2020", 0) } });
    Fields fields = fields_of(tag);
    EXPECT_EQ(fields.title, std::nullopt);
    EXPECT_EQ(fields.year, std::nullopt);  // the year is read from TYER only
}

TEST(Id3Reader, YearFromText)
{
    // The whole text must be a number: a plus sign is dropped, a minus sign kept, and zero means
    // no year. A leading space or trailing text is refused, and so is 99999999999, which does not
    // fit in 32 bits.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases {
        { "2019", "2019" }, { "02019", "2019" }, { "0000", std::nullopt }, { "2019-05", std::nullopt }, { "", std::nullopt },
        { "+12", "12" }, { "-5", "-5" }, { "+-5", std::nullopt }, { "99999999999", std::nullopt }, { " 2019", std::nullopt },
    };
    for (const auto& [text, year] : cases)
        EXPECT_EQ(link_metadata::year_from_text(text), year) << text;
}

}
}
