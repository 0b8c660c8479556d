#pragma once
// The ordered registry of the application's services and hooks. Building
// runs each service's set-up in registration order; the hooks are handed to
// the shell that runs the event loop.
#include "support/result.hpp"

#include <functional>
#include <string>
#include <vector>

namespace corvanta::startup {

struct Service {
    std::string name;
    std::function<Status()> setup; // may be empty
};

struct Hooks {
    std::function<void(const std::string& label, bool started)> page_load;
    std::function<void(const std::string& label, const std::string& event)> window_event;
    std::function<Status()> setup;
};

class AppBuilder {
public:
    AppBuilder& add_service(std::string name, std::function<Status()> setup = {});
    AppBuilder& set_hooks(Hooks hooks);

    // Runs every set-up in order; fails on a repeated service name or the
    // first failing set-up.
    Status build();

    const std::vector<Service>& services() const { return m_services; }
    const Hooks& hooks() const { return m_hooks; }

private:
    std::vector<Service> m_services;
    Hooks m_hooks;
};

// The services of a start, by name, in the order they are registered.
const std::vector<std::string>& service_order();

}
