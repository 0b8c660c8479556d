/*
 * Drives the updater against a local test server, a test signer and a temporary folder holding an
 * old build. One path goes through check, which turns an offer into a rid that
 * download_and_install takes to replace that build. The other is download_and_open, which fetches
 * the latest installer, verifies it and hands its URI to the opener. On both, the version named
 * inside the signature decides whether an offer is newer, and a file that fails verification must
 * be neither installed nor opened.
 */
#include "services/updates/updater.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/opener.hpp"
#include "support/minisign_signer.hpp"
#include "support/temp_dir.hpp"
#include "unit/http/test_server.hpp"

#include <fstream>
#include <sstream>

namespace corvanta::updates {
namespace {

using testing::CannedAnswer;
using testing::MinisignSigner;
using testing::SignatureForm;

// A file that cannot be opened reads as an empty string, so a missing file fails the comparison
// instead of throwing.
std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// The constructor body needs the server's address, the signer's key and the folder, which are
// members and so exist by then. The updater is declared last and therefore released first, while
// the server and folder it was given are still there.
class UpdaterTest : public ::testing::Test {
protected:
    UpdaterTest()
    {
        std::ofstream(folder / "corvanta", std::ios::binary) << "old build";
        ::chmod((folder / "corvanta").c_str(), 0751);
        // The settings are, in order, the server, the public key, the running version, the
        // download folder and the installed build to replace.
        updater = Updater::create({ server.base(), signer.public_key_line(), "0.8.0", folder / "cache/updates", folder / "corvanta" }).value();
    }

    // An update at /files/<name>, signed unless told otherwise, its signature
    // naming `version` in its trusted comment.
    std::string publish(const std::string& name, const std::string& content, const std::string& signed_content,
        const std::string& version = "0.9.0")
    {
        // Passing signed_content that differs from content publishes a file whose signature is
        // genuine but covers other bytes. The signature is served next to the file for
        // download_and_open, and returned for tests that put it into the answer to check.
        server.can("/files/" + name, CannedAnswer(200, "application/octet-stream", content));
        const std::string signature = signer.sign(signed_content, SignatureForm::Prehashed, "timestamp:0\tfile:" + name + "\tversion:" + version);
        server.can("/files/" + name + ".minisig", CannedAnswer(200, "text/plain", signature));
        return signature;
    }

    void offer_latest(const std::string& filename, bool ok = true)
    {
        // The asset address uses the part after the last slash or backslash. With neither,
        // find_last_of returns npos and adding 1 wraps to 0, which keeps the whole name.
        nlohmann::json info { {"filename", filename}, {"ok", ok}, {"asset", server.url("/files/" + filename.substr(filename.find_last_of("/\\") + 1))} };
        server.can("/latest/linux/" + std::string(update_arch()), CannedAnswer(200, "application/json", info.dump()));
    }

