/*
 * Does the file and transfer work of an update: a private folder, a download into a fresh file,
 * small text fetched into memory, a file address and the swap of the executable. Descriptors are
 * owned by FileHandle, and failures come back as Status or Result texts built from errno or from
 * the HTTP answer. The swap writes a complete copy beside the executable before renaming it over,
 * so the old file stays in place until the last step.
 */
#include "services/updates/update_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "services/http/http_client.hpp"
#include "services/link_metadata/web_address.hpp"
#include "support/files.hpp"

namespace corvanta::updates {

namespace {

using namespace std::chrono_literals;

// Installers are large and links slow; the cap keeps a hostile server from
// filling the disk.
constexpr std::size_t download_size_limit = 1024u * 1024u * 1024u;
constexpr std::size_t signature_size_limit = 64u * 1024u;

// Must be called right after the failing call, before another one can change errno.
std::string errno_text() { return std::strerror(errno); }

// Owns one descriptor and closes it on every return path. A negative value stands for a failed
// open and is left alone; copying is off because two owners would close the same number twice.
class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() { if (m_fd >= 0) ::close(m_fd); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return m_fd; }
    // Reports errors that appear only at closing, which the destructor drops. The descriptor is
    // given up first, so the destructor does not close it again even when this fails.
    Status close()
    {
        int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0)
            return fail(errno_text());
        return {};
    }

private:
    int m_fd;
};

Status copy_into(int from, int to)
{
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(from, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(errno_text());
        if (got == 0)
            return {};
        TRY_STATUS(write_all(to, std::string_view(buffer, std::size_t(got))));
    }
}

// Used for the executable and its folder alike: the rename needs write access to the folder, not
// only to the file.
Status owned_by_user(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || info.st_uid != ::geteuid() || ::access(path.c_str(), W_OK) != 0)
        return fail("Permission denied: this copy of Corvanta is managed by the system; "
                                        "download the update and install it by hand");
    return {};
}

}

Status make_private_folder(const std::filesystem::path& folder)
{
    std::error_code error;
    // The error is not looked at here: if the parent is still absent, mkdir fails and reports it.
    std::filesystem::create_directories(folder.parent_path(), error);
    // Mode 0700 applies only to a new folder. One that exists already passes this point and is
    // judged by the checks below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return fail("Failed to create the download folder: " + errno_text());
    struct stat info {};
    // lstat does not follow a link, so a link to a folder fails the S_ISDIR test instead of being
    // accepted for its target.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return fail("The download folder " + folder.string() + " is not a private folder of this user");
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return fail("Failed to make the download folder private: " + errno_text());
    return {};
}

Status download_to_file(const std::string& url, const std::filesystem::path& target, const std::string& what)
{
    ::unlink(target.c_str());
    // O_EXCL makes the open fail if something took the name again after the unlink, so the
    // download goes into a file created here.
    FileHandle file(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0)
        return fail(errno_text());
    // The write's own error: errno is no longer its own once the exchange ends.
    Status written;
    http::Request request;
    request.url = url;
    request.timeout = 30min;
    request.max_body_bytes = download_size_limit;
    // The result is stored outside the lambda as well, so the cause of a failed write is still
    // known after the exchange.
    request.body_sink = [&](std::string_view piece) { return bool(written = write_all(file.get(), piece)); };
    auto response = http::send(request);
    // Looked at before the response, so that a full disk, for example, is reported as such and not
    // as a failed transfer.
    if (!written)
        return written;
    if (!response)
        return fail(response.error().message);
    if (!response->is_success())
        return fail(what + ": " + link_metadata::status_text(response->status));
    return file.close();
}

Result<std::string> download_text(const std::string& url, const std::string& what)
{
    http::Request request;
    request.url = url;
    request.max_body_bytes = signature_size_limit;
    auto response = http::send(request);
    if (!response)
        return fail(response.error().message);
    if (!response->is_success())
        return fail(what + ": " + link_metadata::status_text(response->status));
    return std::move(response->body);
}

std::string file_uri(const std::filesystem::path& path)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
            uri += char(c);
        else
            uri += {'%', hex[c >> 4], hex[c & 15]};
    }
    return uri;
}

Status replace_executable(const std::filesystem::path& executable, const std::filesystem::path& verified)
{
    const auto folder = executable.parent_path();
    TRY_STATUS(owned_by_user(executable));
    TRY_STATUS(owned_by_user(folder));
    struct stat info {};
    if (::stat(executable.c_str(), &info) != 0)
        return fail("Failed to install the update: " + errno_text());
    // The copy is staged in the executable's own folder because rename works only within one file
    // system. mkstemp fills in the X's in place, so staged then holds the real name.
    std::string staged = (folder / ".corvanta-update-XXXXXX").string();
    FileHandle out(::mkstemp(staged.data()));
    if (out.get() < 0)
        return fail("Failed to install the update: " + errno_text());
    FileHandle in(::open(verified.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    Status copied = in.get() < 0 ? fail(errno_text()) : copy_into(in.get(), out.get());
    // mkstemp creates the file as 0600, so the old mode, including the execute bits, must be
    // copied. The fsync comes before the rename, so that the new name does not point to content
    // still unwritten after a crash.
    if (copied && (::fchmod(out.get(), info.st_mode & 07777) != 0 || ::fsync(out.get()) != 0))
        copied = fail(errno_text());
    // Closed before the rename because Linux refuses to run a file that is still open for writing.
    if (copied)
        copied = out.close();
    if (copied && ::rename(staged.c_str(), executable.c_str()) != 0)
        copied = fail(errno_text());
    // Every failure after mkstemp ends here, where the staged copy is removed; the executable has
    // not been touched.
    if (!copied) {
        ::unlink(staged.c_str());
        return fail("Failed to install the update: " + copied.error().message);
    }
    return {};
}

}
