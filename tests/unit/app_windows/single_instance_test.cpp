#include "platform/single_instance.hpp"
#include "support/temp_dir.hpp"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace corvanta::platform {
namespace {

TEST(SingleInstance, LaterStartsHandOverToThePrimary)
{
    testing::TempDir dir;
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<StartRequest> seen;
    auto primary = SingleInstance::claim(dir / "run", {{"corvanta"}, "/one"}, [&](StartRequest request) {
        std::lock_guard lock(mutex);
        seen.push_back(std::move(request));
        arrived.notify_all();
    });
    ASSERT_TRUE(primary) << primary.error().message;
    EXPECT_EQ((*primary)->role(), SingleInstance::Role::Primary);

    auto later = SingleInstance::claim(dir / "run", {{"corvanta", "corvanta://x", ""}, "/two"}, nullptr);
    ASSERT_TRUE(later) << later.error().message;
    EXPECT_EQ((*later)->role(), SingleInstance::Role::HandedOver);
    std::unique_lock lock(mutex);
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return !seen.empty(); }));
    EXPECT_EQ(seen[0].working_folder, "/two");
    EXPECT_EQ(seen[0].args, (std::vector<std::string>{"corvanta", "corvanta://x", ""}));
}

// A connection that sends nothing; a waiting one (`flags` SOCK_NONBLOCK) may
// still sit in the listener's backlog.
int connect_silently(const std::filesystem::path& socket_path, int flags = 0)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket_path.c_str());
    int connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (!(flags & SOCK_NONBLOCK))
        EXPECT_EQ(connected, 0);
    return fd;
}

TEST(SingleInstance, SilentClientsNeitherDelayTheHandOverNorStayForever)
{
    testing::TempDir dir;
    std::atomic<int> arrived{0};
    auto primary = SingleInstance::claim(dir / "run", {{"corvanta"}, "/"}, [&](StartRequest) { ++arrived; });
    ASSERT_TRUE(primary) << primary.error().message;
    std::vector<int> silent;
    for (int i = 0; i < 3; ++i)
        silent.push_back(connect_silently(dir / "run" / "corvanta.sock"));

    auto started = std::chrono::steady_clock::now();
    auto later = SingleInstance::claim(dir / "run", {{"corvanta", "corvanta://x"}, "/two"}, nullptr);
    ASSERT_TRUE(later) << later.error().message;
    // Each silent client used to hold the listener for seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    for (int wait = 0; wait < 500 && arrived == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(arrived.load(), 1);

    // The listener closes them once their short deadline has passed.
    for (int fd : silent) {
        timeval limit{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        char byte = 0;
        EXPECT_EQ(recv(fd, &byte, 1, 0), 0);
        close(fd);
    }
}

// Hundreds of connections that send nothing (more than the primary reads at
// once) make a real later start wait its turn, not fail.
TEST(SingleInstance, AFloodOfSilentConnectionsOnlyDelaysALaterStart)
{
    testing::TempDir dir;
    std::atomic<int> arrived{0};
    auto primary = SingleInstance::claim(dir / "run", {{"corvanta"}, "/"}, [&](StartRequest) { ++arrived; });
    ASSERT_TRUE(primary) << primary.error().message;
    std::vector<int> silent;
    for (int i = 0; i < 300; ++i)
        silent.push_back(connect_silently(dir / "run" / "corvanta.sock", SOCK_NONBLOCK));
    auto later = SingleInstance::claim(dir / "run", {{"corvanta"}, "/two"}, nullptr);
    ASSERT_TRUE(later) << later.error().message;
    EXPECT_EQ((*later)->role(), SingleInstance::Role::HandedOver) << (*later)->why_not_reached();
    for (int wait = 0; wait < 500 && arrived == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(arrived.load(), 1);
    for (int fd : silent)
        close(fd);
}

// Stands in for a running instance that holds the lock but has no socket
// open: an earlier primary's folder, its lock taken again and kept in `lock_fd`.
void hold_lock_without_socket(const std::filesystem::path& dir, int& lock_fd)
{
    {
        auto primary = SingleInstance::claim(dir / "run", {{"corvanta"}, "/"}, nullptr);
        ASSERT_TRUE(primary) << primary.error().message;
    }
    lock_fd = open((dir / "run" / "corvanta.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(flock(lock_fd, LOCK_EX | LOCK_NB), 0);
}

// An instance that holds the lock but never answers (hung, or still not
// listening): a later start gives up after its deadline and starts nothing.
TEST(SingleInstance, ALaterStartThatCannotReachTheRunningOneStartsNothing)
{
    testing::TempDir dir;
    int lock_fd = -1;
    ASSERT_NO_FATAL_FAILURE(hold_lock_without_socket(dir.path(), lock_fd));
    auto started = std::chrono::steady_clock::now();
    auto later = SingleInstance::claim(dir / "run", {{"corvanta"}, "/two"}, nullptr);
    auto waited = std::chrono::steady_clock::now() - started;
    close(lock_fd);
    ASSERT_TRUE(later) << later.error().message;
    EXPECT_EQ((*later)->role(), SingleInstance::Role::NotReached);
    EXPECT_TRUE((*later)->why_not_reached().starts_with("Corvanta is running but could not be reached (")) << (*later)->why_not_reached();
    EXPECT_GE(waited, std::chrono::seconds(5));
    EXPECT_LT(waited, std::chrono::seconds(30));
}

// A running instance that is ending has closed its socket but holds the lock
// a moment longer: a start in that moment becomes the primary once the lock
// is free, instead of starting nothing.
TEST(SingleInstance, AStartWhileTheRunningOneEndsBecomesThePrimary)
{
    testing::TempDir dir;
    int lock_fd = -1;
    ASSERT_NO_FATAL_FAILURE(hold_lock_without_socket(dir.path(), lock_fd));
    std::thread ending([lock_fd] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        close(lock_fd);
    });
    auto later = SingleInstance::claim(dir / "run", {{"corvanta"}, "/two"}, nullptr);
    ending.join();
    ASSERT_TRUE(later) << later.error().message;
    EXPECT_EQ((*later)->role(), SingleInstance::Role::Primary) << (*later)->why_not_reached();
}

TEST(SingleInstance, RefusesAFolderOthersMayEnter)
{
    testing::TempDir dir;
    std::filesystem::create_directory(dir / "open");
    chmod((dir / "open").c_str(), 0755);
    auto claimed = SingleInstance::claim(dir / "open", {{"corvanta"}, "/"}, nullptr);
    ASSERT_FALSE(claimed);
    EXPECT_NE(claimed.error().message.find("is not a private folder"), std::string::npos);
}

}
}