    testing::TempDir folder;
    testing::TestServer server;
    MinisignSigner signer;
    platform::FakeOpener opener;
    std::shared_ptr<Updater> updater;
};

TEST(UpdaterSettings, ServerAndKeyAreRequiredAndTheServerIsHttpsOrLoopback)
{
    MinisignSigner signer;
    auto key = signer.public_key_line();
    EXPECT_FALSE(Updater::create({ "", key, "0.8.0", {}, {} }));
    EXPECT_FALSE(Updater::create({ "https://updates.example", "", "0.8.0", {}, {} }));
    EXPECT_FALSE(Updater::create({ "http://updates.example", key, "0.8.0", {}, {} }));
    // Plain http is accepted for a loopback host, and the whole host has to match:
    // localhost.example merely begins like one.
    EXPECT_FALSE(Updater::create({ "http://localhost.example", key, "0.8.0", {}, {} }));
    EXPECT_TRUE(Updater::create({ "https://updates.example", key, "0.8.0", {}, {} }));
    EXPECT_TRUE(Updater::create({ "http://127.0.0.1:8000", key, "0.8.0", {}, {} }));
}

TEST(UpdaterFileNames, LastPartOnlyAndNeverEmptyOrADotName)
{
    EXPECT_EQ(download_file_name("a/b\\corvanta-0.9.0.deb").value(), "corvanta-0.9.0.deb");
    EXPECT_EQ(download_file_name("corvanta.AppImage").value(), "corvanta.AppImage");
    for (const char* bad : {"", "dir/", "..", "a/..", "a\\.", "."})
        EXPECT_FALSE(download_file_name(bad)) << bad;
}

TEST_F(UpdaterTest, CheckOffersOnlyNewerVersionsAndRejectsBadAnswers)
{
    const std::string path = "/check/linux/" + std::string(update_arch()) + "/0.8.0";
    // A null body is sent as empty text, because dumping it would send the word null. The test
    // calls this repeatedly and relies on the latest answer being the one served.
    auto answer = [&](int status, nlohmann::json body) { server.can(path, CannedAnswer(status, "application/json", body.is_null() ? "" : body.dump())); };
    nlohmann::json offer { {"version", "0.9.0"}, {"notes", "# New"}, {"pub_date", "2026-12-01T10:00:00Z"},
        {"url", server.url("/files/corvanta")}, {"signature", publish("corvanta", "x", "x", "0.9.1")} };
    answer(200, offer);
    auto found = updater->check().value();
    EXPECT_EQ(found["version"], "0.9.1") << "the signed version counts";
    EXPECT_EQ(found["currentVersion"], "0.8.0");
    EXPECT_EQ(found["body"], "# New");
    EXPECT_EQ(found["date"], "2026-12-01T10:00:00Z");
    EXPECT_TRUE(found["rid"].is_number_integer());
    // The answer's own version is not signed: an older signed build offered
    // as a newer one is no update.
    offer["version"] = "9.0.0";
    for (const char* same_or_older : {"0.8.0", "0.7.9", "v0.8.0"}) {
        offer["signature"] = publish("corvanta", "x", "x", same_or_older);
        answer(200, offer);
        EXPECT_TRUE(updater->check().value().is_null()) << same_or_older;
    }
    offer["signature"] = signer.sign("x", SignatureForm::Prehashed, "timestamp:0");
    answer(200, offer);
    EXPECT_EQ(updater->check().error().message, "Failed to check for updates: The update's signature names no version");
    // A fresh signer has another key. Version 1.0.0 would be newer than 0.8.0, so the key is the
    // one reason left to refuse.
    offer["signature"] = MinisignSigner().sign("x", SignatureForm::Prehashed, "version:1.0.0");
    answer(200, offer);
    EXPECT_EQ(updater->check().error().message, "Failed to check for updates: The update is signed with a different key");
    // A 204 means there is no update and gives a null value, while a 404 is an error; callers have
    // to be able to tell the two apart.
    answer(204, nullptr);
    EXPECT_TRUE(updater->check().value().is_null());
    answer(404, nullptr);
    EXPECT_EQ(updater->check().error().message, "Failed to check for updates: 404 Not Found");
    offer["version"] = "0.9.0";
    offer.erase("signature");
    answer(200, offer);
    EXPECT_FALSE(updater->check());
}

TEST_F(UpdaterTest, LatestInstallerIsDownloadedPrivatelyVerifiedAndHandedToTheDesktop)
{
    // The offered name carries a backslash path, yet the file must land directly in the download
    // folder under its last part.
    offer_latest("releases\\corvanta-0.9.0.deb");
    publish("corvanta-0.9.0.deb", "package bytes", "package bytes");
    ASSERT_TRUE(updater->download_and_open(opener)) << "signed download";
    const auto file = folder / "cache/updates/corvanta-0.9.0.deb";
    EXPECT_EQ(read_file(file), "package bytes");
    struct stat info {};
    ASSERT_EQ(::stat((folder / "cache/updates").c_str(), &info), 0);
    // The mask drops the file type bits. With 0700, other ordinary users cannot reach the download
    // between its verification and its opening.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(opener.m_opened_uris.size(), 1u);
    EXPECT_EQ(opener.m_opened_uris[0], "file://" + file.string());
}

TEST_F(UpdaterTest, NothingUnsignedIsOpened)
{
    offer_latest("corvanta-0.9.0.deb");
    publish("corvanta-0.9.0.deb", "tampered bytes", "package bytes");
    auto result = updater->download_and_open(opener);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "The update's signature does not match the file");
    EXPECT_TRUE(opener.m_opened_uris.empty());
    // The bytes must be absent under both the final and the .part name, so that nothing can pick
    // up an unverified file later.
    EXPECT_FALSE(std::filesystem::exists(folder / "cache/updates/corvanta-0.9.0.deb"));
    EXPECT_FALSE(std::filesystem::exists(folder / "cache/updates/corvanta-0.9.0.deb.part"));
}

TEST_F(UpdaterTest, LatestInstallerFailuresSayWhy)
{
    const std::string latest = "/latest/linux/" + std::string(update_arch());
    // The cases share one server and run in order, each arranging its answers just before the
    // download. Whatever would fail earlier is set up properly, so the message names the intended
    // cause: the missing asset has a served signature naming 0.9.0, for instance. The last case is
    // correctly signed, but its signature says 0.7.0 although the file name says 0.9.0.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string expected;
    } cases[] = {
        { "endpoint status", [&] { server.can(latest, CannedAnswer(404, "text/plain", "")); }, "Failed to fetch update info: 404 Not Found" },
        { "no offer", [&] { offer_latest("corvanta.deb", false); }, "No updates available" },
        { "file name", [&] { offer_latest("releases/.."); }, "The update's file name \"releases/..\" names no file" },
        { "asset status", [&] {
              offer_latest("missing.deb");
              server.can("/files/missing.deb.minisig", CannedAnswer(200, "text/plain", signer.sign("x", SignatureForm::Prehashed, "version:0.9.0")));
          }, "Failed to download file: 404 Not Found" },
        { "no signature", [&] { offer_latest("unsigned.deb"); server.can("/files/unsigned.deb", CannedAnswer(200, "text/plain", "x")); },
            "Failed to download the signature: 404 Not Found" },
        { "older signed build", [&] { offer_latest("corvanta-0.9.0.deb"); publish("corvanta-0.9.0.deb", "old", "old", "0.7.0"); },
            "The offered update 0.7.0 is not newer than this version (0.8.0)" },
    };
    for (const auto& c : cases) {
        c.arrange();
        auto result = updater->download_and_open(opener);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().message, c.expected) << c.name;
    }
    EXPECT_TRUE(opener.m_opened_uris.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "cache/updates/corvanta-0.9.0.deb"));
}

