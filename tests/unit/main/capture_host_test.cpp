// What the program does with a stored capture besides telling the pages.
#include "events/events.hpp"
#include "main/setup.hpp"
#include "platform/keys.hpp"
#include "platform/opener.hpp"
#include "support/fake_services.hpp"
#include "tray/tray_service.hpp"

#include <gtest/gtest.h>

using namespace corvanta;

TEST(CaptureHost, EveryStoredCaptureRebuildsTheTrayMenuForItsRecentEntries)
{
    corvanta::testing::FakeServices fakes;
    platform::FakeKeyboard keyboard;
    platform::FakeOpener opener;
    int models_built = 0;
    tray::TrayHost host { .items = { .copy = { .runner = { .desktop = { { keyboard, keyboard }, opener, nullptr } } } } };
    host.build_model = [&]() -> Result<menu::TrayMenuModel> {
        ++models_built;
        return menu::TrayMenuModel {};
    };
    host.post_main = [](std::function<void()>) -> Status { return {}; };
    fakes.services.tray.set(std::make_shared<tray::TrayService>(std::move(host)));
    auto capture = startup::capture_host_for(fakes.services);

    capture.emit(std::string(events::clipboard_update), std::string(events::clipboard_update_payload));
    capture.emit(std::string(events::clipboard_update_error), "\"full disk\"");
    EXPECT_EQ(models_built, 1);
    EXPECT_EQ(fakes.events.events().size(), 2u);
}
