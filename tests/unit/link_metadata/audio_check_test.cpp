/*
 * Runs check_audio_source against loopback sites and files in a temporary folder, and compares
 * both the answer and the requests that led to it. A test first registers handlers on `sites`,
 * then calls check(), then reads back the recorded requests. A source that is merely unsuitable
 * comes back as a successful result with is_valid false and an error text, while a failed request
 * or read comes back as an error, so the tests look at the two separately.
 */
#include <gtest/gtest.h>

#include "services/link_metadata/audio_check.hpp"
#include "support/log.hpp"
#include "support/temp_dir.hpp"
#include "unit/link_metadata/id3_fixtures.hpp"
#include "unit/link_metadata/loopback_sites.hpp"

namespace corvanta::testing {
namespace {

using link_metadata::AudioValidation;
using link_metadata::check_audio_source;

// GoogleTest builds a new fixture object for each test, so handlers and recorded requests do not
// carry over from one test to the next.
class AudioCheck : public ::testing::Test {
protected:
    // "https://audio.example.test<path>" serving `file` with ranges; HEAD announces `length`.
    void serve(const std::string& path, const std::string& file, std::optional<std::uint64_t> length = std::nullopt)
    {
        // The handler is stored and runs later on a server thread, so it holds its own copies of
        // the body and the length.
        sites.on("audio.example.test", path, [file, length](const httplib::Request& request, httplib::Response& response) {
            // Without a given length, HEAD goes on to serve_with_ranges, and the HTTP library
            // announces the size of the body.
            if (request.method == "HEAD" && length) {
                response.set_header("Content-Length", std::to_string(*length));
                return;
            }
            serve_with_ranges(request, response, file);
        });
    }

    // Lists the ranges in order of arrival. Requests without a Range header, such as HEAD, are
    // left out, so a test that cares about them has to look at requests_to itself.
    std::vector<std::string> ranges_asked()
    {
        std::vector<std::string> ranges;
        for (const auto& seen : sites.requests_to("audio.example.test"))
            if (!seen.range.empty())
                ranges.push_back(seen.range);
        return ranges;
    }

    Result<AudioValidation> check(const std::string& source) { return check_audio_source(source, sites.network()); }

