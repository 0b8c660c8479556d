/*
 * Checks that startup services are set up in the order they were added, with the first failure
 * ending the build, and that work can be run on a thread with a large stack.
 */
#include "main/app_builder.hpp"
#include "main/setup.hpp"

#include <gtest/gtest.h>

using namespace corvanta;

TEST(AppBuilder, RunsSetupsInOrderAndStopsAtTheFirstFailure)
{
    std::vector<std::string> ran;
    startup::AppBuilder builder;
    // Calls chain, and a service may come without a setup function, as "deep-link" does.
    builder.add_service("single-instance", [&] { ran.push_back("a"); return Status {}; })
        .add_service("deep-link")
        .add_service("clipboard", [&]() -> Status { ran.push_back("b"); return fail("monitor failed"); })
        .add_service("window-state", [&] { ran.push_back("c"); return Status {}; });
    auto built = builder.build();
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().message, "failed to setup plugin clipboard: monitor failed");
    EXPECT_EQ(ran, (std::vector<std::string> { "a", "b" }));
}

TEST(AppBuilder, RefusesTwoServicesOfOneName)
{
    bool ran = false;
    startup::AppBuilder builder;
    builder.add_service("os", [&] { ran = true; return Status {}; }).add_service("os");
    EXPECT_FALSE(builder.build());
    // The duplicate is refused before any setup has run.
    EXPECT_FALSE(ran);
}

TEST(LargeStack, RunsWithEightMebibytes)
{
    size_t size = 0;
    // The size is asked for inside the callback, because pthread_self must name the thread with
    // the large stack.
    ASSERT_TRUE(startup::run_on_large_stack([&] {
        pthread_attr_t attributes;
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }));
    EXPECT_GE(size, 8u * 1024 * 1024);
}
