#include "platform/single_instance.hpp"
#include "support/temp_dir.hpp"

#include <condition_variable>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
