/*
 * Builds a zip archive front to back in a newly truncated file. add_file() and add_folder() both
 * go through add_entry(), which writes a local header and the data at once and collects the
 * matching central header in memory. finish() then appends the collected headers and the end
 * record, and without that call the file has no directory. m_offset follows the bytes written and
 * supplies the positions that the headers record, so archive bytes have to go through write().
 */
#include "services/backup/zip_writer.hpp"

#include "services/backup/zip_codecs.hpp"
#include "services/backup/zip_format.hpp"
#include "support/files.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace corvanta::backup::zip {

namespace {

constexpr uint16_t version_made_by = (3 << 8) | 46; // Unix, format 4.6
constexpr uint16_t version_needed = 20;
// 0xFFFFFFFF itself is excluded because in a 32-bit header field it is the marker for a ZIP64
// value.
constexpr uint64_t max_classic = 0xFFFFFFFEull;      // beyond this ZIP64 would be needed
constexpr int deflate_level = 6;

bool is_ascii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x80; });
}

// The fields that the local and the central header share, from "version
// needed" to the extra field length.
std::string common_fields(uint16_t flags, uint16_t method, DosTime when, uint32_t crc, uint64_t stored, uint64_t size, std::string_view name)
{
    std::string out;
    put16(out, version_needed);
    put16(out, flags);
    put16(out, method);
    put16(out, when.time);
    put16(out, when.date);
    put32(out, crc);
    put32(out, uint32_t(stored));
    put32(out, uint32_t(size));
    put16(out, uint16_t(name.size()));
    put16(out, 0);
    return out;
}

}

Result<ZipWriter> ZipWriter::create(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail(ErrorKind::Io, system_error_text(errno));
    return ZipWriter(fd);
}

// The source is left with -1, which its destructor skips and which makes its add and finish calls
// fail.
ZipWriter::ZipWriter(ZipWriter&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_offset(other.m_offset)
    , m_central(std::move(other.m_central))
    , m_entry_count(other.m_entry_count)
{
}

ZipWriter::~ZipWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// m_offset moves on only after all the bytes are written.
Status ZipWriter::write(std::string_view bytes)
{
    TRY_STATUS(write_all(m_fd, bytes));
    m_offset += bytes.size();
    return {};
}

Status ZipWriter::add_entry(std::string_view name, uint16_t method, std::string_view stored, uint32_t crc, uint64_t size, const EntryOptions& options)
{
    if (m_fd < 0)
        return fail("the archive is already finished");
    // `size` is not tested here: add_file() has limited it and add_folder() passes 0. `stored`
    // needs its own test because deflate can make incompressible content slightly larger.
    if (name.size() > 0xFFFF || m_entry_count >= 0xFFFF || m_offset > max_classic || stored.size() > max_classic)
        return fail("the archive would need the ZIP64 extension, which is not written");
    // The flag tells readers that the name is UTF-8; plain ASCII reads the same in the older
    // encodings, so it goes without.
    uint16_t flags = is_ascii(name) ? 0 : flag_utf8_name;
    auto fields = common_fields(flags, method, dos_time(options.modified), crc, stored.size(), size, name);

    std::string central;
    put32(central, central_header_signature);
    put16(central, version_made_by);
    central += fields;
    put16(central, 0); // comment length
    put16(central, 0); // disk number
    put16(central, 0); // internal attributes
    // The upper half of the external attributes holds the Unix mode: 0100644 is 0x81A4 and becomes
    // 0x81A40000.
    put32(central, options.unix_mode << 16);
    // This must be the start of the local header, so it is taken before the writes below move
    // m_offset.
    put32(central, uint32_t(m_offset));
    central += name;

    std::string local;
    put32(local, local_header_signature);
    local += fields;
    local += name;
    TRY_STATUS(write(local));
    TRY_STATUS(write(stored));
    // The entry joins the directory only after its header and data are written, so a failed one is
    // not listed.
    m_central += central;
    ++m_entry_count;
    return {};
}

Status ZipWriter::add_file(std::string_view name, std::string_view content, const EntryOptions& options)
{
    if (content.size() > max_classic)
        return fail(ErrorKind::Invalid, "the file is 4 GiB or larger and would need the ZIP64 extension, which is not written");
    auto compressed = TRY(deflate_raw(content, deflate_level));
    // The checksum and the size describe the original content, not the compressed bytes, as
    // extraction checks them after decoding.
    return add_entry(name, method_deflate, compressed, crc32_update(0, content), content.size(), options);
}

Status ZipWriter::add_folder(std::string_view name, const EntryOptions& options)
{
    return add_entry(name, method_stored, {}, 0, 0, options);
}

Status ZipWriter::finish()
{
    if (m_fd < 0)
        return fail("the archive is already finished");
    // Kept before the directory is written, since write() moves m_offset past it.
    uint64_t directory_offset = m_offset;
    if (directory_offset > max_classic || m_central.size() > max_classic)
        return fail("the archive would need the ZIP64 extension, which is not written");
    std::string end;
    put32(end, end_record_signature);
    put16(end, 0); // this disk
    put16(end, 0); // disk of the central directory
    put16(end, uint16_t(m_entry_count));
    put16(end, uint16_t(m_entry_count));
    put32(end, uint32_t(m_central.size()));
    put32(end, uint32_t(directory_offset));
    put16(end, 0); // comment length
    TRY_STATUS(write(m_central));
    TRY_STATUS(write(end));
    if (::fsync(m_fd) != 0)
        return fail(ErrorKind::Io, system_error_text(errno));
    // The descriptor is given up before close() so that the destructor does not close it a second
    // time, even when close() reports an error.
    int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        return fail(ErrorKind::Io, system_error_text(errno));
    return {};
}

}
