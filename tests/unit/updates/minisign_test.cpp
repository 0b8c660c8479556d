/*
 * Signs text with test signers and checks that the minisign parser and verifier accept what was
 * signed and refuse the rest. A parsed key goes to verify_minisign_bytes for content in memory or
 * to verify_minisign for a file on disk. Both are tried with the prehashed and the legacy
 * signature form, so that a change to one form cannot break the other unnoticed.
 */
#include "services/updates/minisign.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include "support/minisign_signer.hpp"
#include "support/temp_dir.hpp"

#include <fstream>

namespace corvanta::updates {
namespace {

using testing::MinisignSigner;
using testing::SignatureForm;

std::string base64(const std::string& text)
{
    // The encoded length counts the terminating NUL that sodium_bin2base64 writes, so the string
    // gets room for it and pop_back drops it afterwards; left in, it would become part of the
    // text.
    std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
        sodium_base64_VARIANT_ORIGINAL);
    out.pop_back();
    return out;
}

TEST(Minisign, KeyReadInEveryFormTheBuildMayHold)
{
    MinisignSigner signer;
    auto from_line = parse_minisign_key(signer.public_key_line());
    auto from_file = parse_minisign_key(signer.public_key_file());
    auto from_wrapped = parse_minisign_key(base64(signer.public_key_file()));
    ASSERT_TRUE(from_line && from_file && from_wrapped);
    EXPECT_EQ(from_line->public_key, from_file->public_key);
    EXPECT_EQ(from_line->public_key, from_wrapped->public_key);
    // Bad input has to come back as a failed result: nothing at all, text that is no base64, and
    // base64 too short to hold a key.
    for (const char* bad : {"", "not base64 at all", "RWQ=", "untrusted comment: x\nAAAA\n"})
        EXPECT_FALSE(parse_minisign_key(bad)) << bad;
}

TEST(Minisign, GoodSignaturesPassAndTamperedOrForeignOnesFail)
{
    MinisignSigner signer, stranger;
    const std::string content = "the installer's bytes\n";
    auto key = parse_minisign_key(signer.public_key_line()).value();
    for (auto form : {SignatureForm::Prehashed, SignatureForm::Legacy}) {
        SCOPED_TRACE(form == SignatureForm::Prehashed ? "prehashed" : "legacy");
        const std::string signature = signer.sign(content, form);
        EXPECT_TRUE(verify_minisign_bytes(key, signature, content));
        EXPECT_TRUE(verify_minisign_bytes(key, base64(signature), content)) << "base64-wrapped signature";
        EXPECT_FALSE(verify_minisign_bytes(key, signature, content + "x")) << "tampered file";
        EXPECT_FALSE(verify_minisign_bytes(key, stranger.sign(content, form), content)) << "another key";
        // The same key id with another key's signature bytes.
        std::string forged = signer.sign(content, form);
        std::string other = stranger.sign(content, form);
        auto second_line = [](const std::string& text) { auto start = text.find('\n') + 1; return std::pair(start, text.find('\n', start) - start); };
        auto [start, length] = second_line(forged);
        auto [other_start, other_length] = second_line(other);
        // The signer's first line, the stranger's whole second line, then the signer's text from
        // the following newline on. The length leaves that newline out, so the line structure
        // stays intact.
        std::string mixed = forged.substr(0, start) + other.substr(other_start, other_length) + forged.substr(start + length);
        EXPECT_FALSE(verify_minisign_bytes(key, mixed, content)) << "foreign signature bytes";
        // The trusted comment is signed too.
        std::string comment_changed = signature;
        // Both strings are 11 characters long, so nothing else moves. The signer's default comment
        // must contain timestamp:0, since replace throws when find returns npos.
        comment_changed.replace(comment_changed.find("timestamp:0"), 11, "timestamp:1");
        EXPECT_FALSE(verify_minisign_bytes(key, comment_changed, content)) << "changed trusted comment";
    }
    EXPECT_FALSE(verify_minisign_bytes(key, "untrusted comment: x\nnot a signature\n", content));
}

TEST(Minisign, FilesAreVerifiedFromDisk)
{
    testing::TempDir folder;
    MinisignSigner signer;
    auto key = parse_minisign_key(signer.public_key_line()).value();
    std::string content(300'000, 'a');
    // The temporary stream closes at the end of the statement, so the whole content is written out
    // before it is verified.
    std::ofstream(folder / "package", std::ios::binary) << content;
    for (auto form : {SignatureForm::Prehashed, SignatureForm::Legacy}) {
        EXPECT_TRUE(verify_minisign(key, signer.sign(content, form), folder / "package"));
        EXPECT_FALSE(verify_minisign(key, signer.sign(content + "b", form), folder / "package"));
    }
    EXPECT_FALSE(verify_minisign(key, signer.sign(content, SignatureForm::Prehashed), folder / "missing"));
}

}
}
