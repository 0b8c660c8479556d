/*
 * Provides services that do nothing, so a shell has valid references to use before real ones are
 * installed: the settings snapshot is null and saving reports success.
 */
#include "app_windows/window_services.hpp"

namespace corvanta::app_windows {

namespace {

class NoSettings final : public settings::SettingsAccess {
public:
    settings::SettingsSnapshot snapshot() const override { return nullptr; }
    Status save(std::span<const models::Setting>) override { return {}; }
};

class NoPaste final : public HistoryPaste {
public:
    void paste_history_item(const std::string&) override { }
};

}

const WindowServices& no_window_services()
{
    // These three are declared before the struct that refers to them, and being static they
    // outlast each call.
    static NoSettings settings;
    static capabilities::TrayMenuSlot tray;
    static NoPaste paste;
    static const WindowServices none { settings, tray, paste };
    return none;
}

}
