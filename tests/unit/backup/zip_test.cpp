/*
 * Tests the zip reader and writer without the restore around them. Archives come from the
 * fixtures, from the zip tool or from ZipWriter, and pass through the same path: open() reads the
 * directory, locate() finds an entry's data and extract() unpacks it into a file descriptor. The
 * local extract() helper joins the last two steps and turns a failure into text, so content and
 * errors can be compared as plain strings.
 */
#include "fixtures.hpp"
#include "services/backup/zip_format.hpp"
#include "services/backup/zip_reader.hpp"
#include "services/backup/zip_writer.hpp"
#include "support/temp_dir.hpp"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace corvanta::backup;
using namespace corvanta::backup::testing;
using corvanta::testing::TempDir;
using corvanta::testing::read_file;
using corvanta::testing::write_file;
using ::testing::HasSubstr;

namespace {

const std::string sample = std::string(3000, 'a') + "middle\0bytes" + std::string(200, 'z');

// Extracts one entry into a file and answers the file's content, or the
// reader's error text.
std::string extract(const zip::ZipReader& reader, const zip::ZipEntry& entry, const fs::path& out)
{
    // The prefix of the answer tells which step refused the entry, and the damage test depends on
    // it. The output file is truncated first, so nothing from an earlier entry remains, and its
    // content is returned only on success.
    auto offset = reader.locate(entry);
    if (!offset)
        return "locate: " + offset.error().message;
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    auto status = reader.extract(entry, *offset, fd);
    ::close(fd);
    return status ? read_file(out) : "extract: " + status.error().message;
}

}

TEST(ZipReader, ReadsStoredDeflateAndZstdEntries)
{
    TempDir dir;
    write_file(dir / "a.zip", build_zip({ stored_entry("stored.bin", sample), deflate_entry("deflate.bin", sample), zstd_entry("zstd.bin", sample) }));
    auto reader = zip::ZipReader::open(dir / "a.zip");
    ASSERT_TRUE(reader);
    ASSERT_EQ(reader->entries().size(), 3u);
    for (const auto& entry : reader->entries())
        EXPECT_EQ(extract(*reader, entry, dir / "out"), sample) << entry.name;
}

TEST(ZipReader, ReadsBzip2EntriesMadeByInfoZip)
{
    if (run_command("command -v zip >/dev/null").status != 0)
        GTEST_SKIP() << "zip is not installed";
    TempDir dir;
    write_file(dir / "src/data.bin", sample);
    auto made = run_command("cd '" + (dir / "src").string() + "' && zip -q -Z bzip2 ../b.zip data.bin");
    ASSERT_EQ(made.status, 0);
    auto reader = zip::ZipReader::open(dir / "b.zip");
    ASSERT_TRUE(reader);
    // The tool may store data as it is when packing gains nothing; this check makes sure that
    // bzip2 is really what gets tested.
    ASSERT_EQ(reader->entries().at(0).method, zip::method_bzip2);
    EXPECT_EQ(extract(*reader, reader->entries().at(0), dir / "out"), sample);
}

TEST(ZipReader, RoundTripsWhatTheWriterWrites)
{
    TempDir dir;
    auto writer = zip::ZipWriter::create(dir / "w.zip");
    ASSERT_TRUE(writer);
    // The modes are octal Unix file modes with their type bits: 0100755 is a regular file and
    // 040755 a folder.
    zip::EntryOptions options { 0100755, std::chrono::system_clock::now() };
    ASSERT_TRUE(writer->add_folder("f\xC3\xA4/", { 040755, options.modified }));
    ASSERT_TRUE(writer->add_file("f\xC3\xA4/x.png", sample, options));
    ASSERT_TRUE(writer->add_file("empty", "", options));
    // The reader finds entries through the directory at the archive's end, so finish() has to come
    // before open().
    ASSERT_TRUE(writer->finish());
    auto reader = zip::ZipReader::open(dir / "w.zip");
    ASSERT_TRUE(reader);
    ASSERT_EQ(reader->entries().size(), 3u);
    EXPECT_EQ(reader->entries()[1].name, "f\xC3\xA4/x.png"); // non-ASCII names carry the UTF-8 flag
    EXPECT_EQ(extract(*reader, reader->entries()[1], dir / "out"), sample);
    EXPECT_EQ(extract(*reader, reader->entries()[2], dir / "out"), "");
}

