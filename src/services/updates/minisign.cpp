/*
 * Parses minisign keys and signatures and checks them with libsodium. Each signature first goes
 * through checked_signature, which matches the key id and verifies the signed comment; only then
 * is the content hashed or loaded and verified, or the version read from the comment. Files and
 * memory share verify_with and differ just in the function that supplies the message. The parsers
 * work on views into a locally held text and copy out what they return.
 */
#include "services/updates/minisign.hpp"

#include "services/sodium/sodium_calls.hpp"

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvanta::updates {

namespace {

// This prefix has no final space while the trusted one does: the trusted prefix is cut off by its
// length, and what remains must be exactly the signed bytes.
constexpr std::string_view untrusted_prefix = "untrusted comment:";
constexpr std::string_view trusted_prefix = "trusted comment: ";
constexpr std::size_t signature_bytes = crypto_sign_BYTES;
// The legacy form signs the whole file, so it is read into memory: a bound
// keeps a hostile file from taking all of it.
constexpr std::uintmax_t legacy_size_limit = 512u * 1024u * 1024u;

// libsodium's calls, opened on the first key or signature read.
Result<const sodium::SodiumCalls*> sodium_library()
{
    auto calls = sodium::sodium_calls();
    if (!calls)
        return fail("The signature check is unavailable: " + calls.error().message);
    return calls;
}

// Gives nothing for malformed base64, but an empty buffer for empty text, so callers must check
// the size as well.
std::optional<std::vector<std::uint8_t>> from_base64(const sodium::SodiumCalls& library, std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    // An empty buffer has no storage, and the decoder must not be handed a null one.
    if (text.empty())
        return std::vector<std::uint8_t> {};
    // Base64 turns four characters into at most three bytes, so the length of the text is room
    // enough; the real length is set afterwards.
    std::vector<std::uint8_t> out(text.size());
    std::size_t length = 0;
    // With a null end pointer the decoder refuses text it could not read to its end, instead of
    // returning the part before the bad character.
    if (library.base642bin(out.data(), out.size(), text.data(), text.size(), "\r\n ", &length, nullptr,
            sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    out.resize(length);
    return out;
}

// The lines are views into text, so the caller must keep that text alive. A final "\n" adds no
// empty line, while empty lines in between are kept, which matters because parse_signature goes by
// line number.
std::vector<std::string_view> lines_of(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A value that is not a minisign text itself may be that text base64-encoded.
std::string unwrapped(const sodium::SodiumCalls& library, std::string_view text)
{
    // A bare key line also reaches the decoding below. It decodes to binary that lacks the comment
    // prefix, so it comes back unchanged.
    if (text.starts_with(untrusted_prefix) || text.find('\n') != std::string_view::npos)
        return std::string(text);
    auto decoded = from_base64(library, text);
    if (decoded && std::string_view(reinterpret_cast<const char*>(decoded->data()), decoded->size()).starts_with(untrusted_prefix))
        return std::string(decoded->begin(), decoded->end());
    return std::string(text);
}

// The decoded parts of a signature file. The first signature covers the content or its hash; the
// global one covers that signature together with the trusted comment.
struct ParsedSignature {
    bool prehashed = false;
    std::array<std::uint8_t, 8> key_id {};
    std::array<std::uint8_t, signature_bytes> signature {};
    std::string trusted_comment;
    std::array<std::uint8_t, signature_bytes> global_signature {};
};

Result<ParsedSignature> parse_signature(const sodium::SodiumCalls& library, std::string_view file_text)
{
    // The unwrapped copy must stay in scope, since the lines below point into it.
    std::string text = unwrapped(library, file_text);
    auto lines = lines_of(text);
    if (lines.size() < 4 || !lines[0].starts_with(untrusted_prefix) || !lines[2].starts_with(trusted_prefix))
        return fail("The update's signature is not a minisign signature");
    auto signature = from_base64(library, lines[1]);
    auto global = from_base64(library, lines[3]);
    // The first blob is 74 bytes: two for the algorithm, eight for the key id and 64 for the
    // signature. Checking the exact size here is what keeps the fixed offsets 2 and 10 below
    // within bounds.
    if (!signature || signature->size() != 2 + 8 + signature_bytes || !global || global->size() != signature_bytes)
        return fail("The update's signature is not a minisign signature");
    ParsedSignature parsed;
    std::string_view algorithm(reinterpret_cast<const char*>(signature->data()), 2);
    if (algorithm != "ED" && algorithm != "Ed")
        return fail("The update's signature uses an unknown algorithm");
    parsed.prehashed = algorithm == "ED";
    std::copy_n(signature->begin() + 2, 8, parsed.key_id.begin());
    std::copy_n(signature->begin() + 10, signature_bytes, parsed.signature.begin());
    std::copy_n(global->begin(), signature_bytes, parsed.global_signature.begin());
    parsed.trusted_comment = std::string(lines[2].substr(trusted_prefix.size()));
    return parsed;
}

using MessageSource = std::function<Result<std::string>(bool prehashed)>;

// The signature parsed, with its key and its trusted comment checked.
Result<ParsedSignature> checked_signature(const MinisignKey& key, std::string_view signature_file)
{
    const auto& library = *TRY(sodium_library());
    // libsodium returns 1 when it is already initialised, so only a negative result is a failure
    // and repeated calls are fine.
    if (library.init() < 0)
        return fail("The signature check cannot start");
    auto parsed = TRY(parse_signature(library, signature_file));
    // Compared before any verification, so that a wrong key gets its own message instead of a
    // general mismatch.
    if (parsed.key_id != key.key_id)
        return fail("The update is signed with a different key");
    // The signed message is the 64 raw signature bytes followed directly by the comment without
    // its prefix. This ties the comment to this signature: one taken from another signature file
    // fails here.
    std::string global(parsed.signature.begin(), parsed.signature.end());
    global += parsed.trusted_comment;
    if (library.sign_verify_detached(parsed.global_signature.data(), reinterpret_cast<const unsigned char*>(global.data()),
            global.size(), key.public_key.data()) != 0)
        return fail("The update's signature comment does not match its signature");
    return parsed;
}

// The message is asked for only after the comment has been verified, because its form depends on
// the parsed algorithm. A bad signature file therefore fails before the content is read.
Status verify_with(const MinisignKey& key, std::string_view signature_file, const MessageSource& message_of)
{
    auto parsed = TRY(checked_signature(key, signature_file));
    std::string message = TRY(message_of(parsed.prehashed));
    // Opened already: checked_signature needed it.
    const auto& library = *TRY(sodium_library());
    if (library.sign_verify_detached(parsed.signature.data(), reinterpret_cast<const unsigned char*>(message.data()),
            message.size(), key.public_key.data()) != 0)
        return fail("The update's signature does not match the file");
    return {};
}

// Must give the same 64-byte unkeyed digest as hash_file, as both stand for the message of a
// prehashed signature.
Result<std::string> blake2b(std::string_view bytes)
{
    const auto& library = *TRY(sodium_library());
    std::string digest(crypto_generichash_BYTES_MAX, '\0');
    library.generichash(reinterpret_cast<unsigned char*>(digest.data()), digest.size(),
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, 0);
    return digest;
}

// Hashes in pieces of 64 KiB, so memory use does not grow with the file and no size limit is
// needed as in read_whole.
Result<std::string> hash_file(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return fail("The downloaded update cannot be read");
    const auto& library = *TRY(sodium_library());
    crypto_generichash_state state;
    library.generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    std::vector<char> buffer(1 << 16);
    // The last, short read sets the stream's fail state but still delivers bytes, so gcount must
    // be tested too. A file of 70000 bytes gives 65536, then 4464 with a failed state, then 0,
    // which ends the loop.
    while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0)
        library.generichash_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()), std::size_t(in.gcount()));
    // Reaching the end also leaves a failed state; only bad() tells a real read error, after which
    // the digest would cover just part of the file.
    if (in.bad())
        return fail("The downloaded update cannot be read");
    std::string digest(crypto_generichash_BYTES_MAX, '\0');
    library.generichash_final(&state, reinterpret_cast<unsigned char*>(digest.data()), digest.size());
    return digest;
}

Result<std::string> read_whole(const std::filesystem::path& file)
{
    std::error_code error;
    // The size is checked before the buffer is allocated, since the whole content is held in
    // memory.
    auto size = std::filesystem::file_size(file, error);
    if (error || size > legacy_size_limit)
        return fail("The downloaded update cannot be read");
    std::ifstream in(file, std::ios::binary);
    std::string content(size, '\0');
    // Fails when fewer bytes arrive than the size measured above, for instance when the file
    // shrank in between.
    if (!in.read(content.data(), std::streamsize(size)))
        return fail("The downloaded update cannot be read");
    return content;
}

}

Result<MinisignKey> parse_minisign_key(std::string_view text)
{
    const auto& library = *TRY(sodium_library());
    std::string whole = unwrapped(library, text);
    auto lines = lines_of(whole);
    // In a whole key file the key is on the second line, after the comment; otherwise the first
    // line is the key itself. Empty text leads to an empty line, which the size check below
    // refuses.
    std::string_view line = lines.size() >= 2 && lines[0].starts_with(untrusted_prefix) ? lines[1] : (lines.empty() ? "" : lines[0]);
    auto bytes = from_base64(library, line);
    // A key is 42 bytes: two for the algorithm, eight for the key id and 32 for the key. Its
    // algorithm is "Ed" for both signature forms, so "ED" is not accepted here.
    if (!bytes || bytes->size() != 2 + 8 + 32 || (*bytes)[0] != 'E' || (*bytes)[1] != 'd')
        return fail("The update key is not a minisign public key");
    MinisignKey key;
    std::copy_n(bytes->begin() + 2, 8, key.key_id.begin());
    std::copy_n(bytes->begin() + 10, 32, key.public_key.begin());
    return key;
}

Status verify_minisign(const MinisignKey& key, std::string_view signature_file, const std::filesystem::path& file)
{
    // For a prehashed signature the digest itself is the signed message, so verify_with treats
    // both results alike.
    return verify_with(key, signature_file, [&](bool prehashed) { return prehashed ? hash_file(file) : read_whole(file); });
}

Result<std::string> signed_version(const MinisignKey& key, std::string_view signature_file)
{
    auto parsed = TRY(checked_signature(key, signature_file));
    std::string_view comment = parsed.trusted_comment;
    constexpr std::string_view name = "version:";
    while (!comment.empty()) {
        auto end = comment.find_first_of(" \t");
        std::string_view field = comment.substr(0, end);
        // A bare "version:" is passed over and the search goes on, so a returned version is never
        // empty. The first field with a value wins.
        if (field.starts_with(name) && field.size() > name.size())
            return std::string(field.substr(name.size()));
        // Steps past one separator. In "timestamp:5\tversion:1.2" the first field ends at 11, and
        // the rest starts with "version:". Two separators in a row just give an empty field.
        comment = end == std::string_view::npos ? std::string_view() : comment.substr(end + 1);
    }
    return fail("The update's signature names no version");
}

Status verify_minisign_bytes(const MinisignKey& key, std::string_view signature_file, std::string_view content)
{
    return verify_with(key, signature_file, [&](bool prehashed) -> Result<std::string> {
        return prehashed ? blake2b(content) : Result<std::string>(std::string(content));
    });
}

}
