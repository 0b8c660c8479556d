#include "db/journal_mode.hpp"

#include "support/log.hpp"

#include <array>
#include <filesystem>
#include <sys/vfs.h>

namespace corvanta::db {

namespace {

// statfs f_type values of file systems whose files live on another machine
// (or behind a user-space layer that may forward them).
constexpr std::array<std::int64_t, 14> remote_types {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x564C,      // NCP
    0x73757245,  // Coda
    0x5346414F,  // AFS
    0x6B414653,  // kAFS
    0x01021997,  // 9P
    0x00C36400,  // Ceph
    0x0BD00BD0,  // Lustre
    0x01161970,  // GFS2
    0x7461636F,  // OCFS2
    0x65735546,  // FUSE (sshfs and the like)
};

}

Journal journal_for_file_system_type(std::int64_t type)
{
    // Some kernels hand the 32-bit magic numbers sign-extended.
    auto magic = static_cast<std::uint32_t>(type);
    for (auto remote : remote_types) {
        if (magic == static_cast<std::uint32_t>(remote))
            return Journal::Rollback;
    }
    return Journal::WriteAhead;
}

Journal journal_for_database(const std::string& path)
{
    if (path.empty() || path == ":memory:" || path.starts_with("file:"))
        return Journal::WriteAhead;
    auto folder = std::filesystem::path(path).parent_path();
    struct statfs info {};
    if (::statfs(folder.empty() ? "." : folder.c_str(), &info) != 0)
        return Journal::WriteAhead;
    return journal_for_file_system_type(static_cast<std::int64_t>(info.f_type));
}

Status apply_journal(Connection& connection, Journal journal)
{
    bool ahead = journal == Journal::WriteAhead;
    if (auto mode = connection.exec_batch(ahead ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE"); !mode)
        log::note("The database journal mode was kept: " + mode.error().message);
    return connection.exec_batch(ahead ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
}

}
