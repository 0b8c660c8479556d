#include "paste_session.hpp"

#include <cstdlib>
#include <future>

#include "clipboard/clipboard_service.hpp"
#include "commands/dispatcher.hpp"
#include "platform/keys.hpp"
#include "platform/linux/x11_clipboard.hpp"

namespace corvanta::testing {

std::unique_ptr<PasteSession> PasteSession::start()
{
    std::unique_ptr<PasteSession> session(new PasteSession());
    session->m_server = XvfbServer::start();
    if (!session->m_server || !program_available("xclip"))
        return nullptr;
    // The key injector connects to $DISPLAY, as in the program.
    ::setenv("DISPLAY", session->display().c_str(), 1);
    platform::X11ClipboardOptions options;
    options.display = session->display();
    auto clipboard = platform::X11Clipboard::open(options);
    if (!clipboard)
        return nullptr;
    session->m_fakes = std::make_unique<FakeServices>();
    auto& services = session->m_fakes->services;
    // Not started: what the commands write is not captured.
    services.clipboard.set(std::make_shared<clipboard::ClipboardService>(std::move(*clipboard)));
    services.keys.set(platform::make_xtest_key_injector());
    session->m_dispatcher = std::make_unique<commands::Dispatcher>(services);
    session->m_target = std::make_unique<PasteTarget>(session->display());
    if (!session->m_target->ready())
        return nullptr;
    return session;
}

PasteSession::~PasteSession()
{
    m_target.reset();
    m_dispatcher.reset();
    m_fakes.reset();
}

std::string PasteSession::call(const std::string& name, const nlohmann::json& args)
{
    std::promise<commands::Reply> replied;
    commands::CommandRequest request;
    request.name = name;
    request.args = args;
    request.window_label = "main";
    request.respond = [&](commands::Reply reply) { replied.set_value(std::move(reply)); };
    if (!m_dispatcher->dispatch(std::move(request)))
        return "err:" + commands::command_not_found(name);
    auto reply = replied.get_future().get();
    return reply.ok ? reply.value : "err:" + reply.value;
}

}