    LoopbackSites sites;
};

// Fixes the full order of requests when no range yields a tag: first the opening 10241 bytes, then
// HEAD, then the last 128 bytes, then the growing chunks. The growing chunks are asked for even
// when they reach far beyond the announced length.
TEST_F(AudioCheck, RangeSequenceFollowsTheAnnouncedLength)
{
    const std::vector<std::string> series { "bytes=0-1000", "bytes=0-10000", "bytes=0-100000", "bytes=0-200000", "bytes=0-400000" };
    // The trailer range depends on the length. With 100 bytes there is no room for 128, so none is
    // asked for; 128 gives 0-127; 1000 gives 1000 - 128 = 872 up to 999.
    for (auto [length, tail] : { std::pair<std::uint64_t, std::string> { 100, "" }, { 128, "bytes=0-127" }, { 1000, "bytes=872-999" } }) {
        // All three lengths use the same sites object, so the previous round's requests must go
        // before the ranges are compared.
        sites.forget_requests();
        // Every range is refused: the check still answers, without tags.
        sites.on("audio.example.test", "/none.mp3", [length](const httplib::Request& request, httplib::Response& response) {
            if (request.method == "HEAD")
                return response.set_header("Content-Length", std::to_string(length));
            response.status = 416;
            response.set_content("no", "text/plain");
        });
        auto result = check("https://audio.example.test/none.mp3");
        ASSERT_TRUE(result) << result.error().message;
        EXPECT_TRUE(result->is_valid);
        EXPECT_EQ(result->title, std::nullopt);
        std::vector<std::string> expected { "bytes=0-10240" };
        if (!tail.empty())
            expected.push_back(tail);
        expected.insert(expected.end(), series.begin(), series.end());
        EXPECT_EQ(ranges_asked(), expected) << length;
        auto methods = sites.requests_to("audio.example.test");
        // ranges_asked cannot show the HEAD request, so its place right after the first range is
        // checked here.
        EXPECT_EQ(methods[0].method, "GET");
        EXPECT_EQ(methods[1].method, "HEAD");
    }
}

TEST_F(AudioCheck, FindsTheTagAndSaysWhenALargerChunkWasNeeded)
{
    // The leading zero is deliberate: the year is read as a number, so "02019" is expected back as
    // "2019".
    std::string tag = tagged_v23("Song", "Singer", "Record", "02019");
    serve("/early.mp3", tag + silence(50'000));
    log::Capture quiet;
    auto early = check("https://audio.example.test/early.mp3");
    ASSERT_TRUE(early) << early.error().message;
    EXPECT_EQ(early->title, "Song");
    EXPECT_EQ(early->year, "2019");
    EXPECT_EQ(early->src, "https://audio.example.test/early.mp3");
    EXPECT_TRUE(quiet.lines().empty());
    // The whole tag fits in the first range, so no second range is asked for and nothing is
    // logged.
    EXPECT_EQ(ranges_asked(), std::vector<std::string> { "bytes=0-10240" });

    // A tag of 50 kB is complete only in the 100001-byte chunk.
    std::string big = id3_tag(3, { { "TIT2", text_content("Big", 0) }, { "APIC", std::string(50'000, 'p') } });
    // The tag takes 10 bytes of header, 14 for the title frame and 50,010 for the picture frame,
    // 50,034 in all. The title lies within the first bytes, but a tag that is cut short is refused
    // as a whole, so the smaller chunks give nothing.
    serve("/big.mp3", big + silence(300'000));
    log::Capture capture;
    auto found = check("https://audio.example.test/big.mp3");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->title, "Big");
    // The logged number is the upper bound of the range, not the count of bytes in it, which is
    // one more.
    EXPECT_EQ(capture.lines(), std::vector<std::string> { "ID3v1 tags found in 100000 byte chunk" });
}

TEST_F(AudioCheck, WebAddressesMustEndUpHttpsMp3)
{
    serve("/song.mp3", tagged_v23("T", "A", "B", "2000") + silence(100));
    // Handlers are looked up by exact path, so this is a second resource beside song.mp3.
    serve("/song.MP3", silence(100));
    sites.on("audio.example.test", "/moved.mp3", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("https://audio.example.test/song.mp3");
    });
    // A plain http address with no redirect is answered with a result that is not valid, not with
    // an error.
    auto plain = check("http://audio.example.test/song.mp3");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->is_valid);
    EXPECT_EQ(plain->error, "URL is not HTTPS");
    // Only the address at the end of the redirects counts: the request starts on http and passes
    // because it ends on https. `src` then holds the final address.
    auto moved = check("http://audio.example.test/moved.mp3");
    ASSERT_TRUE(moved) << moved.error().message;
    EXPECT_TRUE(moved->is_valid);
    EXPECT_EQ(moved->src, "https://audio.example.test/song.mp3");
    // The extension of a web address is compared with case, unlike that of a local file, where
    // LocalFiles expects Song.MP3 to pass.
    EXPECT_EQ(check("https://audio.example.test/song.MP3")->error, "Invalid file type");
    // A query does not hide the extension, and the loopback lookup ignores it too.
    EXPECT_TRUE(check("https://audio.example.test/song.mp3?x=1")->is_valid);
    // The comparison is on the exact text, so the order of the keys and the explicit nulls are
    // part of what callers get.
    EXPECT_EQ(link_metadata::audio_validation_json(*plain),
        R"({"is_valid":false,"title":null,"error":"URL is not HTTPS","src":"http://audio.example.test/song.mp3","album":null,"year":null,"artist":null})");
}

TEST_F(AudioCheck, LengthRequestFailures)
{
    sites.page("audio.example.test", "/gone.mp3", 404, "gone");
    // A chunked response carries no Content-Length, which is the case wanted here.
    sites.on("audio.example.test", "/chunked.mp3", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("audio/mpeg", [](std::size_t, httplib::DataSink& sink) {
            sink.done();
            return true;
        });
    });
    // GET answers with an empty body, so no tag is found and the check goes on to the malformed
    // HEAD length.
    sites.on("audio.example.test", "/bad.mp3", [](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "HEAD")
            response.set_header("Content-Length", "12x");
    });
    EXPECT_EQ(check("https://audio.example.test/gone.mp3").error().message, "HEAD request failed with status: 404 Not Found");
    EXPECT_EQ(check("https://audio.example.test/chunked.mp3").error().message, "Content-Length header not found");
    EXPECT_EQ(check("https://audio.example.test/bad.mp3").error().message, "Failed to parse Content-Length as u64: invalid digit found in string");
    // Text that names no existing file is treated as an address, hence the URL parser's message.
    EXPECT_EQ(check("not a path or address").error().message, "relative URL without a base");
    // Other schemes are never fetched.
    EXPECT_FALSE(check("file:///etc/hostname"));
}

TEST_F(AudioCheck, LocalFiles)
{
    TempDir dir;
    // A year of "0000" counts as no year, so the result has none although the frame is present.
    write_file(dir / "Song.MP3", tagged_v23("Local", "Me", "Disc", "0000") + silence(10));
    write_file(dir / "take.wav", wave_with_tag(tagged_v23("Wave", "W", "WA", "1990")));
    write_file(dir / "plain.ogg", "OggS plain");
    write_file(dir / "notes.txt", "text");
    // Two directories, one with an accepted extension and one without, show that the name is
    // judged before anything is read: `music` is refused by its name, while x.mp3 gets as far as
    // the read and fails there.
    std::filesystem::create_directory(dir / "x.mp3");
    std::filesystem::create_directory(dir / "music");

    auto song = check((dir / "Song.MP3").string());
    ASSERT_TRUE(song);
    EXPECT_EQ(song->title, "Local");
    EXPECT_EQ(song->year, std::nullopt);
    EXPECT_EQ(song->src, (dir / "Song.MP3").string());
    EXPECT_EQ(check((dir / "take.wav").string())->title, "Wave");
    // A file of an accepted type without a tag is still valid; the tag fields just stay empty.
    auto ogg = check((dir / "plain.ogg").string());
    EXPECT_TRUE(ogg->is_valid);
    EXPECT_EQ(ogg->title, std::nullopt);
    EXPECT_EQ(check((dir / "notes.txt").string())->error, "Invalid file type");
    EXPECT_EQ(check((dir / "music").string())->error, "Invalid file type");
    auto directory = check((dir / "x.mp3").string());
    ASSERT_FALSE(directory);
    EXPECT_EQ(directory.error().message, "Is a directory (os error 21)");
}

}
}