TEST_F(UpdaterTest, InstallReplacesTheOwnedBuildOnlyWithASignedFile)
{
    const std::string path = "/check/linux/" + std::string(update_arch()) + "/0.8.0";
    // Sets the answer, runs check and returns the rid of the offer. The callers publish the file
    // while building the arguments, so it is being served before the install asks for it.
    auto offer = [&](const std::string& name, const std::string& signature) {
        nlohmann::json body { {"version", "0.9.0"}, {"url", server.url("/files/" + name)}, {"signature", signature} };
        server.can(path, CannedAnswer(200, "application/json", body.dump()));
        return updater->check().value()["rid"].get<std::int64_t>();
    };
    // The signature covers "new build" while the server sends "evil build". The check still offers
    // it; the mismatch comes out at install, before the old build is touched.
    auto tampered = offer("bad", publish("bad", "evil build", "new build"));
    EXPECT_EQ(updater->download_and_install(tampered).error().message, "The update's signature does not match the file");
    EXPECT_EQ(read_file(folder / "corvanta"), "old build");

    auto good = offer("good", publish("good", "new build", "new build"));
    ASSERT_TRUE(updater->download_and_install(good));
    EXPECT_EQ(read_file(folder / "corvanta"), "new build");
    struct stat info {};
    ::stat((folder / "corvanta").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0751u) << "the mode is kept";
    EXPECT_EQ(updater->download_and_install(good).error().message, "No update found") << "an installed offer is gone";

    // The updater was created as 0.8.0 and still asks as that version after the install, so the
    // same path offers the build again. Closing the offer makes its rid as unknown as that of an
    // installed one.
    auto closed = offer("good", publish("good", "new build", "new build"));
    updater->close(closed);
    EXPECT_EQ(updater->download_and_install(closed).error().message, "No update found");
}

TEST_F(UpdaterTest, InstallOfABuildTheUserDoesNotOwnAsksForTheManualWay)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "changing a file's owner needs root";
    // Root could write to this file whatever its mode, so the refusal has to come from the updater
    // looking at the owner. The id 12345 just has to differ from the effective user id, 0.
    ASSERT_EQ(::chown((folder / "corvanta").c_str(), 12345, 12345), 0);
    const std::string path = "/check/linux/" + std::string(update_arch()) + "/0.8.0";
    nlohmann::json body { {"version", "0.9.0"}, {"url", server.url("/files/good")}, {"signature", publish("good", "new build", "new build")} };
    server.can(path, CannedAnswer(200, "application/json", body.dump()));
    auto rid = updater->check().value()["rid"].get<std::int64_t>();
    auto result = updater->download_and_install(rid);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message.find("Permission denied"), std::string::npos);
    EXPECT_EQ(read_file(folder / "corvanta"), "old build");
}

}
}
