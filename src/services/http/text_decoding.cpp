/*
 * Turns raw bytes into UTF-8 text and picks the charset out of a Content-Type value. decode_text
 * chooses the route: a byte-order mark settles the encoding, otherwise the label is trimmed,
 * lower-cased and mapped to what web content means by it. UTF-8 goes through the byte checker
 * here, other encodings through an ICU converter, and a label ICU cannot open falls back to UTF-8.
 * Malformed input turns into U+FFFD and is not reported as an error.
 */
#include "services/http/text_decoding.hpp"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>

namespace corvanta::http {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid sequence starting at bytes[0], or of its malformed
// prefix (negated) when it breaks off.
int sequence_length(std::string_view bytes)
{
    // The input must not be empty, as the lead byte is read without a check.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    int needed = 0;
    // Bounds for the second byte alone; later ones may be 80..BF. The narrowed cases shut out
    // overlong forms (E0, F0), surrogates (ED) and values above U+10FFFF (F4). E2 82 41 breaks off
    // at its third byte and gives -2, so E2 82 becomes one U+FFFD and the 41 is read afresh as
    // "A".
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) needed = 1;
    else if (lead == 0xE0) { needed = 2; low = 0xA0; }
    else if (lead == 0xED) { needed = 2; high = 0x9F; }
    else if (lead >= 0xE1 && lead <= 0xEF) needed = 2;
    else if (lead == 0xF0) { needed = 3; low = 0x90; }
    else if (lead == 0xF4) { needed = 3; high = 0x8F; }
    else if (lead >= 0xF1 && lead <= 0xF3) needed = 3;
    else return -1;
    for (int i = 1; i <= needed; ++i) {
        if (std::size_t(i) >= bytes.size())
            return -i;
        unsigned char c = byte(i);
        unsigned char lo = i == 1 ? low : 0x80, hi = i == 1 ? high : 0xBF;
        if (c < lo || c > hi)
            return -i;
    }
    return needed + 1;
}

std::string lower_ascii_trimmed(std::string_view label)
{
    auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; };
    while (!label.empty() && is_space(label.front())) label.remove_prefix(1);
    while (!label.empty() && is_space(label.back())) label.remove_suffix(1);
    std::string out(label);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return out;
}

struct LabelGroup {
    std::string_view encoding;
    std::initializer_list<std::string_view> labels;
};

// Labels whose meaning for web content differs from what ICU would pick.
std::string_view web_encoding_for(std::string_view label)
{
    // Labels are compared exactly, so entries here must be lower case, as lower_ascii_trimmed
    // leaves the label.
    static const std::array<LabelGroup, 8> kGroups{{
        {"utf-8", {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8", "x-unicode20utf8"}},
        {"windows-1252", {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1",
                          "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1",
                          "us-ascii", "windows-1252", "x-cp1252"}},
        {"windows-1254", {"cp1254", "csisolatin5", "iso-8859-9", "iso-ir-148", "iso8859-9", "iso88599", "iso_8859-9",
                          "iso_8859-9:1989", "l5", "latin5", "windows-1254", "x-cp1254"}},
        {"windows-874", {"dos-874", "iso-8859-11", "iso8859-11", "iso885911", "tis-620", "windows-874"}},
        {"gb18030", {"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80", "gbk", "iso-ir-58",
                     "x-gbk", "gb18030"}},
        {"utf-16le", {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16", "utf-16le"}},
        {"utf-16be", {"unicodefffe", "utf-16be"}},
        {"replacement", {"csiso2022kr", "hz-gb-2312", "iso-2022-cn", "iso-2022-cn-ext", "iso-2022-kr", "replacement"}},
    }};
    for (const auto& group : kGroups)
        for (auto known : group.labels)
            if (known == label)
                return group.encoding;
    // A label outside the table is handed on under its own name for ICU to resolve.
    return label;
}

void substitute_replacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t, UConverterCallbackReason reason,
                            UErrorCode* error)
{
    // Reasons past UCNV_IRREGULAR are reset, close and clone notices, which carry no bytes to
    // replace.
    if (reason > UCNV_IRREGULAR)
        return;
    *error = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

struct ConverterDeleter {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

std::optional<std::string> decode_with_icu(std::string_view bytes, const std::string& encoding)
{
    UErrorCode error = U_ZERO_ERROR;
    // Failure here is how an unknown encoding name shows up; the caller gets nullopt.
    std::unique_ptr<UConverter, ConverterDeleter> converter(ucnv_open(encoding.c_str(), &error));
    if (U_FAILURE(error))
        return std::nullopt;
    ucnv_setToUCallBack(converter.get(), substitute_replacement, nullptr, nullptr, nullptr, &error);
    icu::UnicodeString text(bytes.data(), int32_t(bytes.size()), converter.get(), error);
    if (U_FAILURE(error))
        return std::nullopt;
    std::string out;
    text.toUTF8String(out);
    return out;
}

}

std::string utf8_lossy(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        // The result is never 0, so each round consumes at least one byte and the loop ends.
        int length = sequence_length(bytes);
        if (length > 0) {
            out.append(bytes.substr(0, std::size_t(length)));
            bytes.remove_prefix(std::size_t(length));
        } else {
            out.append(kReplacement);
            bytes.remove_prefix(std::size_t(-length));
        }
    }
    return out;
}

std::optional<std::string> charset_of(std::string_view content_type)
{
    // Starting at the first semicolon skips the media type itself.
    std::size_t semicolon = content_type.find(';');
    while (semicolon != std::string_view::npos) {
        std::string_view rest = content_type.substr(semicolon + 1);
        std::size_t next = rest.find(';');
        std::string_view parameter = rest.substr(0, next);
        std::size_t equals = parameter.find('=');
        if (equals != std::string_view::npos && lower_ascii_trimmed(parameter.substr(0, equals)) == "charset") {
            std::string value = std::string(parameter.substr(equals + 1));
            value = lower_ascii_trimmed(value);
            // The size test keeps a lone quote, which is both front and back, from being cut as a
            // pair.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
        // `next` counts from the start of `rest`, one past the current semicolon, hence the + 1.
        semicolon = next == std::string_view::npos ? next : semicolon + 1 + next;
    }
    return std::nullopt;
}

std::string decode_text(std::string_view bytes, std::optional<std::string_view> label)
{
    // Marks are tested before the label, so they override it, and are cut off so they do not
    // appear in the text.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return utf8_lossy(bytes.substr(3));
    if (bytes.starts_with("\xFE\xFF"))
        return decode_with_icu(bytes.substr(2), "utf-16be").value_or(std::string());
    if (bytes.starts_with("\xFF\xFE"))
        return decode_with_icu(bytes.substr(2), "utf-16le").value_or(std::string());
    // The view returned may point into the temporary lower-cased label, so it is copied into a
    // string within this statement.
    std::string encoding(web_encoding_for(label ? lower_ascii_trimmed(*label) : "utf-8"));
    if (encoding == "utf-8")
        return utf8_lossy(bytes);
    // Encodings in this group are not decoded: a body of whatever length yields a single U+FFFD,
    // an empty one stays empty.
    if (encoding == "replacement")
        return bytes.empty() ? std::string() : std::string(kReplacement);
    if (auto decoded = decode_with_icu(bytes, encoding))
        return *decoded;
    return utf8_lossy(bytes);
}

}