TEST(ZipReader, DecodesNamesWithoutTheUtf8FlagAsCodePage437)
{
    // In code page 437 the byte 82 is é, E1 is ß and FF is a no-break space; each becomes two
    // bytes of UTF-8. With the flag set the bytes are UTF-8 already and must pass unchanged, or
    // they would be encoded twice.
    EXPECT_EQ(zip::decode_name("caf\x82.png", 0), "caf\xC3\xA9.png");
    EXPECT_EQ(zip::decode_name("\xE1\xFF", 0), "\xC3\x9F\xC2\xA0");
    EXPECT_EQ(zip::decode_name("caf\xC3\xA9", zip::flag_utf8_name), "caf\xC3\xA9");
}

TEST(ZipReader, ReportsDamageAtTheRightStep)
{
    TempDir dir;
    auto good = build_zip({ deflate_entry("x", sample) });
    auto bad_crc = deflate_entry("x", sample);
    bad_crc.crc ^= 1;
    auto bad_size = deflate_entry("x", sample);
    bad_size.size -= 1;
    auto lzma = stored_entry("x", sample);
    lzma.method = 14;
    auto encrypted = stored_entry("x", sample);
    encrypted.flags = zip::flag_encrypted;
    auto garbage = deflate_entry("x", sample);
    garbage.stored = std::string(garbage.stored.size(), '\xFF');
    // An unknown method or an encryption flag is refused by locate(), before data is unpacked. The
    // other cases fail in extract(): a size declared one byte too small is caught as an overrun,
    // and a stream of FF bytes fails at once because its first block has the reserved type 3.
    struct Case {
        std::string archive, expected;
    } cases[] = {
        { build_zip({ bad_crc }), "extract: invalid checksum" },
        { build_zip({ bad_size }), "extract: the entry holds more data than the archive declares" },
        { build_zip({ lzma }), "locate: unsupported compression method 14" },
        { build_zip({ encrypted }), "locate: encrypted entries are not supported" },
        { build_zip({ garbage }), "extract: invalid deflate data" },
    };
    for (const auto& c : cases) {
        write_file(dir / "d.zip", c.archive);
        auto reader = zip::ZipReader::open(dir / "d.zip");
        ASSERT_TRUE(reader);
        EXPECT_THAT(extract(*reader, reader->entries().at(0), dir / "out"), ::testing::StartsWith(c.expected));
    }
    // The end record takes at least 22 bytes, so losing 10 leaves it incomplete. The file itself
    // opens, which is why the step differs from that of the missing file below.
    write_file(dir / "t.zip", good.substr(0, good.size() - 10));
    auto truncated = zip::ZipReader::open(dir / "t.zip");
    ASSERT_FALSE(truncated);
    EXPECT_EQ(truncated.error().step, zip::OpenStep::ReadDirectory);
    auto missing = zip::ZipReader::open(dir / "none.zip");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().step, zip::OpenStep::OpenFile);
}

TEST(ZipReader, RandomlyDamagedArchivesFailCleanly)
{
    TempDir dir;
    auto original = build_zip({ deflate_entry("a/x.png", sample), zstd_entry("b", sample), stored_entry("c/", "") });
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 400; ++round) {
        // Each round starts from the whole archive, so damage does not pile up and the size used
        // as a divisor is never zero. One to four bytes are overwritten, and every fifth round
        // also cuts the file, possibly down to nothing. The test passes if no round crashes or
        // hangs.
        auto damaged = original;
        for (int flips = 1 + int(random() % 4); flips > 0; --flips)
            damaged[random() % damaged.size()] = char(random());
        if (round % 5 == 0)
            damaged.resize(random() % damaged.size());
        write_file(dir / "r.zip", damaged);
        auto reader = zip::ZipReader::open(dir / "r.zip");
        if (!reader)
            continue;
        for (const auto& entry : reader->entries())
            extract(*reader, entry, dir / "out"); // any answer will do, as long as it is one
    }
}
