/*
 * Collects named services and hooks, then runs the services' set-ups one after another in the
 * order they were added.
 */
#include "main/app_builder.hpp"

#include <set>

namespace corvanta::startup {

AppBuilder& AppBuilder::add_service(std::string name, std::function<Status()> setup)
{
    m_services.push_back({ std::move(name), std::move(setup) });
    return *this;
}

AppBuilder& AppBuilder::set_hooks(Hooks hooks)
{
    m_hooks = std::move(hooks);
    return *this;
}

Status AppBuilder::build()
{
    // Names are checked over the whole list first, so a repeated one fails before any set-up has
    // run.
    std::set<std::string> names;
    for (const auto& service : m_services)
        if (!names.insert(service.name).second)
            return fail("plugin " + service.name + " is registered twice");
    for (const auto& service : m_services) {
        if (!service.setup)
            continue;
        // The first failure ends the loop; set-ups that already ran are not undone here.
        if (auto done = service.setup(); !done)
            return fail("failed to setup plugin " + service.name + ": " + done.error().message);
    }
    return {};
}

const std::vector<std::string>& service_order()
{
    static const std::vector<std::string> order = {
        "single-instance", "deep-link", "clipboard-manager", "dialog", "global-shortcut", "opener", "os",
        "process", "updater", "clipboard", "window-state",
    };
    return order;
}

}
