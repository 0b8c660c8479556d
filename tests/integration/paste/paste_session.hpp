#pragma once
// Everything a real paste needs, on a private Xvfb: the X11 clipboard and the
// XTest keys registered with an application handle, the command dispatcher,
// and a focused window that receives the paste.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "paste_target.hpp"
#include "support/fake_services.hpp"
#include "x11_test_env.hpp"

namespace corvanta::commands {
class Dispatcher;
}

namespace corvanta::testing {

class PasteSession {
public:
    // Nothing when Xvfb or xclip is missing or the window gets no focus.
    static std::unique_ptr<PasteSession> start();
    ~PasteSession();

    // Runs a command to its reply: the resolved JSON text, or "err:" and the rejection.
    std::string call(const std::string& name, const nlohmann::json& args);
    PasteTarget& target() { return *m_target; }
    const std::string& display() const { return m_server->display(); }


private:
    PasteSession() = default;

    std::unique_ptr<XvfbServer> m_server;
    std::unique_ptr<FakeServices> m_fakes;
    std::unique_ptr<commands::Dispatcher> m_dispatcher;
    std::unique_ptr<PasteTarget> m_target;
};

}
