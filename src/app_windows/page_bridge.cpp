// Messages from the pages: admission, then the hand-over of every admitted
// command (the shell's plugin calls included) to the command sink.
#include "app_windows/shell.hpp"

#include "app_windows/window_commands.hpp"
#include "context/bridge_rules.hpp"
#include "support/log.hpp"

#include <cstdlib>

namespace corvanta::app_windows {

namespace {

// Releases the page's pending reply on the main thread, also when the command
// handler drops it without answering.
class ReplyHolder {
public:
    ReplyHolder(platform::Webviews& webviews, platform::EnvelopeFn envelope) : m_webviews(webviews), m_envelope(std::move(envelope)) {}
    ~ReplyHolder()
    {
        if (m_envelope)
            m_webviews.post([dropped = std::move(m_envelope)] {});
    }
    void send(bool ok, const std::string& text)
    {
        std::lock_guard lock(m_mutex);
        if (!m_envelope)
            return;
        m_webviews.post([envelope = std::move(m_envelope), answer = context::reply_envelope(ok, text)] { envelope(answer); });
        m_envelope = nullptr;
    }

private:
    platform::Webviews& m_webviews;
    std::mutex m_mutex;
    platform::EnvelopeFn m_envelope;
};

void trace_first_command(const std::string& command)
{
    static bool traced = false;
    if (traced || !std::getenv("CORVANTA_TRACE_STARTUP"))
        return;
    traced = true;
    log::write(log::Level::debug, log::Stream::err, "corvanta: first command " + command);
}

}

void Shell::handle_message(const platform::PageMessage& message, platform::EnvelopeFn envelope)
{
    auto holder = std::make_shared<ReplyHolder>(m_webviews, std::move(envelope));
    platform::ReplyFn reply = [holder](bool ok, std::string text) { holder->send(ok, text); };
    // Nothing thrown while handling a page's call may leave this function.
    try {
        admit_and_run(message, reply);
    } catch (const std::exception& error) {
        reply(false, error.what());
    }
}

void Shell::admit_and_run(const platform::PageMessage& message, const platform::ReplyFn& reply)
{
    // What the native side knows of the sender is checked before the page's
    // text is read at all.
    if (!message.own_scheme || message.load_token.empty())
        return reply(false, context::not_allowed_text(""));
    auto parsed = context::parse_bridge_message(message.json);
    if (!parsed)
        return reply(false, parsed.error().message);
    context::BridgeSender sender{message.view_label, message.load_token, message.own_scheme};
    if (auto admitted = context::admit_bridge_message(m_context.permissions, sender, *parsed); !admitted)
        return reply(false, admitted.error().message);
    trace_first_command(parsed->command);
    // The shell's plugin calls are rows of the dispatcher's table like every
    // other command; the permission table above has already decided.
    if (!m_options.commands)
        return reply(false, "Command " + parsed->command + " not found");
    m_options.commands->invoke(message.view_label, parsed->command, std::move(parsed->args), reply);
}

namespace {
std::atomic<bool> g_restart{false};
}

bool restart_requested() { return g_restart; }

void Shell::restart()
{
    g_restart = true;
    // Queued before the answer of the call that asked, so the answer goes out first.
    post([this] { spawn([this] { quit_app(*this); }); });
}

}
