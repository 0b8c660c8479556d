/*
 * Opens a zip archive, lists its entries from the central directory and unpacks them one at a
 * time. open() finds the end record near the end of the file, which tells where the directory lies
 * and how many records it has, and parse_central_header() turns each record into a ZipEntry. For
 * an entry, locate() comes first and its answer goes to extract(), which pulls compressed chunks
 * through read_at() and pushes decoded ones to the output descriptor. Positions and sizes taken
 * from the archive are compared with the file size before data is read by them.
 */
#include "services/backup/zip_reader.hpp"

#include "services/backup/zip_codecs.hpp"
#include "services/backup/zip_format.hpp"
#include "support/files.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace corvanta::backup::zip {

namespace {

constexpr size_t max_comment = 0xFFFF;
constexpr size_t read_chunk = 64 * 1024;

// The end record's position in `tail`, searched from the back so that a
// comment that happens to contain the signature is not taken for it.
std::optional<size_t> find_end_record(std::string_view tail)
{
    if (tail.size() < end_record_size)
        return std::nullopt;
    // `at` starts one past the last place where a whole record fits, because the condition lowers
    // it before the body runs: a tail of exactly end_record_size bytes starts at 1 and tests
    // position 0.
    for (size_t at = tail.size() - end_record_size + 1; at-- > 0;) {
        // The comment length at byte 20 must also fit in the tail; the sum may be smaller, so
        // bytes after the comment are tolerated.
        if (get32(tail, at) == end_record_signature && at + end_record_size + get16(tail, at + 20) <= tail.size())
            return at;
    }
    return std::nullopt;
}

// Moves `at` past the record only on success, so read_directory() can call this in a loop although
// records vary in length.
Result<ZipEntry> parse_central_header(std::string_view directory, size_t& at)
{
    if (at + central_header_size > directory.size() || get32(directory, at) != central_header_signature)
        return fail("invalid Zip archive: damaged central directory");
    size_t name_length = get16(directory, at + 28);
    size_t extra_length = get16(directory, at + 30);
    size_t comment_length = get16(directory, at + 32);
    // The fixed part had to be in range before these lengths could be read; the whole record is
    // then tested again so that the name is cut from inside it.
    size_t record_size = central_header_size + name_length + extra_length + comment_length;
    if (at + record_size > directory.size())
        return fail("invalid Zip archive: damaged central directory");
    ZipEntry entry;
    entry.flags = get16(directory, at + 8);
    entry.method = get16(directory, at + 10);
    entry.crc = get32(directory, at + 16);
    entry.compressed_size = get32(directory, at + 20);
    entry.size = get32(directory, at + 24);
    entry.local_header_offset = get32(directory, at + 42);
    // This value means that the real one is in a ZIP64 extra field, which is not parsed. Accepted
    // values stay below it, so the 64-bit sums in locate() cannot wrap.
    if (entry.compressed_size == 0xFFFFFFFF || entry.size == 0xFFFFFFFF || entry.local_header_offset == 0xFFFFFFFF)
        return fail("ZIP64 archives are not supported");
    entry.name = decode_name(directory.substr(at + central_header_size, name_length), entry.flags);
    at += record_size;
    return entry;
}

}

