/*
 * Joins what a bridge test needs: a message goes from `send` through the shell's hook and checks
 * to the sink, which sorts commands by the `plugin:` prefix, and the reply returns as an envelope
 * while the fake loop runs. The command family asks for the shell only when a command runs,
 * because the dispatcher and the sink exist before it. The shell is declared last, so it is
 * destroyed before the sink it points to.
 */
#pragma once
// A shell over the fake webviews. The shell's plugin calls go through the
// dispatcher's table; the program's own commands are recorded.
#include "app_windows/plugin_commands.hpp"
#include "app_windows/shell.hpp"
#include "platform/fake/fake_webviews.hpp"
#include "support/fake_services.hpp"

#include <gtest/gtest.h>

namespace corvanta::app_windows {

class RecordingSink final : public platform::CommandSink {
public:
    explicit RecordingSink(commands::Dispatcher& dispatcher) : m_dispatcher(dispatcher) { }

    void invoke(const std::string& label, const std::string& command, nlohmann::json args, platform::ReplyFn reply) override
    {
        if (command.starts_with("plugin:")) {
            commands::CommandRequest request { command, std::move(args), label,
                [reply](commands::Reply answer) { reply(answer.ok, std::move(answer.value)); } };
            // The callback holds its own copy of `reply`, so it can still be used here when
            // `dispatch` takes no command.
            if (!m_dispatcher.dispatch(std::move(request)))
                reply(false, commands::command_not_found(command));
            return;
        }
        calls.push_back(label + " " + command + " " + args.dump());
        // Answered from another thread, as the workers do.
        std::thread([reply] { reply(true, "\"done\""); }).detach();
    }
    std::vector<std::string> calls;

private:
    commands::Dispatcher& m_dispatcher;
};

class ShellTest : public ::testing::Test {
protected:
    ShellTest() : app(context::generate_app_context(assets))
    {
        // Made from the same rows that the dispatcher serves, so permissions and commands cannot
        // drift apart.
        app.permissions = commands::permission_table(dispatcher.entries());
        ShellOptions options;
        options.commands = &sink;
        options.held_while_hidden = {"data-changed"};
        shell = std::make_unique<Shell>(app, webviews, options);
    }

    // Opens a window showing one of the program's pages.
    void open(const std::string& label, bool visible = true)
    {
        platform::WindowOptions options;
        options.label = label;
        options.url = shell->page_url("index.html");
        options.visible = visible;
        // A failure leaves only this helper; the calling test goes on.
        ASSERT_TRUE(shell->create_window(options));
    }

    // Sends a message from the page of `label` and answers the reply envelope.
    std::string send(const std::string& label, const nlohmann::json& message, bool own_scheme = true)
    {
        std::string envelope;
        // "token" is what the native side expects; the message carries its own, and tests vary
        // that one.
        platform::PageMessage page{label, "token", own_scheme, message.dump()};
        webviews.hooks().on_message(page, [&](std::string reply) { envelope = std::move(reply); });
        // An empty envelope means no answer yet. The callback writes to a local variable, so the
        // wait must come before the return.
        EXPECT_TRUE(webviews.run_until([&] { return !envelope.empty(); }));
        return envelope;
    }

    std::string call(const std::string& label, const std::string& command, nlohmann::json args = nlohmann::json::object())
    {
        return send(label, {{"token", "token"}, {"top", true}, {"cmd", command}, {"args", args}});
    }

    // The events the page of `label` received, as "name payload".
    std::vector<std::string> events(const std::string& label)
    {
        std::vector<std::string> seen;
        for (const auto& script : webviews.window(label)->scripts) {
            // Skips the eight characters of `detail: ` and reads up to the last ` })`, so the same
            // characters inside a payload do not cut it short. A script ending in `detail:
            // {"event":"x","payload":1} })` gives `x 1`.
            auto start = script.find("detail: ") + 8;
            auto detail = nlohmann::json::parse(script.substr(start, script.rfind(" })") - start));
            seen.push_back(detail["event"].get<std::string>() + " " + detail["payload"].dump());
        }
        return seen;
    }

    context::EmbeddedAssets assets{};
    context::AppContext app;
    platform::FakeWebviews webviews;
    testing::FakeServices fakes;
    const commands::CommandFamily families[1] { shell_plugin_commands([this] { return shell.get(); }) };
    commands::Dispatcher dispatcher { fakes.services, families };
    RecordingSink sink { dispatcher };
    std::unique_ptr<Shell> shell;
};

}
