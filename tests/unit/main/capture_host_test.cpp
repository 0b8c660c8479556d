// What the program does with a stored capture besides telling the pages.
#include "main/setup.hpp"
#include "support/fake_actions.hpp"
#include "support/fake_capabilities.hpp"
#include "support/fake_services.hpp"
#include "tray/tray_service.hpp"

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// Counts how often a menu model is asked for and returns an empty one.
class CountedModels final : public tray::TrayModelSource {
public:
    Result<menu::TrayMenuModel> build_model() override
    {
        ++m_built;
        return menu::TrayMenuModel {};
    }
    int m_built = 0;
};

}

TEST(CaptureHost, RebuildsTheServicesTrayMenuOnceThereIsOne)
{
    corvanta::testing::FakeServices fakes;
    corvanta::testing::FakeCopyDesktop desktop;
    corvanta::testing::FakeThreads threads;
    corvanta::testing::FakeSettings settings;
    corvanta::testing::FakeWindowOperations windows;
    CountedModels models;
    tray::TrayHost host { .threads = threads, .settings = settings, .windows = windows, .models = models,
        .items = { .copy = desktop.host, .events = fakes.events } };
    // Taken while tray_menu is still empty. The same object is used again after the service is
    // set, so rebuild has to look the tray up at each call and not when the host is made.
    auto capture = startup::capture_host_for(fakes.services);
    capture.tray.rebuild();  // before the tray exists
    auto service = std::make_shared<tray::TrayService>(std::move(host));
    fakes.services.tray_menu.set(service);

    capture.tray.rebuild();
    // One and not two: the rebuild asked for before the tray existed did nothing and was not made
    // up for later.
    EXPECT_EQ(models.m_built, 1);
    EXPECT_TRUE(service->has_pending());
}
