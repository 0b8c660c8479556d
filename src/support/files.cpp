/*
 * Wraps POSIX file calls so that interrupted and partial transfers are continued and failures come
 * back as results carrying the system's error text. The capped read builds on the plain one, and
 * the atomic write on write_all.
 */
#include "support/files.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanta {

std::string system_error_text(int error_number)
{
    // Error 2, for example, gives "No such file or directory (os error 2)" on Linux.
    return std::string(std::strerror(error_number)) + " (os error " + std::to_string(error_number) + ")";
}

Result<std::string> read_whole_file(const std::filesystem::path& path, size_t max_bytes)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(ErrorKind::Io, system_error_text(errno));
    std::string content;
    char buffer[65536];
    while (content.size() < max_bytes) {
        // The last request shrinks to what is left: with max_bytes 70000 and full reads, 65536
        // bytes are followed by a request for 4464.
        size_t want = std::min(sizeof buffer, max_bytes - content.size());
        ssize_t got = ::read(fd, buffer, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            int saved = errno;
            ::close(fd);
            return fail(ErrorKind::Io, system_error_text(saved));
        }
        if (got == 0)
            break;
        content.append(buffer, size_t(got));
    }
    ::close(fd);
    return content;
}

Result<std::string> read_file_capped(const std::filesystem::path& path, size_t cap)
{
    // The extra byte tells a full file from an oversized one: with cap 10, a 10-byte file returns
    // 10 bytes, while a 25-byte file returns 11 and is refused.
    auto text = TRY(read_whole_file(path, cap + 1));
    if (text.size() > cap)
        return fail(ErrorKind::Invalid, "the file is larger than " + std::to_string(cap) + " bytes");
    return text;
}

Status write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno, so it is reported as EIO and does not loop forever.
        if (done <= 0)
            return fail(ErrorKind::Io, system_error_text(done < 0 ? errno : EIO));
        bytes.remove_prefix(size_t(done));
    }
    return {};
}

Status write_file_atomically(const std::filesystem::path& path, std::string_view content)
{
    // The temporary file sits in the target's folder because rename cannot cross file systems.
    std::string temporary = path.string() + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return fail(ErrorKind::Io, system_error_text(errno));
    auto give_up = [&](int saved) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(ErrorKind::Io, system_error_text(saved));
    };
    if (auto written = write_all(fd, content); !written) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return written;
    }
    // mkstemp creates the file with mode 0600, so the mode is widened before the rename. The fsync
    // comes first too, or a crash could leave the new name on content that never reached the disk.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)
        return give_up(errno);
    // The descriptor is not closed again after a failed close, as its number may already belong to
    // another file.
    if (::close(fd) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        return fail(ErrorKind::Io, system_error_text(saved));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        return fail(ErrorKind::Io, system_error_text(saved));
    }
    return {};
}

}
