#pragma once
// The tray menu rebuild that changes of a collection's menu ask for. The tray
// fills the hook in; while it is empty a rebuild does nothing.
#include <functional>
#include <memory>

#include "commands/app_handle.hpp"

namespace corvanta::commands {

struct TrayMenuRebuild {
    std::function<void()> rebuild;
};

inline void rebuild_tray_menu(AppHandle* app)
{
    auto hook = app ? app->state().get<TrayMenuRebuild>() : nullptr;
    if (hook && hook->rebuild)
        hook->rebuild();
}

}