std::expected<ZipReader, OpenError> ZipReader::open(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(OpenError { OpenStep::OpenFile, system_error_text(errno) });
    // The reader owns the descriptor from here on, so its destructor closes it on the error
    // returns below.
    ZipReader reader(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::unexpected(OpenError { OpenStep::OpenFile, system_error_text(errno) });
    reader.m_file_size = uint64_t(info.st_size);
    if (auto status = reader.read_directory(); !status)
        return std::unexpected(OpenError { OpenStep::ReadDirectory, status.error().message });
    return reader;
}

// Leaves -1 behind, so the destructor of the moved-from reader does not close the descriptor that
// now belongs to this one.
ZipReader::ZipReader(ZipReader&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_file_size(other.m_file_size)
    , m_entries(std::move(other.m_entries))
{
}

ZipReader::~ZipReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Returns exactly `length` bytes or fails, looping because pread may deliver fewer than asked. The
// offset is explicit and the descriptor's own position is not used, so reads can come in any
// order.
Result<std::string> ZipReader::read_at(uint64_t offset, size_t length) const
{
    std::string bytes(length, '\0');
    size_t filled = 0;
    while (filled < length) {
        ssize_t got = ::pread(m_fd, bytes.data() + filled, length - filled, off_t(offset + filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(ErrorKind::Io, system_error_text(errno));
        if (got == 0)
            return fail("unexpected end of the archive file");
        filled += size_t(got);
    }
    return bytes;
}

Status ZipReader::read_directory()
{
    // A comment of up to 65535 bytes may follow the end record, so the tail covers both at their
    // largest. A smaller file is read whole: 100 bytes give a tail_length of 100 and a tail_start
    // of 0.
    size_t tail_length = size_t(std::min<uint64_t>(m_file_size, end_record_size + max_comment));
    uint64_t tail_start = m_file_size - tail_length;
    auto tail = TRY(read_at(tail_start, tail_length));
    auto end_at = find_end_record(tail);
    if (!end_at)
        return fail("invalid Zip archive: could not find the end of the central directory");
    std::string_view end = std::string_view(tail).substr(*end_at);
    size_t count = get16(end, 10);
    uint64_t directory_size = get32(end, 12);
    uint64_t directory_offset = get32(end, 16);
    if (get16(end, 4) != 0 || get16(end, 6) != 0 || get16(end, 8) != count)
        return fail("multi-disk archives are not supported");
    if (count == 0xFFFF || directory_size == 0xFFFFFFFF || directory_offset == 0xFFFFFFFF)
        return fail("ZIP64 archives are not supported");
    // The directory has to end at or before the end record. This also keeps a false size from
    // making read_at() allocate more than the file holds.
    if (directory_offset + directory_size > tail_start + *end_at)
        return fail("invalid Zip archive: the central directory lies outside the file");
    auto directory = TRY(read_at(directory_offset, size_t(directory_size)));
    size_t at = 0;
    for (size_t i = 0; i < count; ++i)
        m_entries.push_back(TRY(parse_central_header(directory, at)));
    return {};
}

Result<uint64_t> ZipReader::locate(const ZipEntry& entry) const
{
    if (entry.flags & flag_encrypted)
        return fail("encrypted entries are not supported");
    if (!method_supported(entry.method))
        return fail("unsupported compression method " + std::to_string(entry.method));
    if (entry.local_header_offset + local_header_size > m_file_size)
        return fail("the entry lies outside the archive file");
    auto header = TRY(read_at(entry.local_header_offset, local_header_size));
    if (get32(header, 0) != local_header_signature)
        return fail("invalid local file header");
    // The local header's own name and extra lengths count here, since its extra field may differ
    // in length from the directory's copy.
    uint64_t data_offset = entry.local_header_offset + local_header_size + get16(header, 26) + get16(header, 28);
    if (data_offset + entry.compressed_size > m_file_size)
        return fail("the entry's data lies outside the archive file");
    return data_offset;
}

Status ZipReader::extract(const ZipEntry& entry, uint64_t data_offset, int output_fd) const
{
    uint64_t remaining = entry.compressed_size;
    std::string buffer;
    // `buffer` lives outside the lambda because the returned view points into it; a view is good
    // until the next call. Once `remaining` is 0 the source answers with an empty chunk.
    ChunkSource source = [&]() -> Result<std::string_view> {
        size_t length = size_t(std::min<uint64_t>(remaining, read_chunk));
        // The offset follows from what is left: of 150000 compressed bytes, the second call has
        // 84464 remaining and so reads at data_offset + 65536.
        buffer = TRY(read_at(data_offset + entry.compressed_size - remaining, length));
        remaining -= length;
        return std::string_view(buffer);
    };
    uint32_t crc = 0;
    uint64_t written = 0;
    ChunkSink sink = [&](std::string_view chunk) -> Status {
        written += chunk.size();
        // Tested before the write, so output_fd never receives more than the declared size,
        // however far the data would expand.
        if (written > entry.size)
            return fail("the entry holds more data than the archive declares");
        crc = crc32_update(crc, chunk);
        return write_all(output_fd, chunk);
    };
    TRY_STATUS(decompress(entry.method, source, sink));
    if (written != entry.size)
        return fail("the entry holds less data than the archive declares");
    // The content is already in output_fd when this is known, so after a failure the caller has to
    // discard what was written.
    if (crc != entry.crc)
        return fail("invalid checksum");
    return {};
}

}
